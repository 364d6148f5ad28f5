#pragma once
// Fonts, colours and texts shared by the whole main program, made at start-up.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

class CByteBuffer;
class CConfigTemplate;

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
extern CByteBuffer g_sentShareDigests;
// The template of the bookshelf page.
extern CConfigTemplate g_mainPageConfig;
// The one command-line argument, later replaced by a "KEY:" text handed over in key.txt.
extern std::string g_commandLine;

// Fills g_skin and g_uiFonts; 1.
int CreateGdiObjects();
// The six fonts of g_fonts.
void MakeAppFonts();
// The first argument that is not a switch (a switch begins with '-' or '/'), as GBK;
// the arguments come without the program's own name.
std::string ParseCommandArgument(const QStringList& arguments);
