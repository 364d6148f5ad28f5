/*
 * Paints a stored COLORREF colour inside a white frame, and repaints whenever the colour is set.
 */
#include "reader/widgets/ColourSwatch.h"

#include "reader/common/ColorRef.h"

#include <QPainter>

CColourSwatch::CColourSwatch(QWidget* parent) : QWidget(parent) {}

CColourSwatch::~CColourSwatch() = default;

void CColourSwatch::SetColour(uint32_t colour) {
  m_colour = colour;
  update();
}

void CColourSwatch::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QRect frame = rect().adjusted(1, 1, -2, -2);
  dc.setPen(Qt::white);
  dc.drawRect(frame);
  // The fill starts one pixel in, past the frame's top and left lines.
  dc.fillRect(frame.adjusted(1, 1, 0, 0), FromColorRef(m_colour));
}
