#pragma once
// The rows of a CStyledListCtrl. Either the owner stores its rows here (every cell once, as
// GBK bytes, with one number of item data per row), or it keeps its own data and only
// tells the model how many rows there are and how a cell's text is made: an owner-data
// list, whose rows cost nothing until they are painted or asked for.
#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CStyledListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The GBK text of a cell of an owner-data list.
  using CellText = std::function<std::string(int row, int col)>;

  explicit CStyledListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int InsertColumn(int col, const std::string& headingGbk);
  std::string Heading(int col) const;
  void SetHeading(int col, const std::string& headingGbk);

  int InsertRow(int row, const std::string& firstCellGbk);
  bool SetCellText(int row, int col, const std::string& textGbk);
  std::string Text(int row, int col) const;
  bool SetRowData(int row, int64_t data);
  int64_t RowData(int row) const;
  bool RemoveRow(int row);
  // Every row gone; an owner-data list keeps its cell source with no rows.
  void RemoveAllRows();
  int RowCount() const { return m_ownerData ? m_ownerDataRows : static_cast<int>(m_rows.size()); }

  // Makes this an owner-data list with no rows; texts come from `source`.
  void SetCellSource(CellText source);
  bool IsOwnerData() const { return m_ownerData; }
  // The row count of an owner-data list. Rows added at the end are announced as inserted,
  // so the view keeps its place and selection while a list grows.
  void SetOwnerDataRowCount(int count);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Row {
    std::vector<std::string> cells;
    int64_t data = 0;
  };
  bool HasRow(int row) const { return row >= 0 && row < RowCount(); }

  std::vector<std::string> m_headings;
  std::vector<Row> m_rows;
  bool m_ownerData = false;
  int m_ownerDataRows = 0;
  CellText m_source;
};
