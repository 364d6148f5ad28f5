/*
 * Draws a flat push button whose fill and text colour show its selected and hover states. Both
 * states are kept by the button: SetSelected sets one, and a CHoverPoll started by mouse moves
 * keeps the other through UpdateHover until the cursor leaves. Repaints happen at once and only
 * while the button is visible. The selected colours take precedence over the hover colour.
 */
#include "foundation/widgets/NavButton.h"

#include "foundation/widgets/UiGlobals.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

CNavButton::CNavButton(QWidget* parent)
    : QPushButton(parent), m_poll(this, kHoverTimerMs, [this] { return UpdateHover(); }) {
  Init();
}

CNavButton::CNavButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_poll(this, kHoverTimerMs, [this] { return UpdateHover(); }) {
  Init();
}

CNavButton::~CNavButton() = default;

void CNavButton::Init() {
  setMouseTracking(true);
  setAutoDefault(false);
}

int CNavButton::SetSelected(int flag) {
  m_selected = flag;
  Redraw();
  // Always returns 1.
  return 1;
}

void CNavButton::Redraw() {
  if (!isVisible()) return;
  // repaint() paints right away rather than scheduling it; a hidden button skips this and is
  // painted when it shows.
  repaint();
}

QPixmap CNavButton::RenderFace() const {
  // A button of empty size still gets a 1x1 pixmap so the painter has a valid device.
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
  m_poll.OnMouseMove();
  // Redraws on every move, even when the hover state has not changed.
  Redraw();
}

void CNavButton::timerEvent(QTimerEvent* event) {
  if (!m_poll.OnTimer(event)) QPushButton::timerEvent(event);
}

bool CNavButton::UpdateHover() {
  bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
  // Redraws only when the state flips; the return value tells the poll to stop once the cursor is
  // outside.
  if (inside && !m_hover) {
    m_hover = 1;
    Redraw();
  } else if (!inside && m_hover) {
    m_hover = 0;
    Redraw();
  }
  return inside;
}
