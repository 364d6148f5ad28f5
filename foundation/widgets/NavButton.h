#pragma once
// The flat check button of the main page's navigation bar: a coloured face with a centred
// caption (the button's text), a selected look and a hover look; the selected look wins.
#include <QPushButton>

class CNavButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CNavButton(QWidget* parent = nullptr);
  explicit CNavButton(const QString& text, QWidget* parent = nullptr);
  ~CNavButton() override;

  // Stores the flag and repaints at once; 1.
  int SetSelected(int flag);
  // Paints the face through a memory bitmap (only while the window exists).
  void Redraw();
  // The face as painted now.
  QPixmap RenderFace() const;

  // Cursor position against the client rectangle; repaints on a change; true when inside.
  bool UpdateHover();
  void OnMouseMove();
  void OnTimer(int timerId);

  int m_selected = 0;
  int m_hover = 0;
  int m_hoverTimer = 0;

  static constexpr int kHoverTimerMs = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void Init();
};
