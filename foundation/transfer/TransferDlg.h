#pragma once
// The modal data-transfer dialog. The caller sets m_nMode, m_strCaption and what the
// mode needs (m_pUrl, m_pResult, m_strPostUrl, m_strExpectedMd5, m_strDestPath,
// m_pPictureMap), calls DoModal and afterwards reads the result string (and the
// m_nHttpStatus that came with it), m_nMode (100 after a zip whose file went into place)
// or m_strStatus ("stop" after a stop).
//
// The worker runs on copies of the inputs; its outcome comes back to the dialog on the
// UI thread, which stores it only while it is still open and not stopped, so the
// caller's strings are never written after DoModal has returned.
#include "foundation/transfer/TransferMode.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class CHttpGetClient;
class CHttpPostClient;
class CPictureNameMap;
class CTransferJob;
struct TransferOutcome;

class CTransferDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CTransferDlg(QWidget* parent = nullptr);
  ~CTransferDlg() override;

  // OnInitDialog, then the modal loop; returns when the worker is done or after a stop.
  int DoModal();

  std::string m_strStatus;  // "stop" after the stop button
  int m_nTick = 0;          // counter of the busy animation
  int m_nMode = 0;          // a TransferMode; 100 after a zip whose file went into place
  std::string m_strPostUrl;
  std::string m_strExpectedMd5;
  std::string m_strDestPath;  // a file (modes 2, 4, 5) or a folder ending in '\' (mode 6)
  const CPictureNameMap* m_pPictureMap = nullptr;  // the caller's (mode 6)
  const std::string* m_pUrl = nullptr;  // URL, form body (mode 1) or search word (mode 30)
  std::string* m_pResult = nullptr;     // reply text (modes 0, 1, 3); emptied by mode 30
  // HTTP status of the reply of a text GET (modes 0, 3), set with the reply text; 0 when
  // no reply came or the transfer was stopped. The text is handed over whatever the
  // status: a caller that needs the real document tests it.
  int m_nHttpStatus = 0;
  // A plain file download (mode 5) that brought the whole file; false after a failure or
  // a stop, whatever the target file holds.
  bool m_bFileDone = false;
  std::string m_strCaption;
  std::string m_strDots;
  std::shared_ptr<CHttpGetClient> m_pGetClient;   // shared with the worker
  std::shared_ptr<CHttpPostClient> m_pPostClient;  // shared with the worker

  // Handlers, public so that tests can drive them.
  bool OnInitDialog();
  void OnTimer(int nIDEvent);
  void OnButtonStop();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  // Enter and Escape key-downs are swallowed, for the dialog and each of its controls.
  bool PreTranslateMessage(QEvent* event);
  void OnTransferDone(const TransferOutcome& outcome);
  void SetDialogTitle(const std::string& titleGbk);
  void CloseDialog();

  QLabel* m_busyLine = nullptr;     // 1018
  QLabel* m_byteCounts = nullptr;   // 1019
  QLabel* m_textRead = nullptr;     // 1020
  QProgressBar* m_progress = nullptr;  // 1044
  QPushButton* m_stopButton = nullptr;  // 1045

  struct DialogLink {
    CTransferDlg* dialog = nullptr;  // UI thread only
  };
  std::shared_ptr<CTransferJob> m_job;
  std::shared_ptr<DialogLink> m_link;
  int m_timerId = 0;
  bool m_bOpen = false;  // between OnInitDialog and the close
};
