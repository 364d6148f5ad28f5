/*
 * Paints list rows from a layout computed by CStyledRowLayout, both inside a model-backed table
 * and, through PaintStyledRow, in other views such as the owner-data list. PaintStyledRow fills
 * the row, draws grid lines, then each cell's icon and GBK text. Icons come from a cache of small
 * drawn bitmaps. CStyledListCtrl forwards item calls to its CStyledListModel and uses Qt's row
 * selection. It replaces the table's own painting with a loop over the damaged rows that calls
 * DrawItem.
 */
#include "foundation/widgets/StyledListCtrl.h"

#include "platform/GbkText.h"
#include "res/StyledListIds.h"
#include "foundation/widgets/UiGlobals.h"
#include "foundation/widgets/StyledRowLayout.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <map>

namespace {

QPixmap DrawIcon(int id) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // Antialiasing is off so the 16x16 shapes keep hard pixel edges.
  p.setRenderHint(QPainter::Antialiasing, false);
  switch (id) {
    case listid::IDB_PACKED_ARTICLE:  // a parcel
      p.fillRect(2, 4, 12, 10, ColorRef(0x3A8FC8));
      p.setPen(ColorRef(0x1F5A86));
      p.drawRect(2, 4, 11, 9);
      p.drawLine(8, 4, 8, 13);
      p.drawLine(2, 8, 13, 8);
      break;
    case listid::IDB_FOLDER:
    case listid::IDB_UP_FOLDER:
    case listid::IDB_REFRESH_FOLDER:
      p.fillRect(1, 4, 14, 10, ColorRef(0x4CC8F0));
      p.fillRect(1, 2, 6, 3, ColorRef(0x4CC8F0));
      p.setPen(ColorRef(0x2A7FA0));
      p.drawRect(1, 4, 13, 9);
      // The three folder ids share one body. Up adds an arrow and refresh adds a 300-degree arc
      // starting at 30 degrees, both drawn with a 2-pixel pen.
      if (id == listid::IDB_UP_FOLDER) {
        p.setPen(QPen(ColorRef(0x006000), 2));
        p.drawLine(8, 12, 8, 6);
        p.drawLine(5, 8, 8, 5);
        p.drawLine(11, 8, 8, 5);
      } else if (id == listid::IDB_REFRESH_FOLDER) {
        p.setPen(QPen(ColorRef(0x006000), 2));
        p.drawArc(4, 5, 8, 8, 30 * 16, 300 * 16);
      }
      break;
    // Every other id, known or not, draws a page; IDB_FILE's lines take a different colour from
    // the rest.
    default:  // a page of text (rows, files)
      p.fillRect(3, 1, 10, 14, Qt::white);
      p.setPen(ColorRef(0x808080));
      p.drawRect(3, 1, 9, 13);
      p.setPen(id == listid::IDB_FILE ? ColorRef(0x404040) : ColorRef(0xC07030));
      for (int y = 4; y <= 11; y += 2) p.drawLine(5, y, 10, y);
      break;
  }
  return pm;
}

}  // namespace

void PaintStyledRow(QPainter* painter, int top, int bottom, int hscroll, const std::vector<int>& widths,
                    const StyledRow& layout) {
  // A layout with paint cleared draws nothing, not even the background.
  if (!layout.paint) return;
  // itemRight is the last column's right edge in viewport pixels, e.g. widths 100 and 80 with
  // scroll 30 give 150. The fill stops there, leaving the area past the columns unpainted.
  int itemRight = -hscroll;
  for (int w : widths) itemRight += w;
  painter->save();
  painter->fillRect(QRect(QPoint(layout.fillLeft, top), QPoint(itemRight - 1, bottom)),
                    ColorRef(layout.background));
  if (layout.grid) {
    painter->setPen(QPen(ColorRef(CStyledRowLayout::kGridPen), 1));
    // The horizontal grid line sits one pixel above the row's inclusive bottom; vertical lines
    // stand at the x positions the layout gives.
    painter->drawLine(-hscroll, bottom - 1, itemRight - 1, bottom - 1);
    for (int x : layout.gridLines) painter->drawLine(x, top, x, bottom);
  }
  // Font(1) serves link cells and Font(0) the rest.
  const QFont normal = g_fonts.Font(0);
  const QFont underlined = g_fonts.Font(1);
  for (const StyledCell& cell : layout.cells) {
    // The icon is drawn even when the cell has no room for text; such cells then skip the text.
    if (cell.iconId) painter->drawPixmap(cell.iconX, top + 1, StyledListIcon(cell.iconId));
    if (cell.right <= cell.left) continue;
    painter->setFont(cell.link ? underlined : normal);
    painter->setPen(ColorRef(cell.colour));
    const QRect textRect(QPoint(cell.left, top), QPoint(cell.right - 1, bottom));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      platform::GbkToQString(cell.text));
  }
  // save and restore hand the caller's painter back unchanged.
  painter->restore();
}

