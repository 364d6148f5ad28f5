#pragma once
// A window rectangle as the system's own records and callers mean it: the frame, title bar
// and borders included, in screen coordinates. Qt places a window by its client area; a
// window manager adds its decorations round that, so a client area put at (0, 0) has its
// title bar above the screen. These turn frame rectangles into client rectangles and keep
// the whole frame inside the screen's work area.
//
//   platform::MoveWindowFrame(window, QRect(0, 0, 800, 600));   // before or after show
//   QRect saved = platform::WindowFrameRect(window);            // the same kind of rectangle
#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// The frame moved to lie inside `area`, and made no larger than it.
QRect FitFrameInside(QRect frame, const QRect& area);

// The client rectangle of a window with these decorations (what the frame adds on each
// side) whose frame is `frame` fitted inside `area`; never smaller than 1 x 1.
QRect ClientRectForFrame(const QRect& frame, const QMargins& decorations, const QRect& area);

// What the window's frame adds round its client area; zero until the window system has
// decorated the window.
QMargins WindowDecorations(const QWidget* window);

// The window's frame rectangle in screen coordinates.
QRect WindowFrameRect(const QWidget* window);

// Places a top-level window so that its frame covers `frame`, fitted inside the work area
// of the screen the rectangle stands on (the primary screen when none). A window manager
// tells the decorations only once the window is shown: the window is placed again then,
// unless it was resized or changed state (maximised, full screen) meanwhile.
void MoveWindowFrame(QWidget* window, const QRect& frame);

}  // namespace platform
