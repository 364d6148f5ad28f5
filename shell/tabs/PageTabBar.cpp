/*
 * Keeps up to 200 tab records in a fixed array, with m_count live entries and m_current selected,
 * plus three fixed button records and a floating copy used while a tab is dragged. AddTab and the
 * close paths shift records, then RecalcLayout places rectangles from the widget width and Redraw
 * asks for a repaint, which copies DrawStrip's pixmap to the window. Mouse moves become hover
 * flags or drag steps, presses select or close tabs, and releases send button commands to the main
 * frame. Closing removes records under m_lock before their pages are destroyed, and asks the main
 * frame for a default page when none remain.
 */
#include "shell/tabs/PageTabBar.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ProcessMemory.h"
#include "res/ShellIds.h"
#include "shell/app/AppGlobals.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/BrowserPageDlg.h"

#include <QCursor>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <utility>
#include <vector>

namespace {

// Empty unless SetTickSource filled it; TickCount then falls back to SystemTicks.
std::function<uint32_t()>& TickSource() {
  static std::function<uint32_t()> source;
  return source;
}

// Milliseconds since the first call, cut to 32 bits so that it wraps like a tick count.
uint32_t SystemTicks() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<uint32_t>(clock.elapsed());
}

using Lock = std::lock_guard<std::recursive_mutex>;

}  // namespace

void CPageTabBar::SetTickSource(std::function<uint32_t()> source) { TickSource() = std::move(source); }

uint32_t CPageTabBar::TickCount() { return TickSource() ? TickSource()() : SystemTicks(); }

