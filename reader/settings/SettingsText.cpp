/*
 * Formats colour values as the RGB text the settings dialogs show, and reads such text back into a
 * colour value.
 */
#include "reader/settings/SettingsText.h"

#include <cstdio>

// For example, 0x00FF8000 is shown as RGB(0,128,255).
std::string FormatRgbText(uint32_t colour) {
  char text[48];
  snprintf(text, sizeof text, "RGB(%d,%d,%d)", static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
           static_cast<int>((colour >> 16) & 0xFF));
  return text;
}

uint32_t ParseRgbText(const std::string& text) {
  std::string upper = text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  std::string rest;
  // Every "RGB(" is cut out wherever it stands, leaving the numbers and the closing parenthesis,
  // at which reading stops.
  for (size_t at = 0;;) {
    size_t found = upper.find("RGB(", at);
    rest += upper.substr(at, found == std::string::npos ? std::string::npos : found - at);
    if (found == std::string::npos) break;
    at = found + 4;
  }
  // "%d,%d,%d": each number after the comma that follows the previous one; reading stops
  // at the first number or comma that is not there.
  int parts[3] = {0, 0, 0};
  size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      // Reading continues only when a comma follows the digits straight away. In "10 ,20,30" the
      // space stops it, leaving green and blue 0. In "10,x,5" the x stops it, so blue stays 0 as
      // well.
      if (pos >= rest.size() || rest[pos] != ',') break;
      ++pos;
    }
    size_t start = pos;
    while (start < rest.size() && (rest[start] == ' ' || rest[start] == '\t')) ++start;
    size_t end = start;
    if (end < rest.size() && (rest[end] == '+' || rest[end] == '-')) ++end;
    size_t digits = end;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits == end) break;
    parts[k] = ParseLeadingInt(rest.substr(start, digits - start));
    pos = digits;
  }
  return (static_cast<uint32_t>(parts[0]) & 0xFF) | ((static_cast<uint32_t>(parts[1]) & 0xFF) << 8) |
         ((static_cast<uint32_t>(parts[2]) & 0xFF) << 16);
}
