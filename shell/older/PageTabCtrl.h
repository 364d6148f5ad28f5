#pragma once
// A tab control whose background is the frame's colour (g_frameBrush).
#include <QTabWidget>

class CPageTabCtrl : public QTabWidget {
  Q_OBJECT
 public:
  explicit CPageTabCtrl(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
