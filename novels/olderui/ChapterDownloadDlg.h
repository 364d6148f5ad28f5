#pragma once
// "下载指定小说" (dialog 1143): a popup version of the novel download panel. The caller
// sets m_strName, m_strListUrl and m_strFolder before DoModal; the list loads on a worker,
// chapters download on a worker (one at a time: Start is disabled while one runs), and
// the dialog does not close while either works. Not a Q_OBJECT: no signals or slots of its
// own.
#include "novels/download/ChapterDownloader.h"
#include "novels/olderui/DownloadDialogBase.h"

#include <atomic>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CChapterDownloadDlg : public COlderDownloadDialog {
 public:
  enum { IDD = 1143 };
  explicit CChapterDownloadDlg(QWidget* parent = nullptr);
  // Stops and joins the worker before the members it uses go.
  ~CChapterDownloadDlg() override;

  int DoModal();

  std::string m_strName;
  std::string m_strListUrl;
  std::string m_strFolder;  // ending in '\'
  std::string m_strMode;

  bool OnInitDialog();
  void OnButtonStart();
  void OnButtonViewResult();
  // NM_CLICK on column 3 previews the chapter.
  void OnListClick(int row, int column);
  bool Loading() const { return m_bLoading; }
  bool Downloading() const { return m_bDownloading; }

  // The download mode ("down_all", "down_new", "" when the dialog was closed); the mode
  // dialog unless a test sets another.
  std::function<std::string()> m_chooseMode;
  int m_pauseMs = 300;

  QTreeWidget* m_list = nullptr;       // 1101
  QPushButton* m_btnStart = nullptr;   // 1100
  QPushButton* m_btnStop = nullptr;    // 1045
  QPushButton* m_btnView = nullptr;    // 1103

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadList();  // the worker
  void Download(DownloadJob job);  // the worker
  std::string ResultPath() const;

  QLineEdit* m_editFolder = nullptr;       // 1065
  QLabel* m_staticLine = nullptr;          // 1105
  QLineEdit* m_editStatus = nullptr;       // 1102

  std::atomic<bool> m_bLoading{false};
  std::atomic<bool> m_bDownloading{false};
};
