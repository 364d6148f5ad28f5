#pragma once
// Making the controls of the reader's dialogs: each gets its id as object name and its
// place; captions are UTF-8 literals of the sources.
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace readerdlg {

inline QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

template <class W>
W* Make(QWidget* parent, int id, const QRect& at) {
  auto* w = new W(parent);
  w->setObjectName(QString::number(id));
  w->setGeometry(at);
  return w;
}

// A push button that is never the default merely by having the focus.
inline QPushButton* MakeButton(QWidget* parent, int id, const char* caption, const QRect& at) {
  auto* b = Make<QPushButton>(parent, id, at);
  b->setText(Q(caption));
  b->setAutoDefault(false);
  return b;
}

inline void Label(QWidget* parent, const char* text, const QRect& at) {
  (new QLabel(Q(text), parent))->setGeometry(at);
}

}  // namespace readerdlg
