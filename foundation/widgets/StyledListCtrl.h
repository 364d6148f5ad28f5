#pragma once
// A report-view list whose rows are painted by one of several row painters, chosen by a
// style number the owner sets once (see CStyledRowLayout). The owner fills it with the
// list-control operations below; texts are GBK and kept byte for byte. An owner that holds
// its rows itself (millions of rows) uses COwnerDataListCtrl, which paints the same rows.
#include "foundation/widgets/StyledListModel.h"
#include "foundation/widgets/StyledRowLayout.h"

#include <QTableView>
#include <cstdint>
#include <string>
#include <vector>

class CStyledListCtrl : public QTableView {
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
  bool IsRowSelected(int row) const;
  // A number the owner keeps with a row (0 until set).
  bool SetItemData(int row, int64_t data);
  int64_t GetItemData(int row) const;
  std::string GetColumnHeading(int col) const { return m_model->Heading(col); }
  void SetColumnHeading(int col, const std::string& headingGbk) { m_model->SetHeading(col, headingGbk); }

  // Paints row `row` into the painter (the row rectangle in viewport coordinates).
  virtual void DrawItem(QPainter* painter, const QRect& rowRect, int row, bool selected) const;
  static int MeasureItem() { return kRowHeight; }

  int m_columnCount = 0;
  int m_rowStyle = 0;
  int m_linkFlag = 0;

 signals:
  // A click (double click) on a row, with the row and column hit.
  void RowClicked(int row, int column);
  void RowDoubleClicked(int row, int column);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CStyledListModel* m_model;
};

// Paints a row laid out by CStyledRowLayout between the viewport lines top and bottom, the
// columns `widths` wide and scrolled `hscroll` pixels to the left.
void PaintStyledRow(QPainter* painter, int top, int bottom, int hscroll, const std::vector<int>& widths,
                    const StyledRow& layout);

// The painters' 16x16 icons, drawn for the program (ids of res/StyledListIds.h).
QPixmap StyledListIcon(int bitmapId);
