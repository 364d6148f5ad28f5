/*
 * Stretches the one child over the client area on resize once ready.
 */
#include "reader/shelf/FillChildWnd.h"

#include <QResizeEvent>

void CFillChildWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_ready == 1 && m_child) m_child->setGeometry(rect());
}
