#pragma once
// Dialog 189 "小说更名": renames a book of the shelf; OK when renamed.
#include <QDialog>
#include <string>

class QLineEdit;

class CRenameBookDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CRenameBookDlg(const std::string& name, QWidget* parent = nullptr);
  int DoModal() { return exec(); }
  void OnButtonOK();

  std::string m_appFolder;  // program folder, ending in '\'
  QLineEdit* m_oldName = nullptr;  // 1067, read-only
  QLineEdit* m_newName = nullptr;  // 1068
};
