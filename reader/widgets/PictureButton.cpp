/*
 * Keeps one picture in a CBitmapFile and paints it stretched over the button, with the frame drawn
 * after it so the frame lies on top.
 */
#include "reader/widgets/PictureButton.h"

#include "reader/common/ColorRef.h"

#include <QPainter>

CPictureButton::CPictureButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

CPictureButton::~CPictureButton() = default;

int CPictureButton::SetPicture(const std::string& path) {
  if (path.empty())
    m_picture.Free();
  else
    m_picture.Load(path);
  // update only schedules a repaint. The function returns 0 whatever Load does.
  update();
  return 0;
}

void CPictureButton::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  DrawItem(dc, rect());
}

void CPictureButton::DrawItem(QPainter& dc, const QRect& rect) {
  if (const QImage* picture = m_picture.Bitmap()) dc.drawImage(rect, *picture);
  dc.setPen(FromColorRef(kFrameColor));
  dc.setBrush(Qt::NoBrush);
  // Adjusting by -1 keeps the frame's right and bottom lines inside the rectangle.
  dc.drawRect(rect.adjusted(0, 0, -1, -1));
}