CPageTabBar::CPageTabBar(QWidget* parent) : QWidget(parent) {
  // Starting from construction time means a close within 800 ms of making the bar is refused.
  m_lastCloseTick = TickCount();
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

CPageTabBar::~CPageTabBar() {
  if (m_hoverTimer) killTimer(m_hoverTimer);
}

int CPageTabBar::CreateButtons() {
  // Until this runs paintEvent paints nothing; it also resets the tab count to zero.
  m_ready = 1;
  m_count = 0;
  m_newButton.Set(PageTab::kNewButton, "new", nullptr);
  m_menuButton.Set(PageTab::kMenuButton, "menu", nullptr);
  m_listButton.Set(PageTab::kListButton, "downlist", nullptr);
  m_images.Load();
  return 0;
}

int CPageTabBar::AddTab(const std::string& title, int index, int select, CBrowserPageDlg* page) {
  Lock lock(m_lock);
  if (m_count >= kMaxTabs) return 1;
  // An index inside the list inserts there, shifting later records right; any other index appends.
  // With 3 tabs and index 1, records 2 and 1 move to 3 and 2.
  if (index >= 0 && index < m_count) {
    for (int i = m_count; i > index; --i) m_tabs[i] = m_tabs[i - 1];
  } else {
    index = m_count;
  }
  // Cleared first because Set keeps the shifted copy's rectangle and drag offset.
  m_tabs[index].Clear();
  m_tabs[index].Set(PageTab::kPage, title, page);
  ++m_count;
  if (select) m_current = index;
  RecalcLayout();
  Redraw();
  return 0;
}

int CPageTabBar::SelectTab(int index) {
  // An out-of-range index returns 0 and changes nothing; no repaint is asked for here.
  if (index < 0 || index >= m_count) return 0;
  m_current = index;
  return 1;
}

CBrowserPageDlg* CPageTabBar::GetTabPage(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return m_tabs[index].m_page;
}

int CPageTabBar::SetTabTitle(int index, const std::string& title) {
  Lock lock(m_lock);
  if (index < 0 || index >= m_count) return 0;
  m_tabs[index].m_title = title;
  Redraw();
  return 0;
}

// Returns the index of the first record holding the page, or -1 when none does.
int CPageTabBar::SetTabTitleByPage(CBrowserPageDlg* page, const std::string& title) {
  Lock lock(m_lock);
  for (int i = 0; i < m_count; ++i) {
    if (m_tabs[i].m_page == page) {
      SetTabTitle(i, title);
      return i;
    }
  }
  return -1;
}

int CPageTabBar::UpdateTabs() {
  RecalcLayout();
  Redraw();
  return 0;
}

// The argument is not used; every tab's full width is 170.
int CPageTabBar::GetTabWidth(int) const { return kTabWidth; }

int CPageTabBar::RecalcLayout() {
  Lock lock(m_lock);
  const int L = 0, T = 0, R = width(), B = height();
  // The menu button takes the last 60 pixels and the list button R-88 to R-63; tabs get 0 to
  // R-129, leaving room for the new-page button.
  m_menuButton.m_rect = TabRect{R - 60, T, R, B};
  m_listButton.m_rect = TabRect{R - 88, T, R - 63, B};
  const int areaEnd = R - 129;
  const int sum = GetTabWidth(1) * m_count;
  int w = GetTabWidth(1);
  // For example R = 800 leaves 671 pixels; 5 tabs need 850, so the scale is 671/850 and w =
  // int(170 * 0.789) = 134.
  if (areaEnd - L < sum) {
    int available = areaEnd - L;
    // A zero or negative area is taken as 1 so the scale stays positive; w is then raised to at
    // least 30.
    if (available <= 0) available = 1;
    double scale = static_cast<double>(available) / sum;
    w = static_cast<int>(GetTabWidth(1) * scale);
    if (w < kMinTabWidth) w = kMinTabWidth;
  }
  int x = L;
  for (int i = 0; i < m_count; ++i) {
    // Tabs that do not fit stand as 5-pixel slivers.
    int tw = (x + w > areaEnd) ? 5 : w;
    m_tabs[i].m_rect = TabRect{x, T, x + tw, B};
    x += tw;
  }
  // The new-page button follows the last tab, whether that tab is full width or a sliver.
  m_newButton.m_rect = TabRect{x, T, x + 35, B};
  return 0;
}

int CPageTabBar::Redraw() {
  Lock lock(m_lock);
  update();
  return 0;
}

QPixmap CPageTabBar::DrawStrip() {
  Lock lock(m_lock);
  // A zero-size widget gets a 1x1 pixmap so that the painter has a valid device.
  QPixmap strip(size().isEmpty() ? QSize(1, 1) : size());
  QPainter p(&strip);
  const int T = 0;
  p.fillRect(strip.rect(), ColorRef(0xE1B786));
  // The current and the dragged tab are skipped here and painted after the two bottom lines, so
  // they cover the strip's lower edge.
  for (int i = 0; i < m_count; ++i) {
    if (i == m_current || i == m_dragIndex) continue;
    m_tabs[i].Draw(p, m_images, false);
  }
  m_menuButton.DrawButton(p);
  m_newButton.DrawButton(p);
  m_listButton.DrawButton(p);
  p.fillRect(QRect(0, T + 23, strip.width(), strip.height() - (T + 23)), ColorRef(0x9E8870));
  p.fillRect(QRect(0, T + 24, strip.width(), strip.height() - (T + 24)), ColorRef(0xF3EEE1));
  // During a drag the floating copy stands in for the current tab and no close box is drawn.
  if (m_dragIndex == -1) {
    if (m_current >= 0 && m_current < m_count) {
      m_tabs[m_current].Draw(p, m_images, true);
      m_tabs[m_current].DrawCloseBox(p);
    }
  } else {
    m_dragTab.Draw(p, m_images, true);
  }
  return strip;
}

void CPageTabBar::paintEvent(QPaintEvent*) {
  if (!m_ready) return;
  QPixmap strip = DrawStrip();
  QPainter p(this);
  p.drawPixmap(0, 0, strip);
}

int CPageTabBar::UpdateHover() {
  // The cursor is read from the screen, so this also works when called from the timer.
  QPoint pt = mapFromGlobal(QCursor::pos());
  {
    Lock lock(m_lock);
    for (int i = 0; i < m_count; ++i) m_tabs[i].UpdateHover(pt);
    m_newButton.UpdateHover(pt);
    m_menuButton.UpdateHover(pt);
    m_listButton.UpdateHover(pt);
  }
  Redraw();
  // 1 while the cursor is over the widget; on 0 OnTimer stops polling.
  return rect().contains(pt) ? 1 : 0;
}

int CPageTabBar::EndDrag() {
  m_dragIndex = -1;
  Redraw();
  return 0;
}

int CPageTabBar::TabAt(const QPoint& point) const {
  for (int i = 0; i < m_count; ++i)
    if (m_tabs[i].m_rect.Contains(point)) return i;
  return -1;
}

void CPageTabBar::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
  QWidget::mouseMoveEvent(event);
}

