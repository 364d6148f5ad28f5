#pragma once
// Dialog 1146: asks for the first-page address of a forum thread. The caller reads
// m_strAddress after IDOK. Not a Q_OBJECT: no signals or slots of its own.
#include <QDialog>
#include <string>

class QLineEdit;

class CForumUrlDlg : public QDialog {
 public:
  enum { IDD = 1146 };
  explicit CForumUrlDlg(QWidget* parent = nullptr);

  int DoModal();
  void OnOK();

  std::string m_strAddress;  // GBK

 private:
  QLineEdit* m_edit = nullptr;  // 1004
};
