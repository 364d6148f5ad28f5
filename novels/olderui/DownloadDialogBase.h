#pragma once
// What the two older download dialogs share: one worker at a time with its stop flag and
// GET client, joined before a new one starts; the font, the buttons and the pair of
// save-mode check boxes (one file per page or chapter, or all in one file). Each dialog
// stops and joins its worker in its own destructor (StopWorker), while the members and
// overrides the worker uses still exist. Not a Q_OBJECT: no signals or slots of its own.
#include <QDialog>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

class CHttpGetClient;
class QCheckBox;
class QPushButton;

class COlderDownloadDialog : public QDialog {
 public:
  ~COlderDownloadDialog() override;

  // Raises the stop flag and the client's.
  void OnButtonStop();
  // Waits for the worker, handling what it sends meanwhile.
  void WaitForWorker();
  // Stop, then wait: what a derived dialog's destructor runs first.
  void StopWorker();

 protected:
  explicit COlderDownloadDialog(QWidget* parent);

  void StartWorker(std::function<void()> work);
  QPushButton* MakeButton(int id, const char* text, QRect rect);
  // Two check boxes that exclude each other; the first may be disabled, and then the
  // second alone decides.
  void MakeSaveModeChecks(int perItemId, const char* perItemText, QRect perItemRect, int oneFileId,
                          const char* oneFileText, QRect oneFileRect);
  // The dialog does not close while it works: the text of the first busy state that holds
  // is shown and the close is refused; otherwise the worker is joined and it closes.
  struct BusyState {
    bool busy;
    const char* textUtf8;
  };
  void CloseUnlessBusy(QCloseEvent* event, std::initializer_list<BusyState> states);
  // Escape and Enter do not close the dialog: its workers end only through Stop.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  std::shared_ptr<CHttpGetClient> m_client;
  std::atomic<int> m_bStop{0};
  QCheckBox* m_checkPerItem = nullptr;  // 1104
  QCheckBox* m_checkOneFile = nullptr;  // 1073

 private:
  std::thread m_worker;
  std::atomic<bool> m_bWorking{false};
};
