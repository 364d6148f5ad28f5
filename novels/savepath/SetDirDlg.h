#pragma once
// "设置目录" (dialog 1136): the user changes the save folder. The caller sets m_strFolder
// before DoModal and reads it after IDOK.
#include <QDialog>
#include <string>

class QLineEdit;

class CSetDirDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1136 };
  explicit CSetDirDlg(QWidget* parent = nullptr);

  int DoModal();

  std::string m_strFolder;  // GBK

  void OnButtonBrowse();
  void OnButtonOk();
  void OnButtonCancel();
  // The folder picker: a drive path ending in '\', or "" when cancelled.
  std::string BrowseForFolder();

 private:
  void OnInitDialog();
  QLineEdit* m_edit = nullptr;  // 1013
};
