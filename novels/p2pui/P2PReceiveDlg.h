#pragma once
// "数据接收中(P2P)...." (dialog 1137): runs one exchange of the P2P search protocol on a
// worker thread and shows its progress. The caller sets m_strCaption, m_strMode and
// m_strArgument, runs DoModal and afterwards reads the results of m_exchange.
//
// The dialog closes only after its worker has ended: the worker's last act asks the UI
// thread for timer 2, whose tick joins the worker and ends the dialog. Stop, the close box
// of the window manager and destruction only raise the stop flag.
#include "novels/p2p/P2PExchange.h"

#include <QDialog>
#include <atomic>
#include <string>
#include <thread>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// Not a Q_OBJECT: it declares no signals or slots of its own, and a class without moc code
// is linked only into programs that use it.
class CP2PReceiveDlg;

// The dialog's worker: runs the exchange, then asks the UI thread to close the dialog. 1.
int P2PReceiveThread(CP2PReceiveDlg* dialog);

class CP2PReceiveDlg : public QDialog, private IP2PExchangeView {
  friend int P2PReceiveThread(CP2PReceiveDlg* dialog);

 public:
  enum { IDD = 1137 };
  // The client whose socket the exchange speaks through (g_p2pClient in the program).
  explicit CP2PReceiveDlg(CP2PClient& client, QWidget* parent = nullptr);
  ~CP2PReceiveDlg() override;

  int DoModal();

  std::string m_strCaption;   // GBK
  std::string m_strMode;      // "SearchBook" or "GetBook"
  std::string m_strArgument;  // keywords or a peer record

  // The exchange and its results (m_bStop, m_bKeepData, m_bDone, m_nHoleState,
  // m_nSearchState, Received(), SearchResult()).
  CP2PExchange m_exchange;

  // Handlers, public so that tests can drive them.
  bool OnInitDialog();
  void OnButtonStop();
  void OnButtonStopAndSave();
  void OnSelchangeList();
  void OnTimer(int nIDEvent);
  bool WorkerRunning() const { return m_bWorkerRunning; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void SetPhase(const std::string& textGbk) override;
  void SetWaitLine(const std::string& textGbk) override;
  void EnableKeepButton() override;
  void ShowMessage(const std::string& textGbk) override;
  void OnWorkerEnded();
  void JoinWorker();

  QPushButton* m_btnStopKeep = nullptr;  // 1036
  QLabel* m_staticPhase = nullptr;       // 1019
  QProgressBar* m_progress = nullptr;    // 1044
  QListWidget* m_listLines = nullptr;    // 1007
  QLabel* m_staticWait = nullptr;        // 1018
  QLineEdit* m_editLine = nullptr;       // 1090

  std::thread m_pThread;
  std::atomic<bool> m_bWorkerRunning{false};
  int m_closeTimer = 0;  // timer 2
  CP2PClient& m_client;
};
