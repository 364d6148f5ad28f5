#include "reader/dict/EnglishDict.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char CEnglishDict::kFileName[] = "data\\eng3.db";
const char CEnglishDict::kMagic[] = "BDC-100";

namespace {

constexpr unsigned char kDefaultScrambleByte = 0x5D;

struct Rule {
  const char* affix;
  const char* replacement;
};

// Tried in this order, each always on the word as given; the first candidate that is an
// entry wins.
constexpr Rule kSuffixRules[] = {
    {"s", ""},     {"es", ""},    {"ies", "y"},  {"ing", ""},   {"ing", "e"},     {"d", ""},
    {"ed", ""},    {"ed", "e"},   {"er", ""},    {"est", ""},   {"ness", ""},     {"iness", "y"},
    {"ly", ""},    {"ly", "e"},   {"tion", "tetion"}, {"y", ""},
};
constexpr const char* kPrefixRules[] = {"un", "dis"};

bool ReadInt32(FILE* f, int32_t& value) {
  unsigned char b[4];
  if (fread(b, 1, 4, f) != 4) return false;
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[i]) << (8 * i);
  value = static_cast<int32_t>(u);
  return true;
}

// True when `pos` starts a character of the GBK text (is not the trail byte of a pair).
bool IsCharStart(std::string_view text, size_t pos) {
  size_t i = 0;
  while (i < pos) i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
  return i == pos;
}

// The word ends with the (ASCII) suffix, ASCII case ignored; a suffix that would begin on the
// trail byte of a double-byte character does not count.
bool EndsWithNoCase(std::string_view word, std::string_view suffix) {
  if (suffix.size() > word.size()) return false;
  const size_t at = word.size() - suffix.size();
  return IsCharStart(word, at) && EqualsNoCase(word.substr(at), suffix);
}

}  // namespace

unsigned char CEnglishDict::ScrambleByte() {
  const std::string text = TrimWhite(AppSettings::Get("[DICT_XOR_BYTE]"));
  if (text.empty()) return kDefaultScrambleByte;
  char* end = nullptr;
  const long value = strtol(text.c_str(), &end, 0);  // decimal, or hex with 0x
  if (end == text.c_str() || *end != '\0' || value < 0 || value > 255) return kDefaultScrambleByte;
  return static_cast<unsigned char>(value);
}

DictEntry CEnglishDict::ParseRecord(std::string_view text) {
  DictEntry entry;
  std::string* fields[] = {&entry.m_strWord, &entry.m_strPhonetic, &entry.m_strMeaning};
  size_t from = 0;
  for (std::string* field : fields) {
    const size_t tab = text.find('\t', from);
    if (tab == std::string_view::npos) break;  // this field and the ones after stay empty
    field->assign(text.substr(from, tab - from));
    from = tab + 1;
  }
  return entry;
}

int CEnglishDict::Load() {
  m_entries.clear();
  m_nCount = 0;
  platform::fs::File file = platform::fs::Open(kFileName, "rb");
  if (!file) return 1;
  FILE* f = file.get();

  char magic[7];
  if (fread(magic, 1, sizeof magic, f) != sizeof magic ||
      !EqualsNoCase(std::string_view(magic, sizeof magic), kMagic))
    return 1;

  int32_t count = 0;
  if (!ReadInt32(f, count) || count < 0) return 0;

  // The count comes from the file: reserve no more than its remaining bytes can hold (each
  // record takes at least its 4-byte length), so a damaged count cannot exhaust memory.
  const int64_t size = platform::fs::FileSize(kFileName);
  const int64_t fits = size > 11 ? (size - 11) / 4 : 0;
  m_entries.reserve(static_cast<size_t>(std::min<int64_t>(count, fits)));

  // A record outside the format (negative or over-long length, the file ending early) ends
  // the list there; the records before it are kept.
  const unsigned char key = ScrambleByte();
  char buffer[kMaxRecordLength + 1];
  for (int32_t i = 0; i < count; ++i) {
    int32_t length = 0;
    if (!ReadInt32(f, length) || length < 0 || length > kMaxRecordLength) break;
    if (fread(buffer, 1, static_cast<size_t>(length), f) != static_cast<size_t>(length)) break;
    for (int32_t j = 0; j < length; ++j) buffer[j] = static_cast<char>(buffer[j] ^ key);
    buffer[length] = '\0';
    // The record is a C text: it ends at its first NUL byte, if it holds one.
    m_entries.push_back(ParseRecord(std::string_view(buffer, strlen(buffer))));
  }
  m_nCount = static_cast<int>(m_entries.size());
  return 0;
}

int CEnglishDict::FindExact(std::string_view word) const {
  for (int i = 0; i < m_nCount; ++i)
    if (EqualsNoCase(m_entries[static_cast<size_t>(i)].m_strWord, word)) return i;
  return -1;
}

int CEnglishDict::Lookup(Result& result) {
  if (!m_bLoaded) {
    m_bLoaded = true;
    Load();
  }
  const std::string word = result[0];
  auto found = [&](const std::string& form, int index) {
    const DictEntry& entry = m_entries[static_cast<size_t>(index)];
    result[1] = form;
    result[2] = entry.m_strPhonetic;
    result[3] = entry.m_strMeaning;
    return 0;
  };

  int index = FindExact(word);
  if (index >= 0) return found(word, index);

  // Only strictly shorter affixes are stripped, so a word never shrinks to nothing.
  for (const Rule& rule : kSuffixRules) {
    const std::string_view suffix = rule.affix;
    if (suffix.size() >= word.size() || !EndsWithNoCase(word, suffix)) continue;
    const std::string candidate = word.substr(0, word.size() - suffix.size()) + rule.replacement;
    if ((index = FindExact(candidate)) >= 0) return found(candidate, index);
  }
  for (const char* prefixText : kPrefixRules) {
    const std::string_view prefix = prefixText;
    if (prefix.size() >= word.size() || !StartsWithNoCase(word, prefix)) continue;
    const std::string candidate = word.substr(prefix.size());
    if ((index = FindExact(candidate)) >= 0) return found(candidate, index);
  }
  return 1;
}
