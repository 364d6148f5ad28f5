#pragma once
// "查看文章简要说明" (dialog 1138): shows a received summary text. The caller sets m_strText.
// Not a Q_OBJECT: no signals or slots of its own.
#include <QDialog>
#include <string>

class QPlainTextEdit;

class CArticleSummaryDlg : public QDialog {
 public:
  enum { IDD = 1138 };
  explicit CArticleSummaryDlg(QWidget* parent = nullptr);

  int DoModal();
  bool OnInitDialog();

  std::string m_strText;  // GBK

 private:
  QPlainTextEdit* m_edit = nullptr;  // 1090
};
