/*
 * Builds the fonts, colours and brushes the main program shares at start-up, and picks the command
 * argument it was run with. CreateGdiObjects sets the skin colours before making the brushes from
 * them, then fills g_uiFonts; MakeAppFonts fills g_fonts.
 */
#include "shell/app/AppGlobals.h"

#include "platform/GbkText.h"

#include <QFont>

namespace {
const char kFace[] = "宋体";
}

int CreateGdiObjects() {
  // The program asks for "宋体" everywhere; a CJK face of the system stands in for it.
  QFont::insertSubstitutions(QString::fromUtf8(kFace), {QStringLiteral("WenQuanYi Zen Hei"),
                                                      QStringLiteral("Noto Sans CJK SC")});
  g_skin.m_colourA = 0xF3EEE1;
  g_skin.m_colourB = 0xE1B786;
  // Each brush is built from the colour set just above, so those assignments must come first.
  g_skin.m_brushA = QBrush(ColorRef(g_skin.m_colourA));
  g_skin.m_brushB = QBrush(ColorRef(g_skin.m_colourB));
  g_uiFonts.Make(0, 12, 400, false);
  g_uiFonts.Make(1, 12, 700, false);
  g_uiFonts.Make(3, 14, 400, true);
  g_uiFonts.Make(5, 16, 400, false);
  return 1;
}

void MakeAppFonts() {
  g_fonts.Make(0, 12, 400, false);
  g_fonts.Make(1, 12, 400, true);
  g_fonts.Make(2, 16, 400, false);
  g_fonts.Make(3, 16, 400, false);
  g_fonts.Make(4, 16, 400, false);
  g_fonts.Make(5, 18, 400, false);
}

std::string ParseCommandArgument(const QStringList& arguments) {
  for (const QString& arg : arguments) {
    // Switches are skipped: for "-x exit" the result is "exit" in GBK, and with no other argument
    // the empty string comes back.
    if (arg.startsWith('-') || arg.startsWith('/')) continue;
    return platform::QStringToGbk(arg);
  }
  return std::string();
}
