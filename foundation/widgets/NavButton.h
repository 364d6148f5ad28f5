#pragma once
// The flat check button of the main page's navigation bar: a coloured face with a centred
// caption (the button's text), a selected look and a hover look; the selected look wins.
#include "foundation/widgets/HoverPoll.h"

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
  // Updates the hover look, repaints, and polls the cursor until it has left the button.
  void OnMouseMove();
  bool HoverTimerRunning() const { return m_poll.IsActive(); }

  int m_selected = 0;
  int m_hover = 0;

  static constexpr int kHoverTimerMs = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void Init();

  CHoverPoll m_poll;
};
