#pragma once
// "网上书城 - 增加文章" (dialog 205): adds (mode 0), changes (1) or deletes (2) an article
// of the logged-in account and reports the result to the bookstore panel that opened it
// (from its buttons, or for the reader's bookstore menu). The categories to choose from
// are copied from the panel's category list.
#include <QDialog>
#include <QPointer>
#include <string>

class CFieldListBox;
class CImageButton;
class CNetBookDlg;
class CNetBookTransferRunner;
class QLineEdit;
class QPlainTextEdit;

class CNetBookArticleDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 205 };
  explicit CNetBookArticleDlg(QWidget* parent = nullptr);
  ~CNetBookArticleDlg() override;

  // OnInitDialog, then the modal loop; IDOK after a successful request.
  int DoModal();
  bool OnInitDialog();
  void CopyClassList();
  // Selects the first row whose record holds at least three fields and field 1 == id.
  void SelectClassById(const std::string& classId);
  void OnButtonSave();
  void RequestAddArticle();
  void RequestEditArticle();
  void RequestDeleteArticle();
  static std::string GetServiceUrl();

  std::string m_strRecord;      // the article record (modes 1 and 2), GBK
  std::string m_strSourceUrl;   // the source URL to show (modes 1 and 2)
  std::string m_strContent;     // the article body to show (modes 1 and 2)
  std::string m_strArticleId;   // field 0 of the record, set by OnInitDialog
  int m_nMode = 0;              // 0 add, 1 change, 2 delete
  QPointer<CNetBookDlg> m_pOwner;
  std::string m_strUnused;
  QPointer<CFieldListBox> m_pClassList;  // the panel's category list
  CImageButton* m_btnSave = nullptr;     // 1036
  CFieldListBox* m_listClass = nullptr;  // 1033
  QLineEdit* m_editUrl = nullptr;        // 1004
  QLineEdit* m_editTitle = nullptr;      // 1038
  QPlainTextEdit* m_editContent = nullptr;  // 1027
  // Runs the request; null: the transfer dialog.
  CNetBookTransferRunner* m_pRunner = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Fields {
    std::string title, url, content, classUserId, classId;
  };
  // The three edits as typed and the chosen category's fields 0 and 1; false (with
  // "数据出错") when no category is chosen.
  bool ReadFields(Fields& fields);
};
