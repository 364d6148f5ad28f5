/*
 * Draws a strip of rounded item boxes under a titled frame and reports clicks on items. Owners add
 * items with their rectangles and texts; paintEvent draws everything through Render. A CHoverPoll
 * calls UpdateHover on moves and on its ticks. UpdateHover marks at most one item as hovered from
 * the cursor, repaints on a change and stops the poll once the cursor leaves the widget. A
 * left-button release over an item emits ItemClicked with that item's index.
 */
#include "foundation/widgets/ItemStrip.h"

#include "foundation/widgets/UiGlobals.h"
#include "platform/GbkText.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

CItemStrip::CItemStrip(QWidget* parent)
    : QWidget(parent), m_hover(this, kHoverTimerMs, [this] { return UpdateHover(); }) {
  setMouseTracking(true);
}

int CItemStrip::AddItem(const QRect& rect, const std::string& caption, const std::string& text1,
                        const std::string& text2, const std::string& text3) {
  Item item;
  item.m_rect = rect;
  item.m_caption = caption;
  item.m_texts[0] = text1;
  item.m_texts[1] = text2;
  item.m_texts[2] = text3;
  m_items.push_back(item);
  update();
  // Items are only ever appended, so the new item's index is the last one.
  return GetItemCount() - 1;
}

void CItemStrip::RemoveAllItems() {
  m_items.clear();
  update();
}

int CItemStrip::HitTest(const QPoint& point) const {
  // Overlapping rectangles resolve to the earliest-added item.
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].m_rect.contains(point)) return static_cast<int>(i);
  return -1;
}

int CItemStrip::GetItemText(int index, std::string& text1, std::string& text2, std::string& text3) const {
  if (index < 0 || index >= GetItemCount()) return 1;
  text1 = m_items[index].m_texts[0];
  text2 = m_items[index].m_texts[1];
  text3 = m_items[index].m_texts[2];
  return 0;
}

QPixmap CItemStrip::Render() const {
  // A widget of empty size still gets a 1x1 pixmap, so the painter always has a valid device.
  QPixmap face(size().isEmpty() ? QSize(1, 1) : size());
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(face.rect(), ColorRef(m_stripColour));
  p.setFont(g_fonts.Font(0));
  p.setPen(ColorRef(m_frameColour));
  p.setBrush(Qt::NoBrush);
  // The frame starts 8 pixels down so it runs through the 16-pixel title line. The title cell is
  // then filled with the strip colour, which cuts the frame's edge behind the text.
  p.drawRoundedRect(face.rect().adjusted(0, 8, -1, -1), 4.5, 4.5);
  if (!m_title.empty()) {
    const QString title = platform::GbkToQString(m_title);
    const QRect titleRect(20, 0, p.fontMetrics().horizontalAdvance(title) + 8, 16);
    p.fillRect(titleRect, ColorRef(m_stripColour));
    p.setPen(ColorRef(m_itemTextColour));
    p.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine, title);
  }
  // Items are painted in their order, so a later item covers an earlier one where they overlap.
  for (const Item& item : m_items) {
    p.setPen(ColorRef(m_frameColour));
    p.setBrush(ColorRef(item.m_hover ? m_hoverColour : m_itemColour));
    p.drawRoundedRect(item.m_rect, 4.5, 4.5);
    p.setPen(ColorRef(item.m_hover ? m_hoverTextColour : m_itemTextColour));
    p.drawText(item.m_rect, Qt::AlignCenter | Qt::TextSingleLine, platform::GbkToQString(item.m_caption));
  }
  return face;
}

bool CItemStrip::UpdateHover() {
  const QPoint cursor = mapFromGlobal(QCursor::pos());
  const bool inside = rect().contains(cursor);
  // Outside the widget no item is hit, so every item's hover flag is cleared.
  const int hit = inside ? HitTest(cursor) : -1;
  bool changed = false;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const int hover = static_cast<int>(i) == hit ? 1 : 0;
    if (m_items[i].m_hover != hover) {
      m_items[i].m_hover = hover;
      changed = true;
    }
  }
  if (changed) update();
  // Returns whether the cursor is over the whole strip, not over an item, so the poll keeps
  // running over gaps between items.
  return inside;
}

void CItemStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, Render());
}

void CItemStrip::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  m_hover.OnMouseMove();
}

void CItemStrip::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Only the release point counts, so a press outside an item followed by a release on one still
  // emits.
  const int hit = HitTest(event->position().toPoint());
  if (hit >= 0) emit ItemClicked(hit);
}

void CItemStrip::timerEvent(QTimerEvent* event) {
  if (!m_hover.OnTimer(event)) QWidget::timerEvent(event);
}
