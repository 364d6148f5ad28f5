#pragma once
// One word of the English word list: the headword, its transcription (single-byte runs are
// codes of the phonetic font, double-byte runs Chinese text) and its Chinese meaning, all GBK.
#include <string>

struct DictEntry {
  std::string m_strWord;
  std::string m_strPhonetic;
  std::string m_strMeaning;
};
