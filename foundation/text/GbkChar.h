#pragma once
// The one rule for stepping over GBK text where a byte decides what a name or path does
// (file-name checks, '\' and '/' tests): only a real double-byte character, a lead byte of
// 0x81-0xFE followed by a trail byte of 0x40-0xFE other than 0x7F, is taken as a unit.
// Any other byte, 0x80 and 0xFF included, is a single byte, so a '\' or '/' behind it is
// seen as what it is.
#include <cstddef>
#include <string_view>

inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Length of the character that starts at byte i of text: 2 for a double-byte character,
// 1 otherwise (also at the last byte).
inline size_t GbkCharLength(std::string_view text, size_t i) {
  if (i + 1 < text.size() && IsGbkLeadByte(static_cast<unsigned char>(text[i])) &&
      IsGbkTrailByte(static_cast<unsigned char>(text[i + 1])))
    return 2;
  return 1;
}
