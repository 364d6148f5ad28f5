#pragma once
// Dialog 1144: downloads a forum-A thread, a paged or marked article, or a single file,
// chosen by the URL and the category (COldForumDownload) on a worker thread. Callers set
// m_strCategory, m_strName, m_strUrl and m_strFolder before DoModal. The dialog does not
// close while it downloads; its own destructor stops and joins the worker.
// Not a Q_OBJECT: no signals or slots of its own.
#include "novels/older/OldForumDownload.h"
#include "novels/olderui/DownloadDialogBase.h"

#include <atomic>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CForumDownloadDlg : public COlderDownloadDialog, private IOldForumView {
 public:
  enum { IDD = 1144 };
  explicit CForumDownloadDlg(QWidget* parent = nullptr);
  // Stops and joins the worker before the members it uses go.
  ~CForumDownloadDlg() override;

  int DoModal();

  std::string m_strCategory;
  std::string m_strName;
  std::string m_strUrl;
  std::string m_strFolder;  // ending in '\'

  // Handlers, public so that tests can drive them.
  bool OnInitDialog();
  void OnButtonStart();
  void OnButtonViewResult();
  bool Downloading() const { return m_bDownloading; }
  // The single-file transfer; the transfer dialog unless a test sets another.
  COldForumDownload::FileTransfer m_transfer;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void AddLog(const std::string& textGbk) override;
  void SetStatus(const std::string& textGbk) override;
  void FirstPageLoaded(const std::string& name) override;
  void OnDownloadEnded(const std::string& resultPath);
  void ShowBanner();
  bool TransferFile(const std::string& url, const std::string& path, const std::string& caption);

  QLabel* m_banner = nullptr;           // 1002
  QLineEdit* m_editFolder = nullptr;    // 1065
  QPushButton* m_btnStart = nullptr;    // 1107
  QPushButton* m_btnStop = nullptr;     // 1045
  QLabel* m_staticLine = nullptr;       // 1105
  QTreeWidget* m_log = nullptr;         // 1101
  QLineEdit* m_editStatus = nullptr;    // 1102

  std::atomic<bool> m_bDownloading{false};
  std::string m_strResultPath;
  int m_bannerTimer = 0;  // timer 1
};
