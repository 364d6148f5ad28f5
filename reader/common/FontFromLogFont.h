#pragma once
// Turning the reader's stored fonts (LOGFONT layout) into fonts to paint with.
#include "reader/settings/LogFont.h"

#include <QFont>

// Face, pixel height (either sign), weight, italic, underline and strike-out of the font.
QFont FontFromLogFont(const LogFont& font);

// Vertical pixels per inch of the screen; 96 when there is no screen (no GUI application).
int ScreenLogPixelsY();

// The font chosen in a font dialog as a LOGFONT: face, pixel height (negative, a character
// height), weight, italic, underline and strike-out over the other members of `base`.
LogFont LogFontFromFont(const QFont& font, const LogFont& base);
