#pragma once
// "网上书城 - 账号注册" (dialog 204): registers an account with the bookstore service. The
// panel runs it modally and, on IDOK, takes m_strAccount, the name the service returned.
#include <QDialog>
#include <string>

class QLineEdit;
class CNetBookTransferRunner;

class CNetBookRegisterDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 204 };
  explicit CNetBookRegisterDlg(QWidget* parent = nullptr);
  ~CNetBookRegisterDlg() override;

  // IDOK after a registration, IDCANCEL when closed.
  int DoModal();

  // Checks the four fields, sends the registration and closes with IDOK on success; a
  // failure shows its message and leaves the dialog open.
  void OnButtonRegister();

  std::string m_strAccount;  // GBK, set on success
  // Runs the request; null: the transfer dialog.
  CNetBookTransferRunner* m_pRunner = nullptr;

  QLineEdit* m_editNickname = nullptr;  // 1031
  QLineEdit* m_editConfirm = nullptr;   // 1028
  QLineEdit* m_editPassword = nullptr;  // 1026
  QLineEdit* m_editAccount = nullptr;   // 1030

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Enter and Escape do nothing here: only the buttons act.
  static bool PreTranslateMessage(QEvent* event);
};
