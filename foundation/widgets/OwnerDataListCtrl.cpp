/*
 * Draws a list whose rows exist only as a count and a cell callback. The owner sets a source, then
 * a row count, and each paint asks the source for the texts of just the damaged rows, then passes
 * them to the styled-row layout and painter. The vertical scroll bar's value is the top row index,
 * so row positions, hit tests and key moves are plain arithmetic on kRowHeight. A header widget
 * sits in a top viewport margin and follows the horizontal bar in pixels. Selection is one row
 * index, cleared whenever the count shrinks.
 */
#include "foundation/widgets/OwnerDataListCtrl.h"

#include "foundation/widgets/StyledListCtrl.h"
#include "foundation/widgets/StyledRowLayout.h"
#include "platform/GbkText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>

COwnerDataListCtrl::COwnerDataListCtrl(QWidget* parent)
    : QAbstractScrollArea(parent), m_headings(new QStandardItemModel(0, 0, this)), m_header(new QHeaderView(Qt::Horizontal, this)) {
  m_header->setModel(m_headings);
  m_header->setStretchLastSection(false);
  m_header->setHighlightSections(false);
  m_header->setSectionsClickable(false);
  m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Column widths change the horizontal range and every painted row, so both are redone.
  connect(m_header, &QHeaderView::sectionResized, this, [this] {
    UpdateScrollBars();
    viewport()->update();
  });
  setFocusPolicy(Qt::StrongFocus);
  // The vertical bar counts rows, so a list of any length scrolls row by row.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(20);
  UpdateScrollBars();
}

int COwnerDataListCtrl::InsertColumn(int col, const std::string& headingGbk, int width) {
  const int count = m_headings->columnCount();
  // A column index outside 0..count appends, e.g. col -1 with 3 columns inserts at 3, and the
  // index used is returned. Painting reads m_columnCount rather than the header, so the owner
  // keeps that field in step.
  if (col < 0 || col > count) col = count;
  m_headings->insertColumn(col);
  m_headings->setHorizontalHeaderItem(col, new QStandardItem(platform::GbkToQString(headingGbk)));
  m_header->resizeSection(col, width);
  PlaceHeader();
  UpdateScrollBars();
  return col;
}

int COwnerDataListCtrl::GetColumnWidth(int col) const { return m_header->sectionSize(col); }

void COwnerDataListCtrl::SetColumnWidth(int col, int width) { m_header->resizeSection(col, width); }

void COwnerDataListCtrl::SetCellSource(CellText source) {
  m_source = std::move(source);
  // Switching sources drops the old row count, so SetItemCountEx must follow with the new one.
  SetItemCountEx(0);
}

void COwnerDataListCtrl::SetItemCountEx(int count) {
  count = std::max(count, 0);
  // An unchanged count returns before any repaint.
  if (count == m_count) return;
  const bool shrinks = count < m_count;
  m_count = count;
  // On shrinking, the selected and pressed rows are cleared even when they still lie below the new
  // count; growing keeps both.
  if (shrinks) {
    m_selected = -1;
    m_pressedRow = -1;
  }
  UpdateScrollBars();
  viewport()->update();
}

std::string COwnerDataListCtrl::GetItemText(int row, int col) const {
  // Without a source, or outside the rows, a cell reads as empty; the column is checked only
  // against 0.
  if (row < 0 || row >= m_count || col < 0 || !m_source) return "";
  return m_source(row, col);
}

void COwnerDataListCtrl::SetRowSelected(int row, bool selected) {
  if (row < 0 || row >= m_count) return;
  if (selected)
    m_selected = row;
  else if (m_selected == row)
    m_selected = -1;
  viewport()->update();
}

void COwnerDataListCtrl::EnsureVisible(int row) {
  if (row < 0 || row >= m_count) return;
  const int top = TopIndex();
  const int visible = std::max(1, VisibleRows());
  // E.g. top 10 with 5 whole rows shows 10..14: row 17 sets top 13, row 8 sets top 8, and row 12
  // leaves the view.
  if (row < top)
    verticalScrollBar()->setValue(row);
  else if (row >= top + visible)
    verticalScrollBar()->setValue(row - visible + 1);
}

int COwnerDataListCtrl::TopIndex() const { return verticalScrollBar()->value(); }

int COwnerDataListCtrl::RowAt(int y) const {
  if (y < 0) return -1;
  // E.g. top row 100 and y 40 gives 100 + 40/18 = 102.
  const int row = TopIndex() + y / kRowHeight;
  return row < m_count ? row : -1;
}

// Only whole rows count, so a 100-pixel viewport holds 5.
int COwnerDataListCtrl::VisibleRows() const { return viewport()->height() / kRowHeight; }

