#pragma once
// The main frame's tool bar: a tall strip at the top that carries the image buttons, the
// URL box and the tab strip, and paints its own background.
#include <QWidget>

class CMainToolBar : public QWidget {
  Q_OBJECT
 public:
  // The bar's one text button "tree" is 5,007 x 75 pixels, which makes the bar this high.
  static constexpr int kHeight = 75;

  explicit CMainToolBar(QWidget* parent = nullptr);
  ~CMainToolBar() override;

  // Fills the whole client rectangle with the bar's colour; true (erased).
  bool OnEraseBkgnd(QPainter& painter);

  QColor m_bkColour;  // 0xF3EFE2

 protected:
  void paintEvent(QPaintEvent* event) override;
};
