#pragma once
// A strip of tab-like items (rounded boxes with a centred caption), one of them selected.
// The item under the cursor takes the hover look; SelectHovered makes it the selected one.
// Captions are GBK.
#include "foundation/widgets/HoverPoll.h"

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

class CTabItemStrip : public QWidget {
  Q_OBJECT
 public:
  struct Item {
    QRect m_rect;
    std::string m_caption;
    int m_selected = 0;
  };

  explicit CTabItemStrip(QWidget* parent = nullptr);

  int AddItem(const QRect& rect, const std::string& caption);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  int GetSelected() const { return m_selected; }
  // Makes the item under the cursor the selected one (the old selection stays when the
  // cursor is over none) and repaints; true when the cursor was over an item.
  bool SelectHovered();
  // Whether the cursor is over an item.
  bool HitTest() const;
  // The item at the point (client coordinates), -1 for none.
  int ItemAt(const QPoint& point) const;

  QPixmap Render() const;
  bool UpdateHover();

  static constexpr int kHoverTimerMs = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QPoint Cursor() const;

  std::vector<Item> m_items;
  int m_selected = 0;
  int m_hover = -1;
  CHoverPoll m_poll;
};
