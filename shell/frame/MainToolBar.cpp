/*
 * Paints the tool bar: every paint event fills the whole client rectangle with the bar's fixed
 * colour through OnEraseBkgnd.
 */
#include "shell/frame/MainToolBar.h"

#include "shell/app/AppGlobals.h"

#include <QPainter>

CMainToolBar::CMainToolBar(QWidget* parent) : QWidget(parent), m_bkColour(ColorRef(0xF3EFE2)) {
  // Safe to mark opaque because each paint covers the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CMainToolBar::~CMainToolBar() = default;

bool CMainToolBar::OnEraseBkgnd(QPainter& painter) {
  painter.fillRect(rect(), m_bkColour);
  return true;
}

void CMainToolBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  OnEraseBkgnd(p);
}
