#pragma once
// A control of a dialog carries its id as object name: tests and the dialog hooks find it
// by that name.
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

}  // namespace platform
