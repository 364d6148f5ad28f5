#pragma once
// Finding a text in the reader's text: every occurrence that starts at a character start
// (a byte of 0x80 or more starts a two-byte character), from the start, without overlaps.
#include <string>
#include <vector>

// Offsets of the occurrences of `what` in `text`. Without caseSensitive both are compared
// with their single-byte letters lower-cased (two-byte characters stay whole), so the
// offsets are those of the unchanged text. An empty `what` finds nothing.
std::vector<int> FindAllOccurrences(const std::string& text, const std::string& what, bool caseSensitive);

// ASCII letters lower-cased, the bytes of two-byte characters untouched.
std::string LowerSingleByteLetters(const std::string& text);
