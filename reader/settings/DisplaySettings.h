#pragma once
// How the reader draws its text: font, five colours, the cell of the page grid, line
// numbers, the text shadow and the background pictures. The record of data\showcfg3.dat:
// exactly 6,116 bytes in a fixed order, 32-bit little-endian integers, colours 0x00BBGGRR,
// no header. The reader window reads it when it is made; the settings dialog edits a copy
// and writes it whole.
#include "reader/settings/LogFont.h"

#include <cstdint>
#include <string>

struct DisplaySettings {
  static constexpr int kSize = 6116;
  static constexpr int kPictureSlots = 20;
  static constexpr int kPictureNameSize = 300;
  static constexpr int kDefaultCellSize = 14;  // what a cell size outside 1 to 100 becomes
  // The largest font height (either sign) and shadow offset (either way), in pixels, that
  // the page view is given: far beyond any readable page, and far from the int limits that
  // its sizes and positions are computed in.
  static constexpr int32_t kMaxFontHeight = 1000;
  static constexpr int32_t kMaxShadowOffset = 1000;
  static const char kFileName[];              // "data\showcfg3.dat", relative to the program folder

  // Fit modes and order modes of the background picture.
  enum { kFitStretch = 0, kFitTile = 1, kFitCentre = 2 };
  enum { kOrderFirst = 0, kOrderInTurn = 1, kOrderRandom = 2 };

  // Every field at the reader's page-layout default, the font for a screen of that many
  // vertical pixels per inch.
  void SetDefaults(int pixelsPerInchY = 96);

  LogFont m_font = LogFont::DefaultReaderFont(96);
  uint32_t m_textColour = 0x000000FF;
  uint32_t m_backColour = 0x00A0A0A0;
  int32_t m_cellWidth = 16;   // pixels of one byte column ("文字间距")
  int32_t m_lineHeight = 40;  // pixels ("文字行距")
  int32_t m_lineNumbers = 0;  // 1: a numbered margin
  uint32_t m_selTextColour = 0x00FFFFFF;
  uint32_t m_selBackColour = 0x00FF0000;
  int32_t m_shadow = 1;
  int32_t m_shadowX = 2;
  int32_t m_shadowY = 1;
  uint32_t m_shadowColour = 0x00000000;
  int32_t m_picture = 0;  // 1: draw a background picture
  int32_t m_fitMode = kFitTile;
  int32_t m_orderMode = kOrderFirst;
  // NUL-terminated file names (no folder) of pictures in data\bkimg\; an empty slot starts
  // with NUL and ends the pictures that take part in the choice.
  char m_pictures[kPictureSlots][kPictureNameSize] = {};

  // The slots before the first empty one (0 to 20).
  int PictureCount() const;
  std::string PictureName(int slot) const;           // "" outside 0 to 19
  void SetPictureName(int slot, const std::string& name);  // cut to 299 bytes
  void ClearPictures();

  void ToBytes(unsigned char out[kSize]) const;
  // Lays the first count bytes over the record; the fields behind them keep their values.
  // Whatever the bytes, the names end inside their slots, the cell sizes stay 1 to 100
  // (another value becomes 14, as the dialog stores it), so the page grid can always be
  // built, and the font height and the shadow offsets stay within their limits above.
  void FromBytes(const unsigned char* in, int count);
  // A shadow offset brought within kMaxShadowOffset (the dialog takes any typed number).
  static int32_t BoundShadowOffset(int32_t v);

  // Reads up to 6,116 bytes of the file over the record: a short file leaves the later
  // fields as they were. False (record unchanged) when the file cannot be opened.
  bool Read(const std::string& path = kFileName);
  // Writes the whole record (written beside the file and renamed into place). False when
  // it cannot be written.
  bool Write(const std::string& path = kFileName) const;

  // The cell width or line height typed into the dialog: the leading integer of the text,
  // 14 when it is below 1 or above 100 or there is none.
  static int CellSizeFromText(const std::string& text);
};

bool operator==(const DisplaySettings& a, const DisplaySettings& b);
