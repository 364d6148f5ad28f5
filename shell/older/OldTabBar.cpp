/*
 * Draws a strip of fixed-width tabs, one per browser page, followed by a new-page button, a menu
 * button and, when tabs overflow, two scroll buttons. All of these are rectangles computed by
 * Layout and painted from Render. Mouse handlers hit-test those rectangles: a press selects a tab
 * or runs a button, a press on the current tab's close box or a double click closes a tab, and a
 * sideways drag moves one. m_current, m_firstVisible and m_history are indices into m_tabs and are
 * adjusted whenever tabs are removed or moved.
 */
#include "shell/older/OldTabBar.h"

#include "foundation/widgets/UiGlobals.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/BrowserPageDlg.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>

COldTabBar::COldTabBar(QWidget* parent)
    : QWidget(parent), m_poll(this, kHoverTimerMs, [this] { return UpdateHover(); }) {
  setMouseTracking(true);
}

COldTabBar::~COldTabBar() = default;

int COldTabBar::AddTab(const std::string& caption, CBrowserPageDlg* page, bool select) {
  Tab tab;
  tab.m_caption = caption;
  tab.m_page = page;
  m_tabs.push_back(tab);
  // A tab is selected when asked to be, or when no tab is current yet.
  if (select || m_current < 0) m_current = GetTabCount() - 1;
  Layout();
  return GetTabCount() - 1;
}

int COldTabBar::Layout() {
  const int right = width(), top = 0;
  // Tabs left of m_firstVisible, or past the room available, keep a null rect, which HitTab and
  // Render skip.
  for (Tab& tab : m_tabs) tab.m_rect = QRect();
  m_firstVisible = std::clamp(m_firstVisible, 0, std::max(0, GetTabCount() - 1));
  int x = 0;
  m_visibleCount = 0;
  // Tabs fit while they end before right − kRightReserve; the new button then follows the last
  // visible tab.
  for (int i = m_firstVisible; i < GetTabCount() && x + kTabWidth <= right - kRightReserve; ++i) {
    m_tabs[i].m_rect = QRect(x, top, kTabWidth, kTabHeight);
    x += kTabWidth;
    ++m_visibleCount;
  }
  m_newButton = QRect(x, top, kNewButtonWidth, kTabHeight);
  m_menuButton = QRect(right - 62, top, 60, kButtonHeight);
  // When scrolling is possible the arrows sit just after the new button; otherwise they get fixed
  // spots near the right edge, though they are neither drawn nor hit while m_scrollShown is false.
  m_scrollShown = CanScrollLeft() || CanScrollRight();
  if (m_scrollShown) {
    const int after = m_newButton.x() + m_newButton.width() + 2;
    m_scrollLeft = QRect(after, top, kScrollWidth, kButtonHeight);
    m_scrollRight = QRect(after + kScrollWidth, top, kScrollWidth, kButtonHeight);
  } else {
    m_scrollLeft = QRect(right - 114, top, kScrollWidth, kButtonHeight);
    m_scrollRight = QRect(right - 88, top, kScrollWidth, kButtonHeight);
  }
  update();
  return 0;
}

int COldTabBar::Scroll(int delta) {
  // Returns 1 without any change when there is nothing to scroll to in that direction.
  if ((delta < 0 && !CanScrollLeft()) || (delta > 0 && !CanScrollRight())) return 1;
  m_firstVisible += delta;
  Layout();
  return 0;
}

int COldTabBar::HitTab(const QPoint& point) const {
  for (int i = 0; i < GetTabCount(); ++i)
    if (!m_tabs[i].m_rect.isNull() && m_tabs[i].m_rect.contains(point)) return i;
  return -1;
}

bool COldTabBar::InCloseBox(int index, const QPoint& point) const {
  if (index < 0 || index >= GetTabCount()) return false;
  const QRect& r = m_tabs[index].m_rect;
  const int right = r.x() + r.width();
  // The close box is the area where Render draws the x of the current tab, 5 pixels down from the
  // tab's top and ending a few pixels short of its right edge.
  return QRect(right - 24, r.y() + 5, 19, 18).contains(point);
}

