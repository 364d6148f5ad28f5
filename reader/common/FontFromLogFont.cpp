#include "reader/common/FontFromLogFont.h"

#include "platform/GbkText.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Windows gives a font of height 0 its default size; this is the pixel size we use then.
constexpr int kDefaultPixelSize = 16;
}  // namespace

QFont FontFromLogFont(const LogFont& lf) {
  QFont font(platform::GbkToQString(lf.FaceName()));
  // A positive height asks for the cell height, a negative one for the character height;
  // the faces used here have no internal leading, so both are taken as the pixel size.
  const int pixels = lf.m_height == 0 ? kDefaultPixelSize : std::abs(lf.m_height);
  font.setPixelSize(std::max(1, pixels));
  if (lf.m_weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.m_weight, 1, 1000)));
  font.setItalic(lf.m_italic != 0);
  font.setUnderline(lf.m_underline != 0);
  font.setStrikeOut(lf.m_strikeOut != 0);
  return font;
}

int ScreenLogPixelsY() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 96;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

LogFont LogFontFromFont(const QFont& font, const LogFont& base) {
  LogFont lf = base;
  lf.SetFaceName(platform::QStringToGbk(font.family()));
  int pixels = font.pixelSize();
  if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * ScreenLogPixelsY() / 72.0));
  lf.m_height = -std::max(1, pixels);
  lf.m_weight = font.weight();
  lf.m_italic = font.italic() ? 1 : 0;
  lf.m_underline = font.underline() ? 1 : 0;
  lf.m_strikeOut = font.strikeOut() ? 1 : 0;
  return lf;
}
