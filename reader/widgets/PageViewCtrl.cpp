/*
 * Forwards text, layout and navigation to the CPageViewModel member, then repaints and, when an
 * owner is set, reports the current page number to it. Painting runs paintEvent, then DrawItem,
 * then PaintPage: the page is drawn into a pixmap the size of the rectangle and copied in one go.
 * PaintPage draws, in order, the background colour, the margin strip, the owner's background
 * picture, the line numbers, and then each grid character in its cell with its selection or voice
 * highlight, shadow and mark bar. Left clicks go through HitTest into the paginator, which selects
 * a token, and the click also moves the speech cursor.
 */
#include "reader/widgets/PageViewCtrl.h"

#include "platform/GbkText.h"
#include "reader/common/ColorRef.h"
#include "reader/common/FontFromLogFont.h"
#include "reader/widgets/PageViewOwner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <unordered_map>
#include <utility>

namespace {

// The text of one character of the grid; characters are converted once and kept, since a
// page is painted character by character.
const QString& CharText(unsigned char lead, unsigned char trail, bool twoBytes) {
  // Keyed by bytes: a single byte keeps keys below 0x100, and a pair sets bit 16, so lead 0xB0
  // with trail 0xA1 becomes 0x1B0A1 and never meets a single-byte key. The returned reference
  // stays valid after later insertions, because unordered_map elements do not move on rehash.
  static std::unordered_map<unsigned, QString> cache;
  const unsigned key = twoBytes ? (0x10000u | lead << 8 | trail) : lead;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  // For a single-byte character only the lead is converted, so the trail passed in does not
  // matter.
  QString text = platform::GbkToQString(std::string_view(bytes, twoBytes ? 2 : 1));
  return cache.emplace(key, text).first->second;
}

QFont DefaultNumberFont() {
  QFont font(QString::fromUtf8("宋体"));
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

// Line numbers use 12-pixel normal-weight 宋体 until SetLineNumberFont replaces it.
CPageViewCtrl::CPageViewCtrl(QWidget* parent) : QPushButton(parent), m_numberFont(DefaultNumberFont()) {
  setAutoDefault(false);
}

CPageViewCtrl::~CPageViewCtrl() = default;

// A shown control paints the first page before the pages of a long book are counted.
int CPageViewCtrl::SetText(const char* text) {
  // The callback lets the model ask for a repaint while it works. The result is the model's own.
  return m_view.SetText(text, rect(), [this] { Redraw(); });
}
int CPageViewCtrl::SetText(std::string&& text) {
  return m_view.SetText(std::move(text), rect(), [this] { Redraw(); });
}

// Unlike RelayoutKeepPosition, this neither repaints nor updates the page number.
int CPageViewCtrl::Relayout() { return m_view.Relayout(rect()); }

int CPageViewCtrl::RelayoutKeepPosition() {
  // On a nonzero result it returns 1 with no repaint.
  if (m_view.RelayoutKeepPosition(rect()) != 0) return 1;
  Redraw();
  ShowPageNumber();
  return 0;
}

int CPageViewCtrl::OnSettingsChanged() {
  // The model's remembered size is cleared first. RelayoutKeepPosition's result is dropped, and
  // this always returns 0.
  m_view.ForgetLastSize();
  RelayoutKeepPosition();
  return 0;
}

int CPageViewCtrl::GotoOffset(int offset) {
  // The model's result is passed back only after the repaint and the page-number update, which run
  // even when the result is nonzero.
  int result = m_view.GotoOffset(offset);
  Redraw();
  ShowPageNumber();
  return result;
}

int CPageViewCtrl::GotoOffsetSelect(int offset, int count) {
  int result = m_view.GotoOffsetSelect(offset, count);
  Redraw();
  ShowPageNumber();
  return result;
}

void CPageViewCtrl::ShowPageNumber() {
  // The model counts pages from 0, so page 0 shows as "1".
  if (m_owner) m_owner->SetPageEditText(QString::number(m_view.CurrentPage() + 1));
}

void CPageViewCtrl::Redraw() {
  // repaint paints at once rather than queueing it. A hidden control is skipped.
  if (isVisible()) repaint();
}

int CPageViewCtrl::HitTest(const QPoint& point, int& column, int& row) const {
  return m_view.HitTest(point, size(), column, row);
}

void CPageViewCtrl::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  DrawItem(dc, rect());
}

void CPageViewCtrl::DrawItem(QPainter& dc, const QRect& rect) {
  // An empty rectangle would give a null pixmap, so nothing is painted.
  if (rect.isEmpty()) return;
  // The whole page is painted off screen and copied in one go, so it never flickers.
  QPixmap memory(rect.size());
  {
    // The inner scope ends this painter before the pixmap is copied, since a pixmap still being
    // painted on must not be drawn.
    QPainter mem(&memory);
    PaintPage(mem, QRect(QPoint(0, 0), rect.size()));
  }
  dc.drawPixmap(rect.topLeft(), memory);
}

void CPageViewCtrl::PaintPage(QPainter& dc, const QRect& rect) {
  const CPageLayout& L = m_view.Layout();
  const DisplaySettings& D = L.m_display;
  const CPaginator& P = m_view.Paginator();
  const int margin = m_view.Margin();
  const int left = rect.left(), top = rect.top();
  // Pitches are per byte column, so a double-byte character covers two column pitches.
  const int columnPitch = L.ColumnPitch(), rowPitch = L.RowPitch();

  dc.fillRect(rect, FromColorRef(D.m_backColour));
  if (D.m_lineNumbers) dc.fillRect(QRect(left, top, margin, rect.height()), FromColorRef(kMarginColor));
  if (m_owner) m_owner->DrawBackground(dc, rect);
  // Text is drawn without an opaque background, so the owner's picture shows between the glyphs.
  dc.setBackgroundMode(Qt::TransparentMode);

  if (D.m_lineNumbers) {
    dc.setFont(m_numberFont);
    dc.setPen(Qt::black);
    // Numbering runs across pages: with 30 rows, page index 2 starts at 2 * 30 + 1 = 61.
    const int first = m_view.CurrentPage() * L.m_rows;
    for (int r = 0; r < L.m_rows; ++r)
      dc.drawText(QRect(left, top + r * rowPitch, margin, rowPitch),
                  Qt::AlignCenter | Qt::TextSingleLine, QString::number(first + r + 1));
  }

  dc.setFont(FontFromLogFont(D.m_font));
  for (int r = 0; r < L.m_rows; ++r) {
    const int y = top + r * rowPitch;
    int x = left + margin;
    // Only the row's filled length is drawn; the columns after it keep the background.
    const int length = L.m_lineLength[r];
    for (int c = 0; c < length;) {
      const unsigned char lead = L.m_text[r][c];
      // A lead byte of 0x80 or above starts a two-byte character that spans two columns and is
      // twice as wide.
      const bool twoBytes = lead >= 0x80;
      const int w = twoBytes ? 2 * columnPitch : columnPitch;
      // The trail byte is read only inside the row. A lead in the last column gets trail 0.
      const QString& ch = CharText(lead, twoBytes && c + 1 < CPageLayout::kMaxColumns ? L.m_text[r][c + 1] : 0, twoBytes);
      const QRect cell(x, y, w, rowPitch);
      uint32_t ink = D.m_textColour;
      // The flags are read at the lead's column only, and selection wins over the voice highlight.
      if (L.m_selection[r][c]) {
        dc.fillRect(cell, FromColorRef(D.m_selBackColour));
        ink = D.m_selTextColour;
      } else if (L.m_highlight[r][c]) {
        dc.fillRect(cell, FromColorRef(L.m_voiceBackColor));
        ink = L.m_voiceTextColor;
      }
      if (D.m_shadow) {
        dc.setPen(FromColorRef(D.m_shadowColour));
        // The shadow cell is shifted by the offsets and shrunk by them, clamped at 0. It is
        // left-aligned and unclipped, while the main glyph is centred.
        QRect shade(x + D.m_shadowX, y + D.m_shadowY, std::max(0, w - D.m_shadowX),
                    std::max(0, rowPitch - D.m_shadowY));
        dc.drawText(shade, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, ch);
      }
      dc.setPen(FromColorRef(ink));
      dc.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, ch);
      // The bar appears only when the marked column is a character's lead column.
      if (r == P.MarkedRow() && c == P.MarkedColumn())
        dc.fillRect(QRect(x, y + rowPitch - kMarkBarHeight, w, kMarkBarHeight), FromColorRef(kMarkColor));
      x += w;
      c += twoBytes ? 2 : 1;
    }
  }
}

