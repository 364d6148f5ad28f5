/*
 * Fills the control with the frame brush, or a fixed colour, beneath the tab widget's own
 * painting.
 */
#include "shell/older/PageTabCtrl.h"

#include "foundation/widgets/UiGlobals.h"

#include <QPainter>

CPageTabCtrl::CPageTabCtrl(QWidget* parent) : QTabWidget(parent) {}

void CPageTabCtrl::paintEvent(QPaintEvent* event) {
  {
    QPainter p(this);
    p.fillRect(rect(), g_frameBrush.m_attached ? g_frameBrush.m_brush : QBrush(ColorRef(0xF0F0F0)));
  }
  QTabWidget::paintEvent(event);
}