void CPageTabBar::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
}

void CPageTabBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
  QWidget::mouseReleaseEvent(event);
}

void CPageTabBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not passed on: the default handling is a second press, which would land on the tab
  // that slid into the closed one's place.
  if (event->button() == Qt::LeftButton)
    OnLButtonDblClk(event->position().toPoint());
  else
    QWidget::mouseDoubleClickEvent(event);
}

void CPageTabBar::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_hoverTimer)
    OnTimer(event->timerId());
  else
    QWidget::timerEvent(event);
}

void CPageTabBar::OnMouseMove(const QPoint& point, bool leftButton) {
  // Each plain move restarts the 200 ms poll, so that OnTimer can clear the hover flags once the
  // cursor has left the bar.
  if (!leftButton) {
    if (m_hoverTimer) killTimer(m_hoverTimer);
    UpdateHover();
    Redraw();
    m_hoverTimer = startTimer(kHoverTimerMs);
    return;
  }
  DragStep(point);
}

void CPageTabBar::OnTimer(int timerId) {
  // An id from a timer already replaced is ignored.
  if (!m_hoverTimer || timerId != m_hoverTimer) return;
  if (!UpdateHover()) {
    killTimer(m_hoverTimer);
    m_hoverTimer = 0;
    // Leaving the bar also ends any drag.
    EndDrag();
  }
}

void CPageTabBar::DragStep(const QPoint& point) {
  // With fewer than two tabs there is nothing to reorder, so no drag starts.
  if (m_count < 2) return;
  Lock lock(m_lock);
  // First step of a drag: the tab under the point is selected, the start point is stored and a
  // floating copy is taken; off any tab the drag is ended.
  if (m_dragIndex == -1) {
    int i = TabAt(point);
    if (i < 0) {
      EndDrag();
      return;
    }
    SelectTab(i);
    m_dragStartX = point.x();
    m_dragStartY = point.y();
    m_dragIndex = i;
    m_dragTab.CopyFrom(m_tabs[i]);
    Redraw();
    return;
  }
  int target = -1;
  // The target is found by x alone, so the cursor may leave the strip vertically and still reorder
  // tabs.
  for (int i = 0; i < m_count; ++i) {
    if (point.x() >= m_tabs[i].m_rect.left && point.x() < m_tabs[i].m_rect.right) {
      target = i;
      break;
    }
  }
  const int dx = point.x() - m_dragStartX;
  m_dragTab.m_kind = PageTab::kDragCopy;
  m_dragTab.m_dragOffset = dx;
  // Over the dragged tab's own place only the floating copy moves.
  if (target != -1 && target != m_dragIndex) {
    // One place per move, however far the cursor travelled.
    int step = 0;
    // The direction comes from dx, the distance since the last swap, not from the target's index:
    // dragging tab 2 right over tab 5 swaps it with tab 3 only, and later moves go on from there.
    if (dx > 0 && m_dragIndex + 1 < m_count) step = 1;
    if (dx < 0 && m_dragIndex > 0) step = -1;
    if (step) {
      const int from = m_dragIndex, to = m_dragIndex + step;
      std::swap(m_tabs[from], m_tabs[to]);
      m_tabs[from].m_dragOffset = 0;
      RecalcLayout();
      // The start point restarts at the cursor, and the copy's rectangle takes the offset, so the
      // copy stays under the cursor while the layout changes.
      m_dragStartX = point.x();
      m_dragStartY = point.y();
      m_dragTab.ApplyDragOffset();
      m_dragIndex = to;
      m_current = to;
      // The main frame is told only after m_current points at the moved tab.
      if (g_mainFrame) g_mainFrame->ActivatePage();
    }
  }
  Redraw();
}

