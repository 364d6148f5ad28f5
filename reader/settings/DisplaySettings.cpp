/*
 * Converts the display record to and from its 6,116-byte layout, keeps the values read within the
 * ranges the page view needs, and edits the picture slots. FromBytes first writes the current
 * record into a buffer and lays the input over it, so a short input changes only its leading
 * fields. Every field is then read back from that buffer.
 */
#include "reader/settings/DisplaySettings.h"

#include "foundation/config/RecordBytes.h"
#include "reader/settings/SettingsText.h"

#include <algorithm>
#include <cstring>

using recordbytes::GetColour;
using recordbytes::GetInt;
using recordbytes::PutColour;
using recordbytes::PutInt;

const char DisplaySettings::kFileName[] = "data\\showcfg3.dat";

namespace {
// The 60 font bytes and fourteen 4-byte fields end at 116. Twenty slots of 300 bytes then reach
// exactly 6,116, as the assertion requires.
constexpr int kPicturesAt = 116;
static_assert(kPicturesAt + DisplaySettings::kPictureSlots * DisplaySettings::kPictureNameSize ==
              DisplaySettings::kSize);

// Zero, negatives and anything above 100 become 14: for example 0 gives 14 and 100 stays 100.
int32_t SaneCellSize(int32_t v) { return v < 1 || v > 100 ? DisplaySettings::kDefaultCellSize : v; }
}  // namespace

void DisplaySettings::SetDefaults(int pixelsPerInchY) {
  *this = DisplaySettings();
  m_font = LogFont::DefaultReaderFont(pixelsPerInchY);
}

int DisplaySettings::PictureCount() const {
  int n = 0;
  while (n < kPictureSlots && m_pictures[n][0] != 0) ++n;
  return n;
}

std::string DisplaySettings::PictureName(int slot) const {
  if (slot < 0 || slot >= kPictureSlots) return "";
  return std::string(m_pictures[slot], strnlen(m_pictures[slot], kPictureNameSize));
}

void DisplaySettings::SetPictureName(int slot, const std::string& name) {
  if (slot < 0 || slot >= kPictureSlots) return;
  std::memset(m_pictures[slot], 0, kPictureNameSize);
  // At most 299 bytes are copied into the zeroed slot, so its last byte stays NUL. A NUL inside
  // name ends the copy at that point.
  const size_t n = strnlen(name.c_str(), kPictureNameSize - 1);
  std::memcpy(m_pictures[slot], name.data(), n);
}

void DisplaySettings::ClearPictures() { std::memset(m_pictures, 0, sizeof m_pictures); }

void DisplaySettings::ToBytes(unsigned char out[kSize]) const {
  std::memset(out, 0, kSize);
  m_font.ToBytes(out);
  PutColour(out + 60, m_textColour);
  PutColour(out + 64, m_backColour);
  PutInt(out + 68, m_cellWidth);
  PutInt(out + 72, m_lineHeight);
  PutInt(out + 76, m_lineNumbers);
  PutColour(out + 80, m_selTextColour);
  PutColour(out + 84, m_selBackColour);
  PutInt(out + 88, m_shadow);
  PutInt(out + 92, m_shadowX);
  PutInt(out + 96, m_shadowY);
  PutColour(out + 100, m_shadowColour);
  PutInt(out + 104, m_picture);
  PutInt(out + 108, m_fitMode);
  PutInt(out + 112, m_orderMode);
  std::memcpy(out + kPicturesAt, m_pictures, sizeof m_pictures);
}

void DisplaySettings::FromBytes(const unsigned char* in, int count) {
  unsigned char whole[kSize];
  ToBytes(whole);
  // A count of zero or less changes nothing, and a count above 6,116 is cut to the record size.
  if (count > 0) std::memcpy(whole, in, count < kSize ? count : kSize);
  m_font.FromBytes(whole);
  m_font.m_height = std::clamp(m_font.m_height, -kMaxFontHeight, kMaxFontHeight);
  m_textColour = GetColour(whole + 60);
  m_backColour = GetColour(whole + 64);
  m_cellWidth = SaneCellSize(GetInt(whole + 68));
  m_lineHeight = SaneCellSize(GetInt(whole + 72));
  m_lineNumbers = GetInt(whole + 76);
  m_selTextColour = GetColour(whole + 80);
  m_selBackColour = GetColour(whole + 84);
  m_shadow = GetInt(whole + 88);
  m_shadowX = BoundShadowOffset(GetInt(whole + 92));
  m_shadowY = BoundShadowOffset(GetInt(whole + 96));
  m_shadowColour = GetColour(whole + 100);
  m_picture = GetInt(whole + 104);
  m_fitMode = GetInt(whole + 108);
  m_orderMode = GetInt(whole + 112);
  std::memcpy(m_pictures, whole + kPicturesAt, sizeof m_pictures);
  // The last byte of each slot is forced to NUL, so PictureName and PictureCount see a terminated
  // name whatever the file held.
  for (auto& slot : m_pictures) slot[kPictureNameSize - 1] = 0;
}

bool DisplaySettings::Read(const std::string& path) { return recordbytes::ReadRecord(*this, path); }

bool DisplaySettings::Write(const std::string& path) const { return recordbytes::WriteRecord(*this, path); }

int32_t DisplaySettings::BoundShadowOffset(int32_t v) { return std::clamp(v, -kMaxShadowOffset, kMaxShadowOffset); }

int DisplaySettings::CellSizeFromText(const std::string& text) { return SaneCellSize(ParseLeadingInt(text)); }

bool operator==(const DisplaySettings& a, const DisplaySettings& b) { return recordbytes::SameRecord(a, b); }
