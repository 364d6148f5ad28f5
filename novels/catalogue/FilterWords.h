#pragma once
// Up to 100 filter words from data\fil.dat (scrambled with the filter key): keywords and
// result rows holding one of them are not shown.
#include <string>

class CFilterWords {
 public:
  static constexpr int kMaxWords = 100;

  virtual ~CFilterWords() = default;

  // 1 when [FILTER] of data\main.htm is "no" (filtering off, no words); else 0.
  int Load();
  // 1 when the text, ASCII lower-cased, contains one of the words.
  int Contains(const std::string& text) const;

  int m_nCount = 0;
  std::string m_words[kMaxWords];   // lower case
  std::string m_extras[kMaxWords];  // the second field of each entry
};

// Defined with the main program's other global objects, in their start-up order
// (shell/app/FolivoApp.cpp).
extern CFilterWords g_filterWords;
