/*
 * Keeps items in the order they were added, each with its own rectangle, and paints by rebuilding
 * the whole face as a pixmap in Render. The hover poll is given UpdateHover as its callback and is
 * fed the widget's mouse moves and timer events. The selection is held twice: m_selected has the
 * index and each item's flag marks it. SelectHovered keeps the two in step.
 */
#include "shell/older/TabItemStrip.h"

#include "foundation/widgets/UiGlobals.h"
#include "platform/GbkText.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

CTabItemStrip::CTabItemStrip(QWidget* parent)
    : QWidget(parent), m_poll(this, kHoverTimerMs, [this] { return UpdateHover(); }) {
  setMouseTracking(true);
}

int CTabItemStrip::AddItem(const QRect& rect, const std::string& caption) {
  Item item;
  item.m_rect = rect;
  item.m_caption = caption;
  // Only the first item, added while m_selected is still 0, gets the flag; this matches the index
  // 0 that GetSelected reports. Later items start unselected.
  item.m_selected = m_items.empty() && m_selected == 0 ? 1 : 0;
  m_items.push_back(item);
  update();
  return GetItemCount() - 1;
}

QPoint CTabItemStrip::Cursor() const { return mapFromGlobal(QCursor::pos()); }

// When rectangles overlap, the first match in add order wins.
int CTabItemStrip::ItemAt(const QPoint& point) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].m_rect.contains(point)) return static_cast<int>(i);
  return -1;
}

bool CTabItemStrip::HitTest() const { return ItemAt(Cursor()) >= 0; }

bool CTabItemStrip::SelectHovered() {
  const int hit = ItemAt(Cursor());
  if (hit >= 0) {
    m_selected = hit;
    // Every item's flag is rewritten, so exactly one stays flagged after a hit.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i].m_selected = static_cast<int>(i) == hit ? 1 : 0;
  }
  update();
  return hit >= 0;
}

QPixmap CTabItemStrip::Render() const {
  // A zero-size widget would give a null pixmap that cannot be painted on, so at least 1x1 is
  // used.
  QPixmap face(size().isEmpty() ? QSize(1, 1) : size());
  QPainter p(&face);
  p.fillRect(face.rect(), ColorRef(0xF0F0F0));
  p.setFont(g_fonts.Font(0));
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    const bool hovered = static_cast<int>(i) == m_hover;
    uint32_t frame, fill, ink;
    // Under hover, a selected item changes only its caption ink, while an unselected one lightens
    // both fill and ink.
    if (item.m_selected) {
      frame = 0x563C1D;
      fill = 0x86541E;
      ink = hovered ? 0x00FFFF : 0xFFFFFF;
    } else {
      frame = 0x6F6F6F;
      fill = hovered ? 0xC3C3C3 : 0xB3B3B3;
      ink = hovered ? 0x404040 : 0x101010;
    }
    p.setPen(ColorRef(frame));
    p.setBrush(ColorRef(fill));
    p.drawRoundedRect(item.m_rect, 3, 3);
    p.setPen(ColorRef(ink));
    p.drawText(item.m_rect, Qt::AlignCenter | Qt::TextSingleLine, platform::GbkToQString(item.m_caption));
  }
  return face;
}

bool CTabItemStrip::UpdateHover() {
  const QPoint cursor = Cursor();
  // Outside the widget no item counts as hovered, even where a rectangle reaches past the edge.
  // The result says whether the cursor is inside.
  const bool inside = rect().contains(cursor);
  const int hit = inside ? ItemAt(cursor) : -1;
  if (hit != m_hover) {
    m_hover = hit;
    update();
  }
  return inside;
}

void CTabItemStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, Render());
}

void CTabItemStrip::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  m_poll.OnMouseMove();
}

void CTabItemStrip::timerEvent(QTimerEvent* event) {
  // Timer events the poll does not claim go on to the base class.
  if (!m_poll.OnTimer(event)) QWidget::timerEvent(event);
}
