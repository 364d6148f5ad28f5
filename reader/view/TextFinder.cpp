#include "reader/view/TextFinder.h"

#include <algorithm>
#include <cstring>

namespace {

// Lower-cases [from, from + length) into `out`; `from` is a character start.
void LowerInto(const char* from, size_t length, std::string& out) {
  out.assign(from, length);
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x80)
      ++i;  // the trail byte belongs to the character
    else if (c >= 'A' && c <= 'Z')
      out[i] = static_cast<char>(c - 'A' + 'a');
  }
}

size_t NextCharacter(std::string_view text, size_t at) {
  return at + (static_cast<unsigned char>(text[at]) >= 0x80 ? 2 : 1);
}

}  // namespace

std::string LowerSingleByteLetters(std::string_view text) {
  std::string lower;
  LowerInto(text.data(), text.size(), lower);
  return lower;
}

CTextFinder::CTextFinder(std::string_view what, bool caseSensitive)
    : m_what(caseSensitive ? std::string(what) : LowerSingleByteLetters(what)), m_caseSensitive(caseSensitive) {}

void CTextFinder::Run(std::string_view text, const BlockFound& onBlock, const std::atomic<bool>* stop,
                      size_t blockBytes) {
  const size_t n = m_what.size();
  const size_t length = text.size();
  if (n == 0 || blockBytes == 0) {
    onBlock({}, length);
    return;
  }
  std::string lowered;  // one block, when case is ignored
  size_t at = 0;        // a character start; occurrences before it are all found
  while (at + n <= length) {
    if (stop && stop->load(std::memory_order_relaxed)) return;
    // Occurrences that start in [at, blockEnd); the window adds the bytes they may reach into.
    const size_t blockEnd = std::min(length, at + blockBytes);
    const size_t windowEnd = std::min(length, blockEnd + n - 1);
    const char* window = text.data() + at;
    if (!m_caseSensitive) {
      LowerInto(window, windowEnd - at, lowered);
      window = lowered.data();
    }
    std::vector<int> found;
    size_t walk = at;  // walks the characters up to each candidate
    while (walk + n <= windowEnd) {
      const void* hit = memmem(window + (walk - at), windowEnd - walk, m_what.data(), n);
      if (!hit) break;
      const size_t candidate = at + static_cast<size_t>(static_cast<const char*>(hit) - window);
      if (candidate >= blockEnd) break;
      // It counts only when a character starts there.
      while (walk < candidate) walk = NextCharacter(text, walk);
      if (walk == candidate) {
        found.push_back(static_cast<int>(candidate));
        walk = candidate + n;  // occurrences never overlap
      }
    }
    while (walk < blockEnd) walk = NextCharacter(text, walk);
    at = walk;
    onBlock(std::move(found), std::min(at, length));
  }
  if (at < length || length < n) onBlock({}, length);
}

std::vector<int> FindAllOccurrences(std::string_view text, std::string_view what, bool caseSensitive) {
  std::vector<int> found;
  CTextFinder(what, caseSensitive).Run(text, [&found](std::vector<int>&& block, size_t) {
    found.insert(found.end(), block.begin(), block.end());
  });
  return found;
}
