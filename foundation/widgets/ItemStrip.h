#pragma once
// A strip of items painted as rounded boxes inside a rounded frame with a title line; the
// item under the cursor takes the hover colours. Each item carries a caption and three
// texts for its owner (the bookshelf keeps a tool's display name, id and program there).
// Texts are GBK.
#include "foundation/widgets/HoverPoll.h"

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class CItemStrip : public QWidget {
  Q_OBJECT
 public:
  struct Item {
    QRect m_rect;
    int m_hover = 0;
    std::string m_caption;
    std::string m_texts[3];
  };

  explicit CItemStrip(QWidget* parent = nullptr);

  void SetTitle(const std::string& title) { m_title = title; }
  // Appends an item in the given rectangle (client coordinates); its index.
  int AddItem(const QRect& rect, const std::string& caption, const std::string& text1 = "",
              const std::string& text2 = "", const std::string& text3 = "");
  void RemoveAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }

  // The item under the point (client coordinates), -1 for none.
  int HitTest(const QPoint& point) const;
  // The item's three texts: 0, or 1 for a bad index (the outputs untouched).
  int GetItemText(int index, std::string& text1, std::string& text2, std::string& text3) const;

  // The whole strip as painted now.
  QPixmap Render() const;
  // Hover from the cursor's position; true while the cursor is over the strip.
  bool UpdateHover();

  uint32_t m_stripColour = 0xFFFFFF;
  uint32_t m_frameColour = 0xC0C0C0;
  uint32_t m_itemColour = 0xF3EEE1, m_itemTextColour = 0x404040;
  uint32_t m_hoverColour = 0xE1B786, m_hoverTextColour = 0x000000;

  static constexpr int kHoverTimerMs = 200;

 signals:
  // The left button was released over an item.
  void ItemClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  std::string m_title;
  std::vector<Item> m_items;
  CHoverPoll m_hover;
};
