#pragma once
// A report-view list whose owner holds the rows: the owner says how many rows there are
// and how a cell's text is made, and only the rows on screen are ever made. The list keeps
// nothing per row (one row can be selected, the scroll bar counts rows), so a list of
// millions of rows grows at no cost that grows with it. Rows are painted as a
// CStyledListCtrl paints them, by the same style numbers; texts are GBK.
#include <QAbstractScrollArea>
#include <functional>
#include <string>
#include <vector>

class QHeaderView;
class QStandardItemModel;

class COwnerDataListCtrl : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // The GBK text of a cell.
  using CellText = std::function<std::string(int row, int col)>;
  static constexpr int kRowHeight = 18;

  explicit COwnerDataListCtrl(QWidget* parent = nullptr);

  int InsertColumn(int col, const std::string& headingGbk, int width);
  int GetColumnWidth(int col) const;
  void SetColumnWidth(int col, int width);

  void SetCellSource(CellText source);
  // The row count. The view keeps its place and selection while the list grows.
  void SetItemCountEx(int count);
  int GetItemCount() const { return m_count; }
  std::string GetItemText(int row, int col) const;
  void DeleteAllItems() { SetItemCountEx(0); }

  void SetRowSelected(int row, bool selected);
  bool IsRowSelected(int row) const { return row >= 0 && row == m_selected; }
  // The selected row, -1 when none.
  int GetSelectedRow() const { return m_selected; }
  // Scrolls the least that shows the whole row.
  void EnsureVisible(int row);
  int TopIndex() const;
  // The row at a point of the viewport, -1 below the last row.
  int RowAt(int y) const;

  int m_columnCount = 0;
  int m_rowStyle = 0;
  int m_linkFlag = 0;

 signals:
  // A click (double click) on a row, with the row and column hit.
  void RowClicked(int row, int column);
  void RowDoubleClicked(int row, int column);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int VisibleRows() const;
  int ColumnAt(int x) const;
  std::vector<int> ColumnWidths() const;
  void UpdateScrollBars();
  void PlaceHeader();

  QStandardItemModel* m_headings;
  QHeaderView* m_header;
  CellText m_source;
  int m_count = 0;
  int m_selected = -1;
  int m_pressedRow = -1;
};
