#pragma once
// The older shared-novel search panel (dialog 199): searches the service's web index and
// the P2P network for a keyword on a worker, lists both kinds of result and downloads a
// chosen file. Not a Q_OBJECT: no signals or slots of its own.
#include "novels/older/ShareSearch.h"

#include <QWidget>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class CP2PClient;
class IPanelHost;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

class CShareSearchDlg : public QWidget {
 public:
  enum { IDD = 199 };
  enum Timer { kFocusKeyword = 1, kOpenPendingInNewPage = 2, kNavigatePending = 3, kRepeatP2PSearch = 4 };

  // What a P2P exchange left for the panel.
  struct ReceiveResult {
    int stopped = 0, keepData = 0, done = 0, holeState = 0, searchState = 0;
    std::string received, searchResult;
  };
  using Receive = std::function<ReceiveResult(const std::string& mode, const std::string& argument,
                                              const std::string& captionGbk)>;

  CShareSearchDlg(IPanelHost* owner, CP2PClient& client, QWidget* parent = nullptr);
  ~CShareSearchDlg() override;

  void OnButtonSearch();
  void OnButtonResetFolder();
  void OnButtonOpenFolder();
  void OnWebClick(int row, int column);
  void OnWebDoubleClick(int row);
  void OnP2PClick(int row, int column);
  void OnTimer(int id);
  void WaitForWorker();

  // Steps, public so that tests can drive them.
  void DownloadWebRow(int row);
  void DownloadPeerFile(const std::string& peerRecord);
  void ShowPeerSummary(const std::string& peerRecord);

  std::string m_strKeyword;
  std::string m_strSaveFolder;  // ending in '\'
  std::string m_strPendingUrl;
  std::string m_strMode;  // "only_udp_search" repeats only the P2P search
  std::vector<CShareSearch::WebRow> m_webRows;  // of the last web search, in list order
  // The P2P exchange: the receive dialog unless a test sets another.
  Receive m_receive;

  QLineEdit* m_editKeyword = nullptr;   // 1110
  QLineEdit* m_editFolder = nullptr;    // 1065
  QTreeWidget* m_webList = nullptr;     // 1007
  QTreeWidget* m_p2pList = nullptr;     // 1008
  QPlainTextEdit* m_webStatus = nullptr;  // 1018
  QPlainTextEdit* m_p2pStatus = nullptr;  // 1089

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void RunSearches(const std::string& keyword);  // the worker
  void WebSearch(const std::string& keyword);
  void P2PSearch(const std::string& keyword);
  void AfterHoleFailure(const std::string& peerRecord);
  std::string FetchText(const std::string& url, const std::string& captionGbk);  // UI thread
  void StartTimerOnUi(int id);
  void Message(const std::string& textGbk);

  IPanelHost* m_owner;
  CP2PClient& m_client;
  std::string m_webCountText;
  std::thread m_worker;
  std::atomic<bool> m_bRunning{false};
  int m_timers[5] = {};
};
