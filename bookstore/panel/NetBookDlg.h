#pragma once
// The online bookstore panel (dialog 203) on the left of a bookstore page: login with a
// remembered account, registration, the categories of the account (the public ones before
// any login) and the articles of the selected category, the buttons that open the
// category and article dialogs, and the two ways of opening an article ("本机打开" in
// the reader, "网络浏览" on the service's read page).
//
// For the page (CBrowserPageDlg::ShowBookstore):
//   m_netBook = new CNetBookDlg(page);   // once per page; the page owns it
//   m_netBook->m_pPage = page;           // the page's IPanelHost
//   ... m_netBook->m_nBrowserWidth for the strip left to the browser; `delete` with the page
//     (the destructor saves the remembered account).
//
// Every request runs modally through the transfer dialog (m_pRunner in tests). The panel
// may go while one runs (its page closed meanwhile): every handler checks after each
// modal step that the panel still exists before it touches a member again.
#include "bookstore/protocol/NetBookArticleCache.h"
#include "bookstore/stores/NetBookArticleList.h"
#include "bookstore/stores/NetBookClassList.h"

#include <QWidget>

#include <string>
#include <vector>

class CFieldListBox;
class CImageButton;
class CNetBookArticleLoader;
class CNetBookTransferRunner;
class CStyledListCtrl;
class IFrameHost;
class IPanelHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CNetBookDlg : public QWidget {
  Q_OBJECT
 public:
  enum { IDD = 203 };
  static constexpr const char* kConfigFile = "data\\netbook\\config.ini";

  explicit CNetBookDlg(QWidget* parent = nullptr);
  ~CNetBookDlg() override;

  // Saves the remembered account; the page then frees the panel (the destructor runs it
  // when the page did not).
  bool DestroyWindow();

  // Reports of the category and article dialogs after a successful request.
  int AddClass(const std::string& record);
  int UpdateSelectedClass(const std::string& record);
  int RemoveSelectedClass();
  int AddArticle(const std::string& record);
  int UpdateArticle(const std::string& oldRecord, const std::string& newRecord);
  int RemoveArticle(const std::string& record);

  // The reader's 修改本文 (mode 1) and 删除本文 (mode 2) on the article it shows: the
  // article dialog with the article's source URL and body, after the panel's own checks
  // (logged in; a packed article cannot be changed). 0 when the dialog ran.
  int OpenArticleDlgForReader(int mode, const std::string& record, const std::string& text);

  // The protocol's operations as the panel runs them (messages shown here).
  static std::string GetServiceUrl();
  int LoadArticleText(const std::string& contentRef, std::string& text);
  int FetchArticleText(const std::string& contentUrl, std::string& text);
  static std::string GetArticleBody(const std::string& text);
  static std::string GetArticleSourceUrl(const std::string& text);

  // Handlers, public so that the tests drive them as the user does.
  void OnButtonRegister();
  void OnButtonRemember();
  void OnButtonLogin();
  void OnClickArticleList(int row, int column);
  void OnButtonAddArticle();
  void OnButtonAddClass();
  void OnButtonEditClass();
  void OnButtonDeleteClass();
  void OnSelchangeClassList();
  void OnButtonEditArticle();
  void OnButtonDeleteArticle();
  void LoadPublicData();
  void OnTimer(int timerId);

  void OpenArticleLocal(int row);
  void ReadArticleOnline(int row);
  int LoadConfig();
  int SaveConfig();
  void LayoutControls();
  void SetClasses(const std::vector<std::string>& lines);
  void SetArticles(const std::vector<std::string>& lines);
  void FillClassListBox();
  void FillArticleList();

  int m_nBrowserWidth = 300;
  std::string m_strUserId;
  CNetBookClassList m_classes;
  CNetBookArticleList m_articles;
  int m_bReady = 0;

  CImageButton* m_btnRegister = nullptr;       // 1027
  CImageButton* m_btnLogin = nullptr;          // 1026
  CImageButton* m_btnEditClass = nullptr;      // 1115
  CImageButton* m_btnDeleteClass = nullptr;    // 1114
  CImageButton* m_btnAddClass = nullptr;       // 1113
  CImageButton* m_btnEditArticle = nullptr;    // 1118
  CImageButton* m_btnDeleteArticle = nullptr;  // 1117
  CImageButton* m_btnAddArticle = nullptr;     // 1116
  QLineEdit* m_editStatus = nullptr;           // 1018
  CStyledListCtrl* m_listArticle = nullptr;    // 1034
  CFieldListBox* m_listClass = nullptr;        // 1033
  QLineEdit* m_editLoginState = nullptr;       // 1032
  QLineEdit* m_editPassword = nullptr;         // 1112
  QCheckBox* m_checkRemember = nullptr;        // 1031
  QLineEdit* m_editAccount = nullptr;          // 1030

  IPanelHost* m_pPage = nullptr;  // the page that holds the panel
  // Runs the requests; null: the transfer dialog (tests set their own).
  CNetBookTransferRunner* m_pRunner = nullptr;
  CNetBookArticleCache m_cache;

  // Milliseconds from creation to the first public data (timer 1).
  static constexpr int kStartTimerMs = 300;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void OnInitDialog();
  void ApplyColours();
  IFrameHost* Frame() const;
  bool CheckLoggedIn();
  // The record of an article row (column 3); "" without one.
  std::string ArticleRecordAt(int row) const;
  // The checks of the class buttons 修改 / 删除 and then the class dialog in `mode` on the
  // selected class.
  void EditSelectedClass(int mode);
  // The checks of 编辑文章 / 删除文章 and then the article dialog in `mode`.
  void EditSelectedArticle(int mode);
  // The article dialog in `mode` (0 add, 1 change, 2 delete).
  void RunArticleDlg(int mode, const std::string& record, const std::string& sourceUrl,
                     const std::string& content);
  void RunClassDlg(int mode, const std::string& record);
  // A load of the article loader through the panel's runner; its message shown here.
  int RunLoader(int (CNetBookArticleLoader::*load)(const std::string&, std::string&, std::string&),
                const std::string& reference, std::string& text);
  void SetStatus(const std::string& textGbk);
  void SetLoginState(const std::string& textGbk);
  void Message(const std::string& textGbk);

  QGroupBox* m_groupAccount = nullptr;  // 1039
  QGroupBox* m_groupClass = nullptr;    // 1040
  QGroupBox* m_groupArticle = nullptr;  // 1041
  QLabel* m_labelAccount = nullptr;     // 1076
  QLabel* m_labelPassword = nullptr;    // 1077
  QPushButton* m_btnPublicData = nullptr;  // 1028, never shown
  int m_timerId = 0;
  bool m_bDestroyed = false;
};
