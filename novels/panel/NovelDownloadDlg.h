#pragma once
// The novel download panel (dialog 1148) of a browser page.
//
// For the page (CBrowserPageDlg::OpenNovelDownload):
//   m_downloadPanel = new CNovelDownloadDlg(page);   // once per page; the page owns it
//   m_downloadPanel->m_pPage = page;                 // before every record
//   m_downloadPanel->LoadChapterList(record, ReadSavePath());
//   browser->Navigate(m_downloadPanel->GetCompanionUrl());
// and CNovelDownloadDlg::GetPageWidth() for the strip left to the browser, GetPageTitle()
// for the tab caption, CanClose(ask) before the page closes, and `delete panel` when the
// page goes: the destructor stops the worker and waits for it, handling what the worker
// sends meanwhile, so the panel's memory never goes while its worker runs.
//
// The panel runs at most one worker at a time, ChapterListThread or DownloadThread, a
// std::thread it owns. Workers reach the controls only through calls sent to the UI
// thread (platform::SendToUi) and share with it only the integer flags below.
#include "foundation/net/HttpGetClient.h"
#include "novels/sites/ChapterRow.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class CTextControl;
}
class IPanelHost;
class CImageButton;
class CStyledListCtrl;
class QLabel;
class QLineEdit;
class QRadioButton;

class CNovelDownloadDlg : public QWidget {
  Q_OBJECT
 public:
  enum { IDD = 1148 };

  explicit CNovelDownloadDlg(QWidget* parent = nullptr);
  ~CNovelDownloadDlg() override;

  // Takes a novel record (TAB-separated: name, list URL, -, extra text) and the save
  // folder, stops any running worker and starts loading the chapter list. Returns 0.
  int LoadChapterList(const std::string& record, const std::string& saveFolder);

  // Width of the strip the page leaves to its browser ([KADRON_WIDTH_V3] of
  // data\main.htm; 0 when missing or not a number, 10 when negative).
  static int GetPageWidth();
  std::string GetPageTitle() const;
  std::string GetCompanionUrl() const;
  // 1 may close, 0 refused (while parsing, which it also stops, or downloading).
  int CanClose(int ask);

  int GetChapterCount() const;
  // Fetches one row's chapter through the transfer dialog: the preview text, or "".
  std::string GetChapterText(int row);
  void ShowChapterPreview(const std::string& title, const std::string& url);

  // Button handlers, public so that the tests drive them as the user does.
  void OnButtonStartDownload();
  // The start without the mode dialog: mode "down_all", "down_new" or "down_select"
  // (from row selectRow on).
  void StartDownload(const std::string& mode, int selectRow = -1);
  void OnButtonStopDownload();
  void OnButtonViewResult();
  void OnButtonBrowsePage();
  void OnButtonResetSaveDir();
  void OnButtonOpenFolder();
  void OnClickChapterList(int row, int column);
  // A forum list builder hands over the thread's name (UI thread).
  void OnThreadName(const std::string& name);
  // forum hook: the text kept of a forum thread's page (NovelDownloadForum.cpp).
  static std::string ExtractForumPageA(const std::string& page);
  static std::string ExtractForumPageB(const std::string& page);

  // Waits for the running worker, if any, while handling what it sends (tests, shutdown).
  void WaitForWorker();
  bool IsWorkerRunning() const;

  IPanelHost* m_pPage = nullptr;  // the page, set by it before every record

  // State shared with the worker.
  std::atomic<int> m_bParsing{0};
  std::atomic<int> m_bDownloading{0};
  bool m_bClosing = false;  // the destructor runs: no more message boxes
  std::atomic<int> m_bStop{0};

  std::string m_strMode;
  std::string m_strRecord;
  std::string m_strSaveFolder;
  std::string m_strName;
  std::string m_strListUrl;
  std::string m_strField4;
  std::string m_strPage;  // forum hook: the converted list page, the list worker's own
  CHttpGetClient m_chapterClient;
  CHttpGetClient m_listClient;

  // Pause after each chapter; tests and benchmarks set 0.
  int m_pauseMs = 300;
  // How long the UI thread waits for a book page of site F2 before it gives up.
  int m_bookPageTimeoutMs = 15000;

  // Controls (object names are their ids).
  CStyledListCtrl* m_list = nullptr;           // 1101
  QRadioButton* m_filePerChapter = nullptr;    // 1104
  QRadioButton* m_oneFile = nullptr;           // 1073
  CImageButton* m_start = nullptr;             // 1100
  CImageButton* m_stop = nullptr;              // 1045
  CImageButton* m_viewResult = nullptr;        // 1103
  CImageButton* m_browsePage = nullptr;        // 1106
  CImageButton* m_resetSaveDir = nullptr;      // 1085
  CImageButton* m_openFolder = nullptr;        // 1086
  QLineEdit* m_saveFolderEdit = nullptr;       // 1065
  QLabel* m_listStatus = nullptr;              // 1105
  QLineEdit* m_downloadStatus = nullptr;       // 1102

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  void LayoutControls();
  void StopWorker();
  void StartWorker(void (CNovelDownloadDlg::*body)());
  void ChapterListThread();
  void ParseChapterListPage(const std::string& page);
  void DownloadThread();
  bool IsForumUrl() const;
  // forum hook: the list builders of forum threads, run by the dispatch on the worker.
  void LoadForumThreadA();
  void LoadForumThreadB();
  void LoadForumThread(bool forumB);
  std::string AskSaveDir();
  void ShowSaveFolder();

  // The list's rows as the download reads them, and back.
  std::vector<ChapterRow> ReadRows() const;
  void ShowRows(const std::vector<ChapterRow>& rows);
  void SetMark(int row, const std::string& mark);
  void ClearChapterMarks();
  void MarkDownloadedChapters();
  void MarkChaptersBefore(int count);

  bool m_bLaidOut = false;
  std::unique_ptr<platform::CTextControl> m_statusRef;  // 1105 for the GET clients' progress
  std::unique_ptr<std::thread> m_pWorker;
  std::atomic<bool> m_workerEnded{true};
  struct DownloadInputs;
  std::unique_ptr<DownloadInputs> m_downloadInputs;  // copies for the next download worker
};
