#pragma once
// The older strip of page tabs: fixed 170-pixel tabs from the left, a new-page button
// behind the last visible tab, two scroll buttons and a menu button at the right. A press
// selects or (on the current tab's close box) closes a tab; a double click closes a tab
// only when both of the last two clicks hit it; a tab dragged more than 20 pixels and
// released over another tab moves there. Captions are GBK.
#include "foundation/widgets/HoverPoll.h"

#include <QBasicTimer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

class CBrowserPageDlg;

class COldTabBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTabWidth = 170;
  static constexpr int kTabHeight = 33;
  static constexpr int kRightReserve = 152;
  static constexpr int kNewButtonWidth = 35;
  static constexpr int kButtonHeight = 23;
  static constexpr int kScrollWidth = 25;
  static constexpr int kDragDistance = 20;
  static constexpr int kHoverTimerMs = 100;
  static constexpr int kDragTimerMs = 100;

  struct Tab {
    QRect m_rect;
    std::string m_caption;
    CBrowserPageDlg* m_page = nullptr;
  };

  explicit COldTabBar(QWidget* parent = nullptr);
  ~COldTabBar() override;

  // Appends a tab; its index.
  int AddTab(const std::string& caption, CBrowserPageDlg* page, bool select);
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  const Tab& GetTab(int index) const { return m_tabs[index]; }
  int Layout();
  // Moves the first visible tab by delta when there is a tab in that direction.
  int Scroll(int delta);
  bool CanScrollLeft() const { return m_firstVisible > 0; }
  bool CanScrollRight() const { return m_firstVisible + m_visibleCount < GetTabCount(); }
  // 0 closed, 1 refused (the main page, a page that may not close, a bad index).
  int CloseTab(int index);
  int HitTab(const QPoint& point) const;
  bool InCloseBox(int index, const QPoint& point) const;
  // Moves the tab at `from` to `to`; the current tab stays the same page.
  void MoveTab(int from, int to);
  QPixmap Render() const;

  // Handlers, callable with a point in client coordinates.
  void OnLButtonDown(const QPoint& point);
  void OnLButtonDblClk(const QPoint& point);
  void OnMouseMove(const QPoint& point, bool leftButton);
  void OnLButtonUp(const QPoint& point);

  int m_firstVisible = 0;
  int m_visibleCount = 0;
  int m_current = -1;
  int m_hover = -1;
  int m_history[2] = {-1, -1};  // the last two clicked tabs, newest first
  int m_dragSource = -1;
  int m_dragTarget = -1;
  bool m_dragging = false;
  QPoint m_pressPoint;
  QRect m_newButton, m_menuButton, m_scrollLeft, m_scrollRight;
  bool m_scrollShown = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  bool UpdateHover();
  void ActivateCurrent();

  std::vector<Tab> m_tabs;
  CHoverPoll m_poll;
  QBasicTimer m_dragTimer;
};
