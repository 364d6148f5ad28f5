#pragma once
// A control of a dialog carries its id as object name: tests and the dialog hooks find it
// by that name.
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace platform {

// Gives the control its parent and its id; answers the control.
template <class W>
W* Control(QWidget* parent, int id, W* control) {
  control->setParent(parent);
  control->setObjectName(QString::number(id));
  return control;
}

// A captioned push button with its id that is never the default merely by having the
// focus (Enter does not press it).
inline QPushButton* MakeButton(QWidget* parent, int id, const char* captionUtf8) {
  auto* b = new QPushButton(QString::fromUtf8(captionUtf8), parent);
  b->setObjectName(QString::number(id));
  b->setAutoDefault(false);
  return b;
}

}  // namespace platform
