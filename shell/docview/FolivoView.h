#pragma once
// The plain window in which every browser page lives as a child. It opens the start-up
// pages on its first update and handles some tool-bar and tab-strip commands.
#include <QWidget>

class QPainter;

class CFolivoView : public QWidget {
  Q_OBJECT
 public:
  explicit CFolivoView(QWidget* parent = nullptr);
  ~CFolivoView() override;

  // The first update of the view: the start-up pages.
  void OnInitialUpdate();
  // A command routed to the view first; true when the view handled it.
  bool OnCommand(int id);
  // The print command (Ctrl+P): the print dialog, then one page drawn by OnDraw. true when
  // printed.
  bool OnFilePrint();
  // The view draws nothing of its own (the pages cover it), on screen or on paper.
  void OnDraw(QPainter& /*dc*/) {}

 protected:
  void paintEvent(QPaintEvent* event) override;  // nothing: the pages cover the view
};
