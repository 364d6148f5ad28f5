#pragma once
// "网上书城 - 增加分类" (dialog 206): adds (mode 0), renames (1) or deletes (2) a category
// of the logged-in account and reports the result to the bookstore panel that opened it.
#include <QDialog>
#include <QPointer>
#include <string>

class CImageButton;
class CNetBookDlg;
class CNetBookTransferRunner;
class QLineEdit;

class CNetBookClassDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 206 };
  explicit CNetBookClassDlg(QWidget* parent = nullptr);
  ~CNetBookClassDlg() override;

  // OnInitDialog, then the modal loop; IDOK after a successful request.
  int DoModal();
  bool OnInitDialog();
  void OnButtonSave();
  void RequestAddClass();
  void RequestEditClass();
  void RequestDeleteClass();
  static std::string GetServiceUrl();

  int m_nMode = 0;                 // 0 add, 1 rename, 2 delete
  QPointer<CNetBookDlg> m_pOwner;  // the panel to report to
  std::string m_strRecord;         // the category record (modes 1 and 2), GBK
  std::string m_strUserId;
  CImageButton* m_btnSave = nullptr;    // 1036
  QLineEdit* m_editNewName = nullptr;   // 1068
  QLineEdit* m_editOldName = nullptr;   // 1067
  // Runs the request; null: the transfer dialog.
  CNetBookTransferRunner* m_pRunner = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The trimmed new name when its length is 2..50 bytes; else the message, the focus on
  // the new-name edit, and false.
  bool ReadNewName(std::string& name);
};
