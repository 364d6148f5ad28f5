#pragma once
// The push button of the main program: paints its own face in one of several draw styles
// from the program's bitmaps or plain fills, and shows a hover face while the cursor is
// over it. Clicks reach the owner as for any push button (clicked()); the caption of the
// captioned styles is the button's text at paint time (setText changes it).
//
// Draw styles: 1 default face (bitmaps 224..226, 300x22), 4 bitmap only, 41 tool-bar button
// (bitmap with a caption band), 51 / 52 strips with a line near the bottom / at the top,
// 3 red placeholder, 2 bitmap with a caption band (unused), 0 image list (unused).
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <string>

class CImageButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CImageButton(QWidget* parent = nullptr);
  explicit CImageButton(const QString& text, QWidget* parent = nullptr);
  ~CImageButton() override;

  // Sets draw style 4 and the face bitmaps (a disabled id of 0 takes the hover bitmap);
  // width or height -1 means as wide / as high as the button. The first call creates the
  // tooltip, later calls replace its text. Tooltip text is GBK.
  int SetBitmaps(int width, int height, int normalId, int hoverId, int disabledId,
                 const std::string& tooltipGbk);
  int SetBitmapsStyle41(int width, int height, int normalId, int hoverId, int disabledId,
                        const std::string& tooltipGbk);
  int SetStyle(int style, uint32_t colour);

  // Paints the face for the given state into the painter's device (the draw request).
  void DrawItem(QPainter& painter, const QRect& rect, bool disabled);

  uint32_t m_lineColour = 0;
  int m_stripStyle = 0;
  int m_bitmapWidth = 0;
  int m_bitmapHeight = 0;
  int m_drawStyle = 1;
  QPixmap m_bmpNormal;
  QPixmap m_bmpHover;
  QPixmap m_bmpDisabled;
  QPixmap m_imageList[2];  // style 0 (nothing fills it)
  int m_hoverState = 0;    // 2 while hovered or pressed
  // Its own timer, not CHoverPoll: the state follows the point of the move, the timer
  // restarts only when the state changes, and a tick only ever clears the hover face.
  int m_hoverTimer = 0;    // id of the running hover timer, 0 when none
  bool m_tooltipCreated = false;
  int m_tooltipCreations = 0;

  // The hover timer's period (100 ms).
  static constexpr int kHoverTimerMs = 100;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 public:
  // Handlers, callable directly with a point in client coordinates.
  void OnMouseMove(const QPoint& point);
  void OnLButtonDown();
  void OnLButtonUp();
  void OnTimer(int timerId);

 private:
  void Init();
};
