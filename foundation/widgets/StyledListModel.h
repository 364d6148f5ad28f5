/*
 * Declares the model behind CStyledListCtrl: its column count is the number of headings, and each
 * row carries a ragged list of cells plus one int64 value. The capitalised methods are the
 * operations the control calls, and the lower-case overrides are what Qt views query.
 */
#pragma once
// The rows of a CStyledListCtrl: every cell once, as GBK bytes, with one number of item
// data per row.
#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <vector>

class CStyledListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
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
  void RemoveAllRows();
  int RowCount() const { return static_cast<int>(m_rows.size()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // cells may be shorter than the heading count; a missing cell reads as "".
  struct Row {
    std::vector<std::string> cells;
    int64_t data = 0;
  };
  // Valid indexes run from 0 to RowCount()-1; the per-row accessors reject anything else with
  // this.
  bool HasRow(int row) const { return row >= 0 && row < RowCount(); }

  std::vector<std::string> m_headings;
  std::vector<Row> m_rows;
};