QPixmap StyledListIcon(int bitmapId) {
  static std::map<int, QPixmap> cache;
  auto it = cache.find(bitmapId);
  // Every id is drawn once and kept, unknown ids included, and DrawIcon falls back to the page, so
  // the result is never null.
  if (it == cache.end()) it = cache.emplace(bitmapId, DrawIcon(bitmapId)).first;
  return it->second;
}

CStyledListCtrl::CStyledListCtrl(QWidget* parent) : QTableView(parent), m_model(new CStyledListModel(this)) {
  setModel(m_model);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Row height is fixed at kRowHeight with the row header hidden, so all rows match the owner-data
  // list's height.
  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(kRowHeight);
  QHeaderView* columns = horizontalHeader();
  columns->setStretchLastSection(false);
  columns->setHighlightSections(false);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Qt's index signals become the same row and column signals that COwnerDataListCtrl emits.
  connect(this, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { emit RowClicked(index.row(), index.column()); });
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { emit RowDoubleClicked(index.row(), index.column()); });
}

int CStyledListCtrl::InsertColumn(int col, const std::string& headingGbk, int width) {
  // The model decides the final column index; the width is set on that index, which is returned.
  col = m_model->InsertColumn(col, headingGbk);
  setColumnWidth(col, width);
  return col;
}

int CStyledListCtrl::GetColumnWidth(int col) const { return columnWidth(col); }
void CStyledListCtrl::SetColumnWidth(int col, int width) { setColumnWidth(col, width); }

int CStyledListCtrl::InsertItem(int row, const std::string& textGbk) { return m_model->InsertRow(row, textGbk); }

bool CStyledListCtrl::SetItemText(int row, int col, const std::string& textGbk) {
  return m_model->SetCellText(row, col, textGbk);
}

std::string CStyledListCtrl::GetItemText(int row, int col) const { return m_model->Text(row, col); }

int CStyledListCtrl::GetItemCount() const { return m_model->RowCount(); }

bool CStyledListCtrl::DeleteItem(int row) { return m_model->RemoveRow(row); }

void CStyledListCtrl::DeleteAllItems() { m_model->RemoveAllRows(); }

bool CStyledListCtrl::SetItemData(int row, int64_t data) { return m_model->SetRowData(row, data); }
int64_t CStyledListCtrl::GetItemData(int row) const { return m_model->RowData(row); }

void CStyledListCtrl::SetRowSelected(int row, bool selected) {
  if (row < 0 || row >= GetItemCount()) return;
  // Selects or clears the whole row while other rows keep their state, so several rows can be
  // selected.
  selectionModel()->select(m_model->index(row, 0), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                       QItemSelectionModel::Rows);
}

bool CStyledListCtrl::IsRowSelected(int row) const {
  return selectionModel()->isSelected(m_model->index(row, 0));
}

int CStyledListCtrl::GetSelectedRow() const {
  // The selection is held as ranges, so the answer costs no walk over the rows.
  int first = -1;
  // E.g. ranges 7..9 and 2..3 give 2.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    if (first < 0 || range.top() < first) first = range.top();
  return first;
}

void CStyledListCtrl::DrawItem(QPainter* painter, const QRect& rowRect, int row, bool selected) const {
  std::vector<int> widths;
  std::vector<std::string> texts;
  // Widths and texts are gathered for m_columnCount columns, the count the layout expects.
  for (int col = 0; col < m_columnCount; ++col) {
    widths.push_back(columnWidth(col));
    texts.push_back(GetItemText(row, col));
  }
  // Without a horizontal scroll bar the offset is 0.
  const int hscroll = horizontalScrollBar() ? horizontalScrollBar()->value() : 0;
  PaintStyledRow(painter, rowRect.top(), rowRect.bottom(), hscroll, widths,
                 CStyledRowLayout::Layout(m_rowStyle, m_linkFlag, GetItemCount(), row, selected, hscroll, widths,
                                          texts));
}

void CStyledListCtrl::paintEvent(QPaintEvent* event) {
  // Only the rows in the damaged band are made and painted.
  const QRect area = event->rect();
  const int first = rowAt(area.top());
  // Damage starting below the last row paints nothing, and QTableView's own painting is never
  // called.
  if (first < 0) return;
  int last = rowAt(area.bottom());
  // When the damage runs past the last row, painting stops at the last row.
  if (last < 0) last = GetItemCount() - 1;
  QPainter painter(viewport());
  // Each row rectangle spans the viewport width at the table's own row position and height, with
  // its selection state taken from the selection model.
  for (int row = first; row <= last; ++row)
    DrawItem(&painter, QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)), row,
             IsRowSelected(row));
}
