/*
 * Keeps a list's headings and rows as GBK bytes and answers Qt's table-model queries from them,
 * turning text into QString only when a view asks. Changes of shape are wrapped in the matching
 * begin/end calls so attached views stay in step, and cell or heading edits emit dataChanged or
 * headerDataChanged. A row stores only the cells written so far, so a read past its end gives "".
 * Insert positions out of range are moved to the end, while edits and reads out of range answer
 * false, "" or 0.
 */
#include "foundation/widgets/StyledListModel.h"

#include "platform/GbkText.h"

int CStyledListModel::InsertColumn(int col, const std::string& headingGbk) {
  const int count = static_cast<int>(m_headings.size());
  // Any negative or past-the-end column appends: with three headings, col -1 or 7 becomes 3, and 3
  // is returned.
  if (col < 0 || col > count) col = count;
  beginInsertColumns(QModelIndex(), col, col);
  m_headings.insert(m_headings.begin() + col, headingGbk);
  // Only rows that already hold a cell at col get a blank there, which moves their later cells one
  // to the right; shorter rows read "" for the new column through Text.
  for (Row& row : m_rows)
    if (static_cast<int>(row.cells.size()) > col) row.cells.insert(row.cells.begin() + col, std::string());
  endInsertColumns();
  return col;
}

std::string CStyledListModel::Heading(int col) const {
  return col >= 0 && col < static_cast<int>(m_headings.size()) ? m_headings[col] : std::string();
}

void CStyledListModel::SetHeading(int col, const std::string& headingGbk) {
  if (col < 0 || col >= static_cast<int>(m_headings.size())) return;
  m_headings[col] = headingGbk;
  emit headerDataChanged(Qt::Horizontal, col, col);
}

int CStyledListModel::InsertRow(int row, const std::string& firstCellGbk) {
  const int count = RowCount();
  // Clamped like columns: with five rows, row 9 or -1 inserts at 5.
  if (row < 0 || row > count) row = count;
  beginInsertRows(QModelIndex(), row, row);
  Row fresh;
  // A new row holds just its first cell; other columns stay unstored until SetCellText writes
  // them.
  fresh.cells.push_back(firstCellGbk);
  m_rows.insert(m_rows.begin() + row, std::move(fresh));
  endInsertRows();
  return row;
}

bool CStyledListModel::SetCellText(int row, int col, const std::string& textGbk) {
  if (!HasRow(row) || col < 0) return false;
  std::vector<std::string>& cells = m_rows[row].cells;
  // The row grows on demand: setting column 4 on a one-cell row resizes it to five cells, and the
  // three in between read "".
  if (static_cast<int>(cells.size()) <= col) cells.resize(col + 1);
  cells[col] = textGbk;
  const QModelIndex at = index(row, col);
  emit dataChanged(at, at);
  return true;
}

std::string CStyledListModel::Text(int row, int col) const {
  if (!HasRow(row) || col < 0) return "";
  const std::vector<std::string>& cells = m_rows[row].cells;
  return col < static_cast<int>(cells.size()) ? cells[col] : std::string();
}

bool CStyledListModel::SetRowData(int row, int64_t data) {
  if (!HasRow(row)) return false;
  m_rows[row].data = data;
  return true;
}

// A row whose data was never set and an invalid row both give 0.
int64_t CStyledListModel::RowData(int row) const { return HasRow(row) ? m_rows[row].data : 0; }

bool CStyledListModel::RemoveRow(int row) {
  if (!HasRow(row)) return false;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
  return true;
}

void CStyledListModel::RemoveAllRows() {
  beginResetModel();
  // Swapping with an empty vector frees the rows' storage as well as emptying it, inside a reset
  // so views drop every row at once.
  std::vector<Row>().swap(m_rows);
  endResetModel();
}

// A flat table: a valid parent has no children, so only the root reports rows.
int CStyledListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int CStyledListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant CStyledListModel::data(const QModelIndex& index, int role) const {
  // Only display text is supplied; every other role gets an empty QVariant.
  if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
  return platform::GbkToQString(Text(index.row(), index.column()));
}

QVariant CStyledListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and non-display roles go to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return platform::GbkToQString(Heading(section));
}
