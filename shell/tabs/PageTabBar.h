#pragma once
// The strip of page tabs under the main tool bar. It owns the list of open pages: which
// page is current, their order, and when a page may close and be freed. Besides the tabs
// it serves the new-page button behind the last tab and, at the right end, the tab-list
// button and the menu button. Everything paints from bitmaps through one memory bitmap.
//
// All work runs on the UI thread; m_lock (re-entrant) guards the records, the counts, the
// drag state and the painting, because a press closes a tab, which lays out and paints,
// and closing the last tab opens a page, which adds a tab.
#include "shell/tabs/PageTab.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class CBrowserPageDlg;
class QMenu;

class CPageTabBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxTabs = 200;
  static constexpr int kTabWidth = 170;
  static constexpr int kMinTabWidth = 30;
  static constexpr uint32_t kCloseIntervalMs = 800;
  static constexpr int kHoverTimerMs = 200;

  explicit CPageTabBar(QWidget* parent = nullptr);
  ~CPageTabBar() override;

  int CreateButtons();
  // 0 added, 1 refused (200 tabs exist; nothing changes).
  int AddTab(const std::string& title, int index, int select, CBrowserPageDlg* page);
  int SelectTab(int index);
  int GetCurrentTab() const { return m_current; }
  int GetTabCount() const { return m_count; }
  CBrowserPageDlg* GetTabPage(int index) const;
  const PageTab& GetTab(int index) const { return m_tabs[index]; }
  int SetTabTitle(int index, const std::string& title);
  int SetTabTitleByPage(CBrowserPageDlg* page, const std::string& title);
  int UpdateTabs();
  int CloseTab(int index, int all);
  int CloseCurrentTab();
  int CloseAllTabs();
  int ShowTabListMenu();
  int GetTabWidth(int fit) const;
  int RecalcLayout();
  int Redraw();
  int UpdateHover();
  int EndDrag();
  // The whole strip painted now (what a repaint copies to the window).
  QPixmap DrawStrip();

  // Handlers, callable with a point in client coordinates.
  void OnMouseMove(const QPoint& point, bool leftButton);
  void OnLButtonDown(const QPoint& point);
  void OnLButtonUp(const QPoint& point);
  void OnLButtonDblClk(const QPoint& point);
  void OnTimer(int timerId);

  // The clock of the 800 ms rule (milliseconds, wrapping like a tick count); tests set it.
  static void SetTickSource(std::function<uint32_t()> source);
  static uint32_t TickCount();

  uint32_t m_lastCloseTick = 0;
  std::recursive_mutex m_lock;
  TabImages m_images;
  int m_dragStartX = 0, m_dragStartY = 0;
  int m_dragIndex = -1;
  // Set when a press closed a tab: the double click that may follow that press acts no more.
  bool m_pressClosed = false;
  int m_count = 0;
  int m_current = 0;
  int m_ready = 0;
  PageTab m_tabs[kMaxTabs];
  PageTab m_newButton, m_menuButton, m_listButton;
  PageTab m_dragTab;
  int m_hoverTimer = 0;
  QPointer<QMenu> m_listMenu;  // the tab-list popup while it is open

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  int TabAt(const QPoint& point) const;
  void DragStep(const QPoint& point);
  static void DestroyPage(CBrowserPageDlg* page);
};
