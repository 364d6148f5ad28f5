#pragma once
// One record of the page tab strip: a page tab or one of the strip's fixed buttons.
#include <QPixmap>
#include <QPoint>
#include <string>

class CBrowserPageDlg;
class QPainter;

// A rectangle as left, top, right, bottom (right and bottom excluded).
struct TabRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(const QPoint& p) const {
    return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
  }
  int Width() const { return right - left; }
};

// The strip's bitmaps: the six edge pieces (masked) and the bodies, icons and buttons.
struct TabImages {
  QPixmap edges[6];  // selected left/right, normal left/right, hover left/right
  void Load();
};

class PageTab {
 public:
  enum Kind { kEmpty = 0, kNewButton = 1, kMenuButton = 2, kListButton = 3, kPage = 4, kDragCopy = 5 };

  PageTab() { Clear(); }
  virtual ~PageTab() = default;

  void Clear();
  void Set(int kind, const std::string& title, CBrowserPageDlg* page);
  // Copies rectangle, caption, page, kind and both hover flags, not the drag offset.
  void CopyFrom(const PageTab& other);
  TabRect GetRect() const { return m_rect; }
  // (right-24, top+5, right-5, top+23) of the record's own rectangle.
  TabRect GetCloseRect() const;
  void UpdateHover(const QPoint& pt);
  void ApplyDragOffset();

  // The caption shown for a tab of this width: the title shortened to (w-35)/7 bytes, or
  // "..." when that is 2 or less (GBK).
  static std::string CaptionForWidth(const std::string& title, int width);

  void Draw(QPainter& p, const TabImages& images, bool selected) const;
  void DrawIcon(QPainter& p, int iconId, int x, int top) const;
  void DrawCloseBox(QPainter& p) const;
  void DrawButton(QPainter& p) const;

  int m_hover = 0;
  int m_closeHover = 0;
  int m_kind = kEmpty;
  int m_dragOffset = 0;
  TabRect m_rect;
  std::string m_title;  // GBK
  CBrowserPageDlg* m_page = nullptr;  // not owned by the record
};
