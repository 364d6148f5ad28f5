#include "foundation/widgets/StyledListCtrl.h"

#include "platform/GbkText.h"
#include "res/StyledListIds.h"
#include "foundation/widgets/UiGlobals.h"
#include "foundation/widgets/StyledRowLayout.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <map>

namespace {

constexpr int kGbkRole = Qt::UserRole + 1;

class RowHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(CStyledListCtrl::kRowHeight);
    return s;
  }
};

QPixmap DrawIcon(int id) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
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

QPixmap StyledListIcon(int bitmapId) {
  static std::map<int, QPixmap> cache;
  auto it = cache.find(bitmapId);
  if (it == cache.end()) it = cache.emplace(bitmapId, DrawIcon(bitmapId)).first;
  return it->second;
}

CStyledListCtrl::CStyledListCtrl(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new RowHeightDelegate(this));
  setColumnCount(0);
  header()->setStretchLastSection(false);
}

int CStyledListCtrl::InsertColumn(int col, const std::string& headingGbk, int width) {
  const int count = columnCount();
  if (col < 0 || col > count) col = count;
  QTreeWidgetItem* head = headerItem();
  // Columns are appended; a column inserted in the middle moves the later headings.
  setColumnCount(count + 1);
  for (int c = count; c > col; --c) head->setText(c, head->text(c - 1));
  head->setText(col, platform::GbkToQString(headingGbk));
  setColumnWidth(col, width);
  return col;
}

int CStyledListCtrl::GetColumnWidth(int col) const { return columnWidth(col); }
void CStyledListCtrl::SetColumnWidth(int col, int width) { setColumnWidth(col, width); }

int CStyledListCtrl::InsertItem(int row, const std::string& textGbk) {
  const int count = topLevelItemCount();
  if (row < 0 || row > count) row = count;
  auto* item = new QTreeWidgetItem;
  insertTopLevelItem(row, item);
  SetItemText(row, 0, textGbk);
  return row;
}

bool CStyledListCtrl::SetItemText(int row, int col, const std::string& textGbk) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item || col < 0) return false;
  item->setText(col, platform::GbkToQString(textGbk));
  item->setData(col, kGbkRole, QByteArray(textGbk.data(), static_cast<int>(textGbk.size())));
  return true;
}

std::string CStyledListCtrl::GetItemText(int row, int col) const {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return "";
  const QByteArray bytes = item->data(col, kGbkRole).toByteArray();
  return std::string(bytes.constData(), bytes.size());
}

int CStyledListCtrl::GetItemCount() const { return topLevelItemCount(); }

bool CStyledListCtrl::DeleteItem(int row) {
  QTreeWidgetItem* item = takeTopLevelItem(row);
  delete item;
  return item != nullptr;
}

void CStyledListCtrl::DeleteAllItems() { clear(); }

void CStyledListCtrl::SetRowSelected(int row, bool selected) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setSelected(selected);
}

int CStyledListCtrl::GetSelectedRow() const {
  for (int row = 0; row < topLevelItemCount(); ++row)
    if (topLevelItem(row)->isSelected()) return row;
  return -1;
}

void CStyledListCtrl::DrawItem(QPainter* painter, const QRect& rowRect, int row, bool selected) const {
  std::vector<int> widths;
  std::vector<std::string> texts;
  for (int col = 0; col < m_columnCount; ++col) {
    widths.push_back(columnWidth(col));
    texts.push_back(GetItemText(row, col));
  }
  const int hscroll = horizontalScrollBar() ? horizontalScrollBar()->value() : 0;
  const StyledRow layout = CStyledRowLayout::Layout(m_rowStyle, m_linkFlag, GetItemCount(), row,
                                                    selected, hscroll, widths, texts);
  if (!layout.paint) return;
  int itemRight = -hscroll;
  for (int w : widths) itemRight += w;
  const int top = rowRect.top();
  const int bottom = rowRect.bottom();
  painter->save();
  painter->fillRect(QRect(QPoint(layout.fillLeft, top), QPoint(itemRight - 1, bottom)),
                    ColorRef(layout.background));
  if (layout.grid) {
    painter->setPen(QPen(ColorRef(CStyledRowLayout::kGridPen), 1));
    painter->drawLine(-hscroll, bottom - 1, itemRight - 1, bottom - 1);
    for (int x : layout.gridLines) painter->drawLine(x, top, x, bottom);
  }
  const QFont normal = g_fonts.Font(0);
  const QFont underlined = g_fonts.Font(1);
  for (const StyledCell& cell : layout.cells) {
    if (cell.iconId) painter->drawPixmap(cell.iconX, top + 1, StyledListIcon(cell.iconId));
    if (cell.right <= cell.left) continue;
    painter->setFont(cell.link ? underlined : normal);
    painter->setPen(ColorRef(cell.colour));
    const QRect textRect(QPoint(cell.left, top), QPoint(cell.right - 1, bottom));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      platform::GbkToQString(cell.text));
  }
  painter->restore();
}

void CStyledListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const int row = index.row();
  const QTreeWidgetItem* item = topLevelItem(row);
  DrawItem(painter, option.rect, row, item && item->isSelected());
}
