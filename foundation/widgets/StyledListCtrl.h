#pragma once
// A report-view list whose rows are painted by one of several row painters, chosen by a
// style number the owner sets once (see CStyledRowLayout). The owner fills it with the
// list-control operations below; texts are GBK and kept byte for byte.
#include <QTreeWidget>
#include <string>

class CStyledListCtrl : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 18;

  explicit CStyledListCtrl(QWidget* parent = nullptr);

  int InsertColumn(int col, const std::string& headingGbk, int width);
  int GetColumnWidth(int col) const;
  void SetColumnWidth(int col, int width);
  // Inserts a row at `row` (or at the end when beyond) with the text of column 0;
  // answers its index.
  int InsertItem(int row, const std::string& textGbk);
  bool SetItemText(int row, int col, const std::string& textGbk);
  std::string GetItemText(int row, int col) const;
  int GetItemCount() const;
  bool DeleteItem(int row);
  void DeleteAllItems();
  void SetRowSelected(int row, bool selected);
  // The first selected row from the top, -1 when none.
  int GetSelectedRow() const;

  // Paints row `row` into the painter (the row rectangle in viewport coordinates).
  virtual void DrawItem(QPainter* painter, const QRect& rowRect, int row, bool selected) const;
  static int MeasureItem() { return kRowHeight; }

  int m_columnCount = 0;
  int m_rowStyle = 0;
  int m_linkFlag = 0;

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The painters' 16x16 icons, drawn for the program (ids of res/StyledListIds.h).
QPixmap StyledListIcon(int bitmapId);
