#pragma once
// What the bookstore's dialogs share: their push buttons (which never act on Enter) and
// the key-downs they swallow.
#include <QEvent>
#include <QKeyEvent>
#include <QRect>
#include <algorithm>
#include <string>

class CImageButton;
class NetBookReply;
class QDialog;
class QWidget;

// Escape, and Enter as well when `enterToo`: the dialog neither closes nor presses a
// button on them.
inline bool IsNetBookKeyDown(const QEvent* event, bool enterToo) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Escape || (enterToo && (key == Qt::Key_Return || key == Qt::Key_Enter));
}

// Overwrites a copy of a password before it goes, so no freed block keeps it.
inline void WipeSecret(std::string& s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

// A captioned button with the object name of its id, at `rect`, never a default button.
CImageButton* MakeNetBookButton(QWidget* parent, int id, const char* captionUtf8, const QRect& rect);

// The reply's message (when it has one), then IDOK after a success; a failed request
// leaves the dialog open for another try.
void ReportNetBookReply(QDialog* dialog, const NetBookReply& reply);
