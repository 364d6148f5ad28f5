#pragma once
// Finding a text in the reader's text: every occurrence that starts at a character start
// (a byte of 0x80 or more starts a two-byte character), from the start, without overlaps.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Offsets of the occurrences of `what` in `text`. Without caseSensitive both are compared
// with their single-byte letters lower-cased (two-byte characters stay whole), so the
// offsets are those of the unchanged text. An empty `what` finds nothing.
std::vector<int> FindAllOccurrences(std::string_view text, std::string_view what, bool caseSensitive);

// The same, a block of the text at a time: after each block `onBlock` gets the offsets
// found in it and the number of bytes searched so far (the text's length after the last
// block). A raised `stop` ends the search before the next block. The text is never copied:
// a search that ignores letter case lower-cases one block at a time into a buffer of its own.
class CTextFinder {
 public:
  static constexpr size_t kBlockBytes = 1 << 20;
  using BlockFound = std::function<void(std::vector<int>&& offsets, size_t searched)>;

  CTextFinder(std::string_view what, bool caseSensitive);
  void Run(std::string_view text, const BlockFound& onBlock, const std::atomic<bool>* stop = nullptr,
           size_t blockBytes = kBlockBytes);

 private:
  std::string m_what;  // lower-cased when case is ignored
  bool m_caseSensitive;
};

// ASCII letters lower-cased, the bytes of two-byte characters untouched.
std::string LowerSingleByteLetters(std::string_view text);
