#pragma once
// Dialog 1149: a list of novel categories whose rows run a keyword search in a new page.
// Column 1 holds a row's search text, column 2 a second text. Not a Q_OBJECT: no signals
// or slots of its own.
#include <QWidget>
#include <string>

class QTreeWidget;

class CCategoryPageDlg : public QWidget {
 public:
  enum { IDD = 1149 };
  explicit CCategoryPageDlg(QWidget* parent = nullptr);

  // [KADRON_WIDTH_V3] of data\main.htm, as the download panel reads it.
  static int GetPageWidth();
  std::string GetPageTitle() const;
  // A new current page that searches the row's column-1 text.
  void OpenCategorySearch(int row);
  // NM_CLICK: column 2 opens the search; NM_DBLCLK: any column.
  void OnListClick(int row, int column);
  void OnListDoubleClick(int row);

  std::string m_strCategory;  // GBK
  QTreeWidget* m_list = nullptr;  // 1009

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
