#pragma once
// A plain window that sizes its one child window to its whole client area once it is
// ready (m_ready 1). Kept with the shelf, whose page could hold a panel this way.
#include <QWidget>

class CFillChildWnd : public QWidget {
  Q_OBJECT
 public:
  explicit CFillChildWnd(QWidget* parent = nullptr) : QWidget(parent) {}
  QWidget* m_child = nullptr;
  int m_ready = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
