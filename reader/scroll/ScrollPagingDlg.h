#pragma once
// The page size dialog of scroll reading (dialog 209, "滚动显示文章-分页参数设置"): shows
// the book's title and size and asks for the size of one page file in KB.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class CScrollPagingDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 209 };
  explicit CScrollPagingDlg(QWidget* parent = nullptr);
  ~CScrollPagingDlg() override;

  // Fills the book information from m_title and m_sizeBytes and proposes 100 KB. Run by
  // the opener after setting both (exec() runs it too).
  bool OnInitDialog();
  // Takes the page size; outside 10..1024 KB it says so and the dialog stays open.
  void OnOK();
  int exec() override;

  std::string m_title;    // GBK, set by the opener
  int m_sizeBytes = 0;    // set by the opener
  int m_pageSizeKb = 0;   // the result
  QLabel* m_info = nullptr;          // 1047
  QLineEdit* m_editSize = nullptr;   // 1048
  QPushButton* m_btnStart = nullptr; // 1 "开始滚动阅读"
};