void COldTabBar::ActivateCurrent() {
  Layout();
  if (g_mainFrame) g_mainFrame->ActivatePage();
}

int COldTabBar::CloseTab(int index) {
  if (index < 0 || index >= GetTabCount()) return 1;
  CBrowserPageDlg* page = m_tabs[index].m_page;
  // The main page is refused with a message and a page marked not closable is refused silently;
  // both return 1.
  if (page && page->m_kind == CBrowserPageDlg::kMainPage) {
    platform::dialogs::MessageBox(this, GBK("主窗口不能关闭"));
    return 1;
  }
  if (page && !page->m_closable) return 1;
  m_tabs.erase(m_tabs.begin() + index);
  // Example: with current 2, closing tab 0 makes current 1, so it stays on the same page. Closing
  // the current tab moves the selection to the tab before it, or keeps 0 so that the next tab
  // becomes current.
  if (m_current >= index && m_current > 0) --m_current;
  if (m_tabs.empty()) m_current = -1;
  // Keeps the current tab from lying left of the first visible one.
  if (m_firstVisible > std::max(m_current, 0)) m_firstVisible = std::max(m_current, 0);
  // Clearing the press history keeps a double click from closing the tab that slides into the
  // closed one's place.
  m_history[0] = m_history[1] = -1;
  Layout();
  // An empty bar opens a blank page; the removed page is deleted last, once the bar no longer
  // refers to it.
  if (m_tabs.empty() && g_mainFrame) g_mainFrame->OpenPage("about:blank", 1, 1);
  if (page) {
    page->DestroyWindow();
    delete page;
  }
  return 0;
}

// Example: tabs A B C D with B current (1); moving tab 0 to 2 gives B C A D, and current becomes
// 0, still B.
void COldTabBar::MoveTab(int from, int to) {
  if (from < 0 || to < 0 || from >= GetTabCount() || to >= GetTabCount() || from == to) return;
  const Tab moved = m_tabs[from];
  m_tabs.erase(m_tabs.begin() + from);
  m_tabs.insert(m_tabs.begin() + to, moved);
  // The current tab stays on its page.
  if (m_current == from)
    m_current = to;
  else if (from < m_current && to >= m_current)
    --m_current;
  else if (from > m_current && to <= m_current)
    ++m_current;
  Layout();
}

void COldTabBar::OnLButtonDown(const QPoint& point) {
  const int hit = HitTab(point);
  // The last two press hits are kept for OnLButtonDblClk.
  m_history[1] = m_history[0];
  m_history[0] = hit;
  m_pressPoint = point;
  m_dragSource = hit;
  m_dragTarget = -1;
  if (hit >= 0) {
    // The close box acts only on the current tab; a press elsewhere on a tab selects it.
    // m_dragSource is cleared so the closed tab cannot be dragged.
    if (hit == m_current && InCloseBox(hit, point)) {
      m_dragSource = -1;
      CloseTab(hit);
      return;
    }
    m_current = hit;
    ActivateCurrent();
    return;
  }
  if (m_newButton.contains(point)) {
    if (g_mainFrame) g_mainFrame->OpenPage("about:blank", 1, 1);
  } else if (m_menuButton.contains(point)) {
    if (g_mainFrame) g_mainFrame->ShowToolsMenu();
  } else if (m_scrollShown && m_scrollLeft.contains(point)) {
    Scroll(-1);
  } else if (m_scrollShown && m_scrollRight.contains(point)) {
    Scroll(1);
  }
}

void COldTabBar::OnLButtonDblClk(const QPoint& point) {
  const int hit = HitTab(point);
  // Closes a tab only when the two presses recorded before this double click both hit it.
  if (hit >= 0 && m_history[0] == hit && m_history[1] == hit) CloseTab(hit);
}

void COldTabBar::OnMouseMove(const QPoint& point, bool leftButton) {
  m_poll.OnMouseMove();
  if (!leftButton || m_dragSource < 0) return;
  // A drag begins once the cursor moves more than kDragDistance pixels sideways from the press
  // point. Grabbing the mouse keeps moves and the release coming to this bar after the cursor
  // leaves it, and the drag timer keeps m_dragTarget current.
  if (!m_dragging && std::abs(point.x() - m_pressPoint.x()) > kDragDistance) {
    m_dragging = true;
    grabMouse();
    m_dragTimer.start(kDragTimerMs, this);
  }
  if (m_dragging) m_dragTarget = HitTab(point);
}

