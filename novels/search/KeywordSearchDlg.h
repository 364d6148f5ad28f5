#pragma once
// "输入小说关键字，搜索小说" (dialog 1140): the keyword handed over from outside (a
// command line or key.txt text beginning "KEY:") becomes a web search of the main page.
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

class CKeywordSearchDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1140 };
  explicit CKeywordSearchDlg(QWidget* parent = nullptr);

  int DoModal();
  void OnButtonSearch();

  // The keyword shown for a command-line text: what follows "KEY:", else "明朝".
  static std::string KeywordFromCommandLine(const std::string& commandLine);

  // Where the search goes; the frame's navigation-bar search unless a test sets another.
  std::function<void(const std::string& keyword)> m_search;
  // The text handed over from outside; the frame sets it before the dialog is shown.
  std::string m_commandLine;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  QLineEdit* m_edit = nullptr;  // 1093
};