void CPageViewCtrl::OnLButtonDown(const QPoint& point) {
  int column = 0, row = 0;
  // HitTest returns 0 for a point on the grid.
  const bool hit = HitTest(point, column, row) == 0;
  // SnapColumn may adjust column and row. It runs even on a miss, so SetSpeechCursor below gets
  // the adjusted values.
  Paginator().SnapColumn(column, row);
  if (hit) {
    std::string token;
    Paginator().SelectToken(column, row, token);
    if (m_owner) m_owner->OnWordClicked(token);
    Redraw();
  }
  // Voice reading goes on from the clicked cell, or from the top after a click outside.
  SetSpeechCursor(column, row);
}

void CPageViewCtrl::OnLButtonDblClk(const QPoint& point) {
  int column = 0, row = 0;
  // A double click off the grid does nothing.
  if (HitTest(point, column, row) != 0) return;
  std::string token;
  // SelectToken gets column -1 with the hit row, and the owner is not told of it.
  Paginator().SelectToken(-1, row, token);
  Redraw();
}

void CPageViewCtrl::mousePressEvent(QMouseEvent* event) {
  // The click is handled before the base class press, which follows in every case.
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
  QPushButton::mousePressEvent(event);
}

void CPageViewCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  // The press of a double click has already been handled; only the double click itself is.
  if (event->button() == Qt::LeftButton)
    OnLButtonDblClk(event->position().toPoint());
  else
    QPushButton::mouseDoubleClickEvent(event);
}

// Only passes the release to QPushButton.
void CPageViewCtrl::mouseReleaseEvent(QMouseEvent* event) { QPushButton::mouseReleaseEvent(event); }
