#pragma once
// The fonts, colours and brushes that every window of the main program paints with. The
// four objects are made empty when the program loads and filled at start-up
// (CreateGdiObjects, MakeAppFonts); they live here, below every area, so that the shared
// widgets and the panels of each area can paint without knowing the shell.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <cstdint>
#include <memory>

// COLORREF 0x00BBGGRR as a colour.
inline QColor ColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// An array of ten fonts of the face "宋体"; an entry stays empty until it is made.
class CAppFonts {
 public:
  static constexpr int kCount = 10;
  // height in pixels, weight 400 or 700.
  void Make(int index, int height, int weight, bool underline);
  bool IsMade(int index) const;
  // The entry's font; the application font for an empty or unknown entry.
  QFont Font(int index) const;
  void Clear();

 private:
  std::unique_ptr<QFont> m_fonts[kCount];
};

// The skin: two colours, each with a solid brush.
struct CSkin {
  uint32_t m_colourA = 0;
  uint32_t m_colourB = 0;
  QBrush m_brushA;
  QBrush m_brushB;
};

// The frame's background brush (attached by the main frame's constructor).
struct CFrameBrush {
  bool m_attached = false;
  uint32_t m_colour = 0;
  QBrush m_brush;
};

extern CAppFonts g_fonts;
extern CFrameBrush g_frameBrush;
extern CSkin g_skin;
extern CAppFonts g_uiFonts;
