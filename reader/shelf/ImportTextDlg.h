#pragma once
// Dialog 193 "导入文本": pasted text goes raw into data\tmp.txt; OK when it was saved.
#include <QDialog>
#include <string>

class QPlainTextEdit;

class CImportTextDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CImportTextDlg(QWidget* parent = nullptr);
  int DoModal() { return exec(); }
  void OnOK();

  std::string m_appFolder;  // program folder, ending in '\'
  QPlainTextEdit* m_text = nullptr;  // 1077
};
