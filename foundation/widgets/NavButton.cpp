#include "foundation/widgets/NavButton.h"

#include "foundation/widgets/UiGlobals.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

CNavButton::CNavButton(QWidget* parent) : QPushButton(parent) { Init(); }

CNavButton::CNavButton(const QString& text, QWidget* parent) : QPushButton(text, parent) { Init(); }

CNavButton::~CNavButton() {
  if (m_hoverTimer) killTimer(m_hoverTimer);
}

void CNavButton::Init() {
  setMouseTracking(true);
  setAutoDefault(false);
}

int CNavButton::SetSelected(int flag) {
  m_selected = flag;
  Redraw();
  return 1;
}

void CNavButton::Redraw() {
  if (!isVisible()) return;
  repaint();
}

QPixmap CNavButton::RenderFace() const {
  QPixmap face(size().isEmpty() ? QSize(1, 1) : size());
  QPainter p(&face);
  p.setFont(g_fonts.Font(2));
  uint32_t fill = 0xEEEEEE, ink = 0x996633;
  if (m_selected) {
    fill = 0x996633;
    ink = 0xFFFFFF;
  } else if (m_hover) {
    ink = 0x0000FF;
  }
  p.fillRect(face.rect(), ColorRef(fill));
  p.setPen(ColorRef(ink));
  p.drawText(face.rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  return face;
}

void CNavButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, RenderFace());
}

void CNavButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  OnMouseMove();
}

void CNavButton::OnMouseMove() {
  if (m_hoverTimer) killTimer(m_hoverTimer);
  UpdateHover();
  Redraw();
  m_hoverTimer = startTimer(kHoverTimerMs);
}

void CNavButton::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_hoverTimer)
    OnTimer(event->timerId());
  else
    QPushButton::timerEvent(event);
}

void CNavButton::OnTimer(int timerId) {
  if (!m_hoverTimer || timerId != m_hoverTimer) return;
  if (!UpdateHover()) {
    killTimer(m_hoverTimer);
    m_hoverTimer = 0;
  }
}

bool CNavButton::UpdateHover() {
  bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
  if (inside && !m_hover) {
    m_hover = 1;
    Redraw();
  } else if (!inside && m_hover) {
    m_hover = 0;
    Redraw();
  }
  return inside;
}