void CPageTabBar::OnLButtonDown(const QPoint& point) {
  bool acted = false;
  m_pressClosed = false;
  {
    Lock lock(m_lock);
    int i = TabAt(point);
    if (i < 0) return;
    // The close box acts only on the current tab; a press on another tab's box just selects that
    // tab.
    if (m_tabs[i].GetCloseRect().Contains(point) && i == m_current) {
      // m_pressClosed is set only when CloseTab returned 0.
      m_pressClosed = CloseTab(i, 0) == 0;
      acted = true;
    } else {
      for (int k = 0; k < m_count; ++k) {
        if (!m_tabs[k].m_rect.Contains(point)) continue;
        m_current = k;
        acted = true;
        // ActivatePage follows each change of m_current, so the main frame can show the newly
        // current page.
        if (g_mainFrame) g_mainFrame->ActivatePage();
      }
    }
  }
  // A press that hit no tab returned above and leaves any drag as it was.
  if (acted) EndDrag();
}

void CPageTabBar::OnLButtonUp(const QPoint& point) {
  // A release always ends a drag first; the button actions then follow, so dropping a dragged tab
  // on the new-page button also opens a page.
  if (m_dragIndex != -1) EndDrag();
  if (m_newButton.m_rect.Contains(point)) {
    EndDrag();
    if (g_mainFrame) g_mainFrame->OpenDefaultPage(1);
    if (m_hoverTimer) killTimer(m_hoverTimer);
    m_hoverTimer = startTimer(kHoverTimerMs);
  } else if (m_menuButton.m_rect.Contains(point)) {
    EndDrag();
    if (g_mainFrame) g_mainFrame->ShowToolsMenu();
  } else if (m_listButton.m_rect.Contains(point)) {
    ShowTabListMenu();
  }
}

void CPageTabBar::OnLButtonDblClk(const QPoint& point) {
  // The first press of this double click closed the tab: the one now under the cursor
  // was never clicked.
  if (std::exchange(m_pressClosed, false)) return;
  int i = TabAt(point);
  if (i < 0) return;
  // A double click closes whichever tab is under the cursor, current or not; the 800 ms rule still
  // applies.
  CloseTab(i, 0);
  EndDrag();
}

void CPageTabBar::DestroyPage(CBrowserPageDlg* page) {
  try {
    // The page is deleted here, so every caller removes its record before calling.
    page->DestroyWindow();
    delete page;
  } catch (...) {
    // A page that fails to go is gone from the strip all the same.
  }
  // A page holds its web view's memory, a book or a list of thousands of chapters.
  platform::ReleaseFreedMemorySoon();
}

// Returns 1 when refused: an index out of range, a page whose CanClose(1) is false, or a close
// under 800 ms after the previous one. CanClose is asked before the time rule is checked.
int CPageTabBar::CloseTab(int index, int all) {
  if (all) return CloseAllTabs();
  CBrowserPageDlg* page = nullptr;
  {
    Lock lock(m_lock);
    if (index < 0 || index >= m_count) return 1;
    page = m_tabs[index].m_page;
    if (page && !page->CanClose(1)) return 1;
    const uint32_t now = TickCount();
    // The unsigned difference stays right across the 32-bit wrap: last = 0xFFFFFF00 and now =
    // 0x100 give 512, under 800, so the close is refused.
    if (static_cast<uint32_t>(now - m_lastCloseTick) < kCloseIntervalMs) return 1;
    m_lastCloseTick = now;
    // Later records shift left by one and the freed last slot is cleared.
    for (int i = index; i + 1 < m_count; ++i) m_tabs[i] = m_tabs[i + 1];
    m_tabs[m_count - 1].Clear();
    --m_count;
    // The re-entrant lock lets the default page's tab be added from inside this block.
    if (m_count == 0) {
      m_current = 0;
      // The strip never stays empty: the default page comes before the closed one goes.
      if (g_mainFrame) g_mainFrame->OpenDefaultPage(1);
    }
    // Keeps current in range: closing the last of 4 tabs with current 3 moves it to 2, while
    // closing an earlier tab keeps the index, so the next tab becomes current.
    if (m_current >= m_count && m_current > 0) --m_current;
    RecalcLayout();
    Redraw();
  }
  // Destroyed after the lock is released and the record is gone.
  if (page) DestroyPage(page);
  if (g_mainFrame) g_mainFrame->ActivatePage();
  return 0;
}