void COldTabBar::OnLButtonUp(const QPoint& point) {
  if (m_dragging) {
    m_dragTimer.stop();
    releaseMouse();
    m_dragging = false;
    const int target = HitTab(point);
    // Dropping on no tab, or on the source tab itself, leaves the order unchanged.
    if (target >= 0 && target != m_dragSource) MoveTab(m_dragSource, target);
  }
  m_dragSource = m_dragTarget = -1;
}

bool COldTabBar::UpdateHover() {
  const QPoint cursor = mapFromGlobal(QCursor::pos());
  const bool inside = rect().contains(cursor);
  const int hit = inside ? HitTab(cursor) : -1;
  // Repaints only when the hovered tab changes; -1 means no tab is hovered.
  if (hit != m_hover) {
    m_hover = hit;
    update();
  }
  return inside;
}

QPixmap COldTabBar::Render() const {
  // A widget of empty size still gets a 1×1 pixmap to paint on.
  QPixmap strip(size().isEmpty() ? QSize(1, 1) : size());
  QPainter p(&strip);
  p.fillRect(strip.rect(), ColorRef(0xF0F0F0));
  p.setFont(g_fonts.Font(0));
  for (int i = 0; i < GetTabCount(); ++i) {
    const Tab& tab = m_tabs[i];
    if (tab.m_rect.isNull()) continue;
    const bool current = i == m_current;
    p.setPen(ColorRef(0x808080));
    // The current tab is white and the hovered one a lighter grey than the rest; the current tab's
    // caption stops 26 pixels short of its right edge to leave room for the close box.
    p.setBrush(ColorRef(current ? 0xFFFFFF : i == m_hover ? 0xE8E8E8 : 0xD8D8D8));
    p.drawRoundedRect(tab.m_rect.adjusted(1, 2, -1, 0), 4, 4);
    p.setPen(ColorRef(0x101010));
    p.drawText(tab.m_rect.adjusted(8, 0, current ? -26 : -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               platform::GbkToQString(tab.m_caption));
    if (current) {
      const int right = tab.m_rect.x() + tab.m_rect.width();
      p.drawText(QRect(QPoint(right - 24, tab.m_rect.y() + 5), QPoint(right - 6, tab.m_rect.y() + 22)),
                 Qt::AlignCenter, QStringLiteral("x"));
    }
  }
  auto button = [&p](const QRect& r, const QString& text, bool active) {
    p.setPen(ColorRef(active ? 0x404040 : 0xB0B0B0));
    p.setBrush(ColorRef(0xE0E0E0));
    p.drawRoundedRect(r.adjusted(0, 0, -1, -1), 3, 3);
    p.drawText(r, Qt::AlignCenter, text);
  };
  button(m_newButton, QStringLiteral("+"), true);
  button(m_menuButton, QStringLiteral("v"), true);
  if (m_scrollShown) {
    // An arrow is drawn dimmed when there is nothing left to scroll to in its direction.
    button(m_scrollLeft, QStringLiteral("<"), CanScrollLeft());
    button(m_scrollRight, QStringLiteral(">"), CanScrollRight());
  }
  return strip;
}

void COldTabBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, Render());
}

void COldTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void COldTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
}

void COldTabBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDblClk(event->position().toPoint());
}

void COldTabBar::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

void COldTabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
}

void COldTabBar::timerEvent(QTimerEvent* event) {
  // The hover poll takes its own timer first. The drag timer updates the target from the cursor
  // position even when no mouse move arrives, and any other timer goes to QWidget.
  if (m_poll.OnTimer(event)) return;
  if (event->timerId() == m_dragTimer.timerId()) {
    m_dragTarget = HitTab(mapFromGlobal(QCursor::pos()));
    return;
  }
  QWidget::timerEvent(event);
}
