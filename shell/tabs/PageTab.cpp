/*
 * Holds and paints one record of the tab strip. TabImages::Load cuts the six masked edge pieces
 * from one bitmap strip. A record's Set, Clear and CopyFrom manage its kind, title, page and hover
 * flags, and UpdateHover sets those flags from a cursor point. Draw builds a tab from two edge
 * pieces around a body bitmap, with an icon and a caption shortened to fit; fixed buttons paint
 * through DrawButton instead, and the close box is drawn on request through DrawCloseBox.
 */
#include "shell/tabs/PageTab.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "res/ShellIds.h"
#include "foundation/widgets/ShellBitmaps.h"
#include "shell/app/AppGlobals.h"

#include <QBitmap>
#include <QPainter>

void TabImages::Load() {
  QPixmap strip = LoadShellBitmap(shellid::IDB_TAB_EDGES);
  for (int i = 0; i < 6; ++i) {
    // Piece i is the 8x29 block at x = 8*i; for example piece 3, the normal right edge, is columns
    // 24 to 31.
    QPixmap piece = strip.copy(i * 8, 0, 8, 29);
    // The strip's background colour marks the transparent corners of each piece.
    piece.setMask(piece.createMaskFromColor(ColorRef(0xE1B786), Qt::MaskInColor));
    edges[i] = piece;
  }
}

void PageTab::Clear() {
  m_rect = TabRect();
  m_title.clear();
  m_page = nullptr;
  m_kind = kEmpty;
  m_hover = 0;
  m_closeHover = 0;
  // Unlike Set, Clear also resets the rectangle and the drag offset.
  m_dragOffset = 0;
}

// The rectangle and drag offset are left as they were, so a record reused for a new tab must be
// cleared first.
void PageTab::Set(int kind, const std::string& title, CBrowserPageDlg* page) {
  m_kind = kind;
  m_title = title;
  m_page = page;
  m_hover = 0;
  m_closeHover = 0;
}

void PageTab::CopyFrom(const PageTab& other) {
  m_rect = other.m_rect;
  m_title = other.m_title;
  m_page = other.m_page;
  m_kind = other.m_kind;
  m_hover = other.m_hover;
  m_closeHover = other.m_closeHover;
}

TabRect PageTab::GetCloseRect() const {
  // The box is 19x18 pixels near the right end; a tab spanning 0..170 at top 0 gives
  // (146,5)-(165,23).
  return TabRect{m_rect.right - 24, m_rect.top + 5, m_rect.right - 5, m_rect.top + 23};
}

void PageTab::UpdateHover(const QPoint& pt) {
  if (m_rect.Contains(pt)) {
    m_hover = 1;
    // The close flag can be 1 only while the whole tab is hovered.
    m_closeHover = GetCloseRect().Contains(pt) ? 1 : 0;
  } else {
    m_hover = 0;
    m_closeHover = 0;
  }
}

void PageTab::ApplyDragOffset() {
  // The pending offset is applied once and zeroed, so a later Draw of a drag copy does not add it
  // again.
  m_rect.left += m_dragOffset;
  m_rect.right += m_dragOffset;
  m_dragOffset = 0;
}

std::string PageTab::CaptionForWidth(const std::string& title, int width) {
  // For example width 170 gives (170-35)/7 = 19 bytes, while width 50 gives 2 and so only "...".
  int n = (width - 35) / 7;
  return n > 2 ? ShortenText(title, n) : std::string("...");
}

void PageTab::Draw(QPainter& p, const TabImages& images, bool selected) const {
  int x = m_rect.left, r = m_rect.right;
  // Only the floating drag copy is drawn shifted by its offset; records in the strip draw at their
  // own rectangles.
  if (m_kind == kDragCopy) {
    x += m_dragOffset;
    r += m_dragOffset;
  }
  const int w = r - x;
  const int T = m_rect.top;
  int body, icon, edge;
  QFont font;
  uint32_t ink;
  // Selected tabs use edge pair 0/1 and font 1, hovered ones pair 4/5, others pair 2/3.
  if (selected) {
    body = shellid::IDB_TAB_BODY_CURRENT;
    icon = shellid::IDB_TAB_ICON_CURRENT;
    edge = 0;
    font = g_uiFonts.Font(1);
    ink = 0x212121;
  } else if (m_hover == 1) {
    body = shellid::IDB_TAB_BODY_HOVER;
    icon = shellid::IDB_TAB_ICON_HOVER;
    edge = 4;
    font = g_uiFonts.Font(0);
    ink = 0x202020;
  } else {
    body = shellid::IDB_TAB_BODY;
    icon = shellid::IDB_TAB_ICON;
    edge = 2;
    font = g_uiFonts.Font(0);
    ink = 0x000000;
  }
  const QPixmap bodyBitmap = LoadShellBitmap(body);
  if (w < 16) {
    // A sliver narrower than its two edge pieces shows only a strip of its body.
    if (w > 0) p.drawPixmap(x, T, bodyBitmap, 0, 0, w, 27);
    return;
  }
  // The body fills the span between the edge pieces: for w = 170 it covers x+8 to x+162, leaving 8
  // pixels at each end.
  p.drawPixmap(x + 8, T, bodyBitmap, 0, 0, w - 16, 27);
  p.drawPixmap(x, T, images.edges[edge]);
  p.drawPixmap(r - 8, T, images.edges[edge + 1]);
  DrawIcon(p, icon, x, T);
  p.setFont(font);
  p.setPen(ColorRef(ink));
  p.setBackgroundMode(Qt::TransparentMode);
  const QString caption = platform::GbkToQString(CaptionForWidth(m_title, w));
  // The caption starts at x+24, right of the icon; the 1000-pixel box does not limit it to the
  // tab's width, so only the shortening in CaptionForWidth does.
  p.drawText(QRect(x + 24, T + 8, 1000, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void PageTab::DrawIcon(QPainter& p, int iconId, int x, int top) const {
  p.drawPixmap(x + 4, top + 7, LoadShellBitmap(iconId));
}

void PageTab::DrawCloseBox(QPainter& p) const {
  TabRect c = GetCloseRect();
  // The hover bitmap is chosen whenever m_closeHover is nonzero.
  QPixmap box = LoadShellBitmap(m_closeHover ? shellid::IDB_TAB_CLOSE_HOVER : shellid::IDB_TAB_CLOSE);
  p.drawPixmap(c.left, c.top, box, 0, 0, 19, 18);
}

void PageTab::DrawButton(QPainter& p) const {
  // Empty, page and drag-copy records draw nothing here.
  int id = 0;
  switch (m_kind) {
    case kNewButton: id = m_hover ? shellid::IDB_NEW_TAB_HOVER : shellid::IDB_NEW_TAB; break;
    case kMenuButton: id = m_hover ? shellid::IDB_MENU_HOVER : shellid::IDB_MENU; break;
    case kListButton: id = m_hover ? shellid::IDB_TAB_LIST_HOVER : shellid::IDB_TAB_LIST; break;
    default: return;
  }
  // The bitmap is cut to the rectangle's size, not scaled.
  p.drawPixmap(m_rect.left, m_rect.top, LoadShellBitmap(id), 0, 0, m_rect.Width(),
               m_rect.bottom - m_rect.top);
}
