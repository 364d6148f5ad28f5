#pragma once
// A font as the settings files store it: the 60-byte ANSI LOGFONT layout (five 32-bit
// little-endian integers, eight single bytes, a 32-byte NUL-terminated GBK face name).
#include <cstdint>
#include <string>

struct LogFont {
  static constexpr int kSize = 60;
  static constexpr int kFaceSize = 32;

  int32_t m_height = 0;  // negative: character height in pixels; positive: cell height
  int32_t m_width = 0;
  int32_t m_escapement = 0;
  int32_t m_orientation = 0;
  int32_t m_weight = 0;  // 0 = the font's default, 400 normal, 700 bold
  uint8_t m_italic = 0;
  uint8_t m_underline = 0;
  uint8_t m_strikeOut = 0;
  uint8_t m_charSet = 0;
  uint8_t m_outPrecision = 0;
  uint8_t m_clipPrecision = 0;
  uint8_t m_quality = 0;
  uint8_t m_pitchAndFamily = 0;
  char m_faceName[kFaceSize] = {};

  std::string FaceName() const;
  void SetFaceName(const std::string& face);  // cut to 31 bytes, never inside a character

  void ToBytes(unsigned char out[kSize]) const;
  // The face name always ends inside its field, whatever the bytes held.
  void FromBytes(const unsigned char in[kSize]);

  // The reader's default: every member zero, "宋体" at 22 points for a screen of that many
  // vertical pixels per inch (height negative, rounded to the nearest pixel).
  static LogFont DefaultReaderFont(int pixelsPerInchY);
};

bool operator==(const LogFont& a, const LogFont& b);
