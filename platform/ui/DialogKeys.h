#pragma once
// Dialogs that must not close on Enter or Escape swallow these key presses, for
// themselves and for each of their controls.
#include <QEvent>
#include <QKeyEvent>

namespace platform {

inline bool IsEnterOrEscapeKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace platform
