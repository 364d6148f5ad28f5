#pragma once
// Dialog 139 "加入书籍": copies a TXT file into book\ under a typed name, reformatted when
// the check box is on. The copy runs on a worker (AddBookThread) while the dialog stays
// modal; the worker reaches the dialog only through calls carried to the UI thread.
// Ends with 1 when a book was added.
#include "reader/shelf/AddBookJob.h"

#include <QDialog>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CAddBookDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAddBookDlg(QWidget* parent = nullptr);
  ~CAddBookDlg() override;

  int DoModal() { return exec(); }
  // A source given before the dialog runs is shown and cannot be changed.
  void SetSource(const std::string& path);

  void OnButtonAddOneFile();
  void OnButtonAddManyFiles();
  void OnButtonAddBook();
  bool IsWorking() const { return m_working.load(); }

  std::string m_appFolder;  // program folder, ending in '\'

  QLineEdit* m_source = nullptr;     // 1019
  QLineEdit* m_name = nullptr;       // 1018
  QCheckBox* m_reformat = nullptr;   // 1069
  QPushButton* m_add = nullptr;      // 1036
  QPushButton* m_quit = nullptr;     // 1074

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class View;
  // The worker: adds the book with its own copy of the inputs.
  void AddBookThread(CAddBookJob job);
  void OnWorkerDone(int result);
  void ShowPendingCaption();
  void JoinWorker();

  std::thread m_worker;
  std::atomic<bool> m_working{false};
  // The newest caption of the worker, shown by one queued call at a time.
  std::mutex m_captionLock;
  std::string m_pendingCaption;
  bool m_captionQueued = false;
};