int CPageTabBar::CloseCurrentTab() { return CloseTab(m_current, 0); }

int CPageTabBar::CloseAllTabs() {
  {
    Lock lock(m_lock);
    // Every record leaves the strip before its page is destroyed: a page's destruction may
    // handle events (a download panel waits for its worker), and whatever they run must
    // find only live pages in the records.
    std::vector<CBrowserPageDlg*> closing;
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
      CBrowserPageDlg* page = m_tabs[i].m_page;
      // Only an answer of exactly 1 from CanClose(0) lets a page go; other pages keep their
      // records, packed toward the front in their old order. Records with no page are dropped.
      if (page && page->CanClose(0) != 1) {
        if (kept != i) m_tabs[kept] = m_tabs[i];
        ++kept;
        continue;
      }
      if (page) closing.push_back(page);
    }
    for (int i = kept; i < m_count; ++i) m_tabs[i].Clear();
    m_count = kept;
    if (m_count == 0 && g_mainFrame) g_mainFrame->OpenDefaultPage(1);
    // Current goes back to the first tab, whatever was kept.
    m_current = 0;
    RecalcLayout();
    Redraw();
    // Unlike CloseTab, pages are destroyed here while the lock is still held.
    for (CBrowserPageDlg* page : closing) DestroyPage(page);
  }
  if (g_mainFrame) g_mainFrame->ActivatePage();
  return 0;
}

int CPageTabBar::ShowTabListMenu() {
  EndDrag();
  // Only one list popup is kept: an open one is closed first, WA_DeleteOnClose frees it, and the
  // QPointer then reads null.
  if (m_listMenu) m_listMenu->close();
  QMenu* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto addCommand = [menu](const QString& text, int id) {
    QAction* a = menu->addAction(text);
    a->setData(id);
    return a;
  };
  addCommand(QString::fromUtf8("关闭当前页"), shellid::ID_CLOSE_CURRENT_TAB);
  addCommand(QString::fromUtf8("关闭所有页"), shellid::ID_CLOSE_ALL_TABS);
  menu->addSeparator();
  {
    Lock lock(m_lock);
    for (int i = 0; i < m_count; ++i) {
      // Titles are cut to 35 bytes; each entry's id is ID_TAB_LIST_FIRST plus the tab's index when
      // the menu was built, and OnCommand receives that id.
      QAction* a = addCommand(platform::GbkToQString(ShortenText(m_tabs[i].m_title, 35)),
                              shellid::ID_TAB_LIST_FIRST + i);
      // Only the current tab carries a check mark; the others show no box at all.
      if (i == m_current) {
        a->setCheckable(true);
        a->setChecked(true);
      }
    }
  }
  connect(menu, &QMenu::triggered, this, [](QAction* a) {
    if (g_mainFrame) g_mainFrame->OnCommand(a->data().toInt());
  });
  m_listMenu = menu;
  // Right-aligned at the lower right corner of the menu button.
  QPoint corner = mapToGlobal(QPoint(m_menuButton.m_rect.right, m_menuButton.m_rect.bottom));
  // Moving left by the menu's width hint puts its right edge at the button's right edge.
  menu->popup(QPoint(corner.x() - menu->sizeHint().width(), corner.y()));
  return 0;
}
