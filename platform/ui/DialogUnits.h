#pragma once
// Dialog templates give sizes in dialog units of their 9-point font: about 1.5 pixels
// each here.
#include <QRect>

namespace platform {

inline QRect Du(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 3 / 2, w * 3 / 2, h * 3 / 2); }

}  // namespace platform
