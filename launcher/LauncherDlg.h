#pragma once
// The splash of kadro.exe (dialog 102): a borderless 400 x 300 window with the picture,
// the status line 1000 and the progress bar 1001. Its worker UpdateThread runs the
// update pass and starts the main program, then closes the splash.
#include "platform/ui/QtControlRef.h"

#include <QDialog>
#include <QIcon>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QProgressBar;

class CLauncherDlg : public QDialog {
 public:
  explicit CLauncherDlg(QWidget* parent = nullptr);
  ~CLauncherDlg() override;

  // OnInitDialog, then the modal loop; ends when the worker has closed the splash.
  int DoModal();

  // Worker side (UpdateThread).
  int CheckAndStart();
  int UpdateFiles();
  int StartMainProgram();

  // The parameter text that reaches the main program: the shell passes it unquoted, so
  // the main program's first argument ends at the first blank.
  static std::string MainProgramParameter(const std::string& argument);
  // The pause between starting the main program and closing the splash (2,666 ms);
  // tests shorten it.
  static void SetCloseDelayForTests(int milliseconds);

  void OnSysCommand(int command);
  bool WorkerFinished() const { return m_workerDone; }

 protected:
  bool event(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void OnInitDialog();
  bool PreTranslateMessage(QEvent* e);
  void UpdateThread();
  void CloseFromWorker();

  QProgressBar* m_progress = nullptr;  // control 1001
  QLabel* m_status = nullptr;          // control 1000
  QIcon m_icon;                        // icon 128
  QLabel* m_picture = nullptr;         // bitmap 131
  std::unique_ptr<platform::CLabelRef> m_statusRef;
  std::unique_ptr<platform::CProgressBarRef> m_progressRef;
  std::thread m_thread;
  std::atomic<bool> m_workerDone{false};
};
