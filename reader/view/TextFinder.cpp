#include "reader/view/TextFinder.h"

#include <cstring>

std::string LowerSingleByteLetters(const std::string& text) {
  std::string lower = text;
  for (size_t i = 0; i < lower.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(lower[i]);
    if (c >= 0x80)
      ++i;  // the trail byte belongs to the character
    else if (c >= 'A' && c <= 'Z')
      lower[i] = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::vector<int> FindAllOccurrences(const std::string& text, const std::string& what, bool caseSensitive) {
  std::vector<int> found;
  if (what.empty()) return found;
  const std::string t = caseSensitive ? text : LowerSingleByteLetters(text);
  const std::string s = caseSensitive ? what : LowerSingleByteLetters(what);
  const char* base = t.data();
  const size_t length = t.size();
  size_t at = 0;  // always a character start
  while (at + s.size() <= length) {
    const void* hit = memmem(base + at, length - at, s.data(), s.size());
    if (!hit) break;
    const size_t candidate = static_cast<size_t>(static_cast<const char*>(hit) - base);
    // Walk the characters up to the candidate: it counts only when one starts there.
    while (at < candidate) at += static_cast<unsigned char>(base[at]) >= 0x80 ? 2 : 1;
    if (at == candidate) {
      found.push_back(static_cast<int>(candidate));
      at = candidate + s.size();
    }
  }
  return found;
}
