#pragma once
// One exchange of the P2P search protocol, run by the receive dialog on its worker thread:
// a keyword search at the search server ("SearchBook"), or the fetch of a file or of its
// summary from a peer ("GetBook"), after punching a hole through both clients' address
// translators. Every wait polls; what the dialog shows goes through IP2PExchangeView.
//
// Three threads meet here: the worker (Run), the UI thread (Stop, StopAndKeep, the results
// after the worker has ended) and the client's reader of datagrams (the On... calls, made
// while the exchange is the client's receive target). Flags are atomic; the texts and the
// peer's address are held under a lock.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

class CP2PClient;

// What the exchange shows; called on the worker thread, so the dialog hands each call to
// the UI thread.
class IP2PExchangeView {
 public:
  virtual ~IP2PExchangeView() = default;
  virtual void SetPhase(const std::string& textGbk) = 0;     // static 1019
  virtual void SetWaitLine(const std::string& textGbk) = 0;  // static 1018
  virtual void EnableKeepButton() = 0;                       // button 1036
  virtual void ShowMessage(const std::string& textGbk) = 0;  // returns when it is closed
};

class CP2PExchange {
 public:
  static constexpr int kPollsPerCycle = 50;
  static constexpr int kSearchCycles = 5;
  static constexpr int kHoleCycles = 3;
  static constexpr int kBookTimeouts = 3;
  static constexpr int kMinBuffer = 800;
  static constexpr int kMaxBuffer = 30720;
  // A peer can make the client hold no more than this: a longer file is refused whole.
  static constexpr long long kMaxReceived = 16 * 1024 * 1024;
  static constexpr size_t kMaxSearchResult = 1024 * 1024;

  CP2PExchange(CP2PClient& client, IP2PExchangeView& view);
  ~CP2PExchange();
  CP2PExchange(const CP2PExchange&) = delete;
  CP2PExchange& operator=(const CP2PExchange&) = delete;

  // The whole exchange of the mode.
  void RunTransfer();

  // UI thread.
  void Stop() { m_bStop = 1; }
  // Keeps what was received and stops; false (only stops) when nothing was received yet.
  bool StopAndKeep();

  // The reader of datagrams.
  void OnSearchAnswer(const std::string& text);
  void OnHoleAnswer(const std::string& fromIp, int fromPort);
  void OnBookData(const std::string& fromIp, int fromPort, long long offset, long long total,
                  const std::string& bytes);

  // Buffer sizes of data\main.htm: the key's decimal value, or the default outside
  // 800..30720.
  static int ReadBufferSize(const std::string& key, int defaultSize);
  // "超时检查:N%" (twice the polls), " 数据传送中,请等待" and 1 to 6 dots.
  static std::string WaitLine(int polls, int ticks);

  // Set before Run.
  std::string m_strMode;      // "SearchBook" or "GetBook"
  std::string m_strArgument;  // the keywords, or a peer record
  int m_pollMs = 200;         // one poll; the short sleeps are half of it

  // Results, read after the worker has ended.
  std::atomic<int> m_bStop{0};
  std::atomic<int> m_bKeepData{0};
  std::atomic<int> m_bDone{0};
  std::atomic<int> m_nHoleState{0};    // 0 waiting, 1 open, 2 failed
  std::atomic<int> m_nSearchState{0};  // 0 waiting, 1 answered, 2 failed
  std::string Received() const;
  std::string SearchResult() const;

  // Worker state, kept for tests.
  int m_nSearchBufferSize = 0;
  int m_nBookBufferSize = 0;
  int m_nErrors = 0;
  int m_nPolls = 0;
  int m_nTicks = 0;
  std::string m_strName;
  std::string m_strRequest;

 private:
  void SearchBook();
  void SearchServer(const std::string& keywords);
  void GetBook();
  void PunchHole();
  void RequestBook(std::string name);
  struct WaitTraces {
    std::string answered, failed, retry;
  };
  // Polls until the state is 1 (answered), the stop flag rises, or `cycles` cycles of
  // polls have passed (the state becomes 2); resend starts every further cycle.
  void WaitForAnswer(std::atomic<int>& state, int cycles, const WaitTraces& traces,
                     const std::function<void()>& resend);
  void SendHoleDatagrams();
  void SendBookRequest();
  void Sleep(int ms) const;
  void Poll();  // counts a poll and a tick, sleeps one poll
  void ShowWaitProgress();
  void Trace(const std::string& text);
  int HalveBuffer(int size) const { return size / 2 < kMinBuffer ? kMinBuffer : size / 2; }

  CP2PClient& m_client;
  IP2PExchangeView& m_view;

  mutable std::mutex m_lock;  // the texts below
  std::string m_strReceived;
  std::string m_strSearchResult;
  std::string m_strPeerIp;
  int m_nPeerPort = 0;
};
