/*
 * Serialises the font to its 60-byte layout and back, cuts face names at GBK character boundaries
 * and computes the reader's default font from the screen's resolution. Equality compares the
 * serialised bytes, so every byte of the face field counts, including those behind its NUL.
 */
#include "reader/settings/LogFont.h"

#include "platform/GbkText.h"
#include "foundation/config/RecordBytes.h"

#include <cstring>

namespace {

// a * b / c rounded half away from zero, as the Windows helper does (c > 0).
int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
  const int64_t p = static_cast<int64_t>(a) * b;
  // Adding half the divisor before dividing gives the rounding. For 96 pixels per inch, 22 * 96 =
  // 2112 and (2112 + 36) / 72 = 29. For 120, 22 * 120 = 2640 and (2640 + 36) / 72 = 37.
  return static_cast<int32_t>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

std::string LogFont::FaceName() const { return std::string(m_faceName, strnlen(m_faceName, kFaceSize)); }

void LogFont::SetFaceName(const std::string& face) {
  std::memset(m_faceName, 0, kFaceSize);
  size_t n = 0;
  while (n < face.size()) {
    // A byte of 0x80 or above opens a two-byte character, unless it is the string's last byte.
    // With 30 ASCII bytes followed by one such character, the pair would need bytes 31 and 32, so
    // the loop stops at 30.
    const size_t step = static_cast<unsigned char>(face[n]) >= 0x80 && n + 1 < face.size() ? 2 : 1;
    if (n + step > static_cast<size_t>(kFaceSize - 1)) break;
    n += step;
  }
  std::memcpy(m_faceName, face.data(), n);
}

void LogFont::ToBytes(unsigned char out[kSize]) const {
  recordbytes::PutInt(out + 0, m_height);
  recordbytes::PutInt(out + 4, m_width);
  recordbytes::PutInt(out + 8, m_escapement);
  recordbytes::PutInt(out + 12, m_orientation);
  recordbytes::PutInt(out + 16, m_weight);
  out[20] = m_italic;
  out[21] = m_underline;
  out[22] = m_strikeOut;
  out[23] = m_charSet;
  out[24] = m_outPrecision;
  out[25] = m_clipPrecision;
  out[26] = m_quality;
  out[27] = m_pitchAndFamily;
  std::memcpy(out + 28, m_faceName, kFaceSize);
}

void LogFont::FromBytes(const unsigned char in[kSize]) {
  m_height = recordbytes::GetInt(in + 0);
  m_width = recordbytes::GetInt(in + 4);
  m_escapement = recordbytes::GetInt(in + 8);
  m_orientation = recordbytes::GetInt(in + 12);
  m_weight = recordbytes::GetInt(in + 16);
  m_italic = in[20];
  m_underline = in[21];
  m_strikeOut = in[22];
  m_charSet = in[23];
  m_outPrecision = in[24];
  m_clipPrecision = in[25];
  m_quality = in[26];
  m_pitchAndFamily = in[27];
  std::memcpy(m_faceName, in + 28, kFaceSize);
  m_faceName[kFaceSize - 1] = 0;
}

LogFont LogFont::DefaultReaderFont(int pixelsPerInchY) {
  LogFont font;
  font.m_height = -MulDivRound(22, pixelsPerInchY, 72);
  font.SetFaceName(GBK("宋体"));
  return font;
}

bool operator==(const LogFont& a, const LogFont& b) {
  unsigned char x[LogFont::kSize], y[LogFont::kSize];
  a.ToBytes(x);
  b.ToBytes(y);
  return std::memcmp(x, y, LogFont::kSize) == 0;
}
