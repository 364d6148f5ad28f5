#pragma once
// The shell's bitmaps, drawn by the program itself at their resource sizes. A pixmap is
// drawn on first use and kept; an id that is not one of the shell's gives a null pixmap.
#include <QPixmap>

QPixmap LoadShellBitmap(int id);
