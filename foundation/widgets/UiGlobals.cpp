#include "foundation/widgets/UiGlobals.h"

#include <QFont>

// Made empty before the others of the main program's globals are filled; nothing in their
// construction depends on another global.
CAppFonts g_fonts;
CFrameBrush g_frameBrush;
CSkin g_skin;
CAppFonts g_uiFonts;

namespace {
const char kFace[] = "宋体";
}

void CAppFonts::Make(int index, int height, int weight, bool underline) {
  if (index < 0 || index >= kCount) return;
  auto font = std::make_unique<QFont>(QString::fromUtf8(kFace));
  font->setPixelSize(height);
  font->setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  font->setUnderline(underline);
  font->setItalic(false);
  font->setStrikeOut(false);
  font->setStyleHint(QFont::AnyStyle);
  m_fonts[index] = std::move(font);
}

bool CAppFonts::IsMade(int index) const { return index >= 0 && index < kCount && m_fonts[index]; }

QFont CAppFonts::Font(int index) const {
  if (IsMade(index)) return *m_fonts[index];
  return QFont();
}

void CAppFonts::Clear() {
  for (auto& f : m_fonts) f.reset();
}