int COwnerDataListCtrl::ColumnAt(int x) const {
  // Column edges are shifted left by the horizontal scroll. Widths 100 and 50 with scroll 30 put
  // edges at 70 and 120, so x 90 is column 1 and x 130 gives -1.
  int right = -horizontalScrollBar()->value();
  for (int col = 0; col < m_headings->columnCount(); ++col) {
    right += GetColumnWidth(col);
    if (x < right) return col;
  }
  return -1;
}

std::vector<int> COwnerDataListCtrl::ColumnWidths() const {
  std::vector<int> widths;
  for (int col = 0; col < m_columnCount; ++col) widths.push_back(GetColumnWidth(col));
  return widths;
}

void COwnerDataListCtrl::UpdateScrollBars() {
  const int visible = VisibleRows();
  verticalScrollBar()->setPageStep(std::max(1, visible));
  // The top row goes no further than count minus visible rows, e.g. 1000 rows with 20 visible
  // gives 0..980, so the last page ends on the last row.
  verticalScrollBar()->setRange(0, std::max(0, m_count - visible));
  const int width = m_header->length();
  horizontalScrollBar()->setPageStep(viewport()->width());
  // The horizontal range is in pixels: the total header width less the viewport width.
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
}

void COwnerDataListCtrl::PlaceHeader() {
  const int height = m_header->sizeHint().height();
  // The top margin makes room for the header, which is then set in that strip just above the
  // viewport, in this widget's coordinates.
  setViewportMargins(0, height, 0, 0);
  const QRect area = viewport()->geometry();
  m_header->setGeometry(area.left(), area.top() - height, area.width(), height);
}

void COwnerDataListCtrl::paintEvent(QPaintEvent* event) {
  // Only the rows in the damaged band are made and painted.
  const QRect damaged = event->rect();
  const int first = RowAt(damaged.top());
  // Damage that starts below the last row paints nothing.
  if (first < 0) return;
  const int last = std::min(m_count - 1, TopIndex() + damaged.bottom() / kRowHeight);
  const int hscroll = horizontalScrollBar()->value();
  const std::vector<int> widths = ColumnWidths();
  QPainter painter(viewport());
  std::vector<std::string> texts(widths.size());
  for (int row = first; row <= last; ++row) {
    for (int col = 0; col < m_columnCount; ++col) texts[col] = GetItemText(row, col);
    // A row's top is its distance from the top row times 18; its bottom is inclusive, 17 pixels
    // lower.
    const int top = (row - TopIndex()) * kRowHeight;
    PaintStyledRow(&painter, top, top + kRowHeight - 1, hscroll, widths,
                   CStyledRowLayout::Layout(m_rowStyle, m_linkFlag, m_count, row, row == m_selected, hscroll,
                                            widths, texts));
  }
}

void COwnerDataListCtrl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  PlaceHeader();
  UpdateScrollBars();
}

void COwnerDataListCtrl::scrollContentsBy(int, int) {
  // Rows are drawn from the bar values rather than by moving pixels, so the deltas are ignored and
  // the whole viewport is repainted; the header offset follows the horizontal bar.
  m_header->setOffset(horizontalScrollBar()->value());
  viewport()->update();
}

void COwnerDataListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  // A press below the rows gives -1 and so clears the selection; the row is kept for the release.
  m_pressedRow = RowAt(event->position().toPoint().y());
  m_selected = m_pressedRow;
  viewport()->update();
}

void COwnerDataListCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  const int row = RowAt(at.y());
  // A click is reported only when the release lands on the pressed row; the column is -1 past the
  // last one.
  const bool same = row >= 0 && row == m_pressedRow;
  m_pressedRow = -1;
  if (same) emit RowClicked(row, ColumnAt(at.x()));
}

void COwnerDataListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
  const QPoint at = event->position().toPoint();
  const int row = RowAt(at.y());
  if (row >= 0) emit RowDoubleClicked(row, ColumnAt(at.x()));
}

void COwnerDataListCtrl::keyPressEvent(QKeyEvent* event) {
  if (m_count == 0) return QAbstractScrollArea::keyPressEvent(event);
  // A page moves one row less than the visible rows, but at least one, so one row stays in view.
  const int page = std::max(1, VisibleRows() - 1);
  // With no selection, moves start from the top row, and Down selects that row itself.
  const int from = m_selected < 0 ? TopIndex() : m_selected;
  int to = from;
  switch (event->key()) {
    case Qt::Key_Up: to = from - 1; break;
    case Qt::Key_Down: to = m_selected < 0 ? from : from + 1; break;
    case Qt::Key_PageUp: to = from - page; break;
    case Qt::Key_PageDown: to = from + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = m_count - 1; break;
    default: return QAbstractScrollArea::keyPressEvent(event);
  }
  // Targets are clamped to the rows, e.g. row 3 with PageUp over 19 rows gives -16, then 0.
  m_selected = std::clamp(to, 0, m_count - 1);
  EnsureVisible(m_selected);
  viewport()->update();
}
