/*
 * Runs one P2P transfer for the receive dialog; RunTransfer picks SearchBook or GetBook by
 * m_strMode. Each of these registers the exchange as the client's receive target, sends its
 * request and polls until one of three things happens: the reader's callbacks change the shared
 * state, the stop flag is set, or the retries run out. It then unregisters the exchange. The texts
 * and the peer's address are shared with the reader under m_lock, while the search and hole states
 * are atomics. Progress and errors go to the view.
 */
#include "novels/p2p/P2PExchange.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "platform/GbkText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The program's own readme, answered without asking the peer.
const std::string& ReadmeNameGbk() { return GBK("C:\\Novarel小说下载器说明.txt"); }

}  // namespace

CP2PExchange::CP2PExchange(CP2PClient& client, IP2PExchangeView& view) : m_client(client), m_view(view) {}

// Clears the client's pointer only when it still names this exchange, and does so under the
// client's lock, so a reply already being handed over finishes first.
CP2PExchange::~CP2PExchange() {
  // Never leave the reader a pointer to a dead exchange.
  m_client.WithReceiveTarget([this](CP2PExchange& target) {
    if (&target == this) m_client.m_pReceiveDlg = nullptr;
  });
}

int CP2PExchange::ReadBufferSize(const std::string& key, int defaultSize) {
  const std::string value = ReadMainConfigValue(key);
  // A value that is missing, non-numeric or outside kMinBuffer..kMaxBuffer gives the default.
  const long long size = std::atoll(value.c_str());
  return size < kMinBuffer || size > kMaxBuffer ? defaultSize : static_cast<int>(size);
}

std::string CP2PExchange::WaitLine(int polls, int ticks) {
  char percent[64];
  // Each poll counts as 2 percent, so 25 polls show "50%". The dots cycle from 1 to 6 with the
  // ticks, so tick 7 shows two.
  std::snprintf(percent, sizeof percent, GBK("超时检查:%d%%").c_str(), polls * 2);
  const int dots = (ticks < 0 ? 0 : ticks % 6) + 1;
  return percent + GBK(" 数据传送中,请等待") + std::string(static_cast<size_t>(dots), '.');
}

std::string CP2PExchange::Received() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_strReceived;
}

std::string CP2PExchange::SearchResult() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_strSearchResult;
}

bool CP2PExchange::StopAndKeep() {
  bool kept;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    kept = !m_strReceived.empty();
  }
  if (kept) m_bKeepData = 1;
  m_bStop = 1;
  return kept;
}

void CP2PExchange::OnSearchAnswer(const std::string& text) {
  // Only the first answer to a search counts. Once WaitForAnswer has marked the search failed (2),
  // late answers are ignored too.
  if (m_nSearchState != 0) return;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strSearchResult = text.substr(0, kMaxSearchResult);
  }
  m_nSearchState = 1;
}

void CP2PExchange::OnHoleAnswer(const std::string& fromIp, int fromPort) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_strPeerIp.empty() || fromIp != m_strPeerIp || fromPort != m_nPeerPort) return;
  }
  int waiting = 0;
  // This moves the state from 0 to 1 only, so an answer arriving after the wait has marked failure
  // (2) does not revive the hole.
  m_nHoleState.compare_exchange_strong(waiting, 1);
}

void CP2PExchange::OnBookData(const std::string& fromIp, int fromPort, long long offset, long long total,
                              const std::string& bytes) {
  if (m_bDone || total > kMaxReceived) return;
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_strPeerIp.empty() || fromIp != m_strPeerIp || fromPort != m_nPeerPort) return;
  // Pieces come in order; a repeated or early one is dropped and comes again on a re-send.
  if (offset != static_cast<long long>(m_strReceived.size()) || offset > total) return;
  // At most total - offset bytes are appended. With total 100, 96 bytes held and an 8-byte piece
  // at offset 96, four bytes are kept and the transfer is done.
  m_strReceived.append(bytes, 0, static_cast<size_t>(total - offset));
  if (static_cast<long long>(m_strReceived.size()) == total) m_bDone = 1;
}

void CP2PExchange::RunTransfer() {
  // The stop flag is not cleared here: a stop asked before the worker got going counts.
  if (m_strMode == "SearchBook")
    SearchBook();
  else if (m_strMode == "GetBook")
    GetBook();
}

void CP2PExchange::Sleep(int ms) const {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CP2PExchange::Poll() {
  ++m_nPolls;
  ++m_nTicks;
  Sleep(m_pollMs);
}

void CP2PExchange::ShowWaitProgress() { m_view.SetWaitLine(WaitLine(m_nPolls, m_nTicks)); }

void CP2PExchange::Trace(const std::string& text) { m_client.Trace(text); }

void CP2PExchange::SearchBook() {
  m_view.SetPhase(GBK("小说搜索中..."));
  m_nTicks = 0;
  m_nSearchBufferSize = ReadBufferSize("[SEARCH_BOOK_BUFFER]", 3072);
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strSearchResult.clear();
  }
  m_nSearchState = 0;
  // The exchange is registered before the request goes out, so an answer that arrives at once is
  // not dropped.
  m_client.SetReceiveTarget(this);
  SearchServer(m_strArgument);
  if (!m_bStop && m_nSearchState != 1)
    m_view.ShowMessage(GBK("取数据失败,可能是网络问题,若多次重试仍不成功,请退出程序过5分种再试(000003)."));
  m_client.SetReceiveTarget(nullptr);
}

void CP2PExchange::SearchServer(const std::string& keywords) {
  Trace(GBK("开始搜索"));
  const auto send = [&] {
    const std::string line = m_client.BuildSearchMessage(keywords, m_nSearchBufferSize);
    Trace(line);
    m_client.m_udp.Send(line.data(), static_cast<int>(line.size()));
  };
  send();
  Sleep(m_pollMs / 2);
  // Each retry passes the buffer size through HalveBuffer before sending again.
  WaitForAnswer(m_nSearchState, kSearchCycles, {GBK("搜索完成"), GBK("搜索失败"), GBK("重新搜索")}, [&] {
    m_nSearchBufferSize = HalveBuffer(m_nSearchBufferSize);
    send();
  });
}

// Polls until the state is 1, the stop flag is set, or the given number of cycles of
// kPollsPerCycle polls have passed. With 3 cycles the request goes out once beforehand and twice
// as retries. A stop returns with the state left as it was.
void CP2PExchange::WaitForAnswer(std::atomic<int>& state, int cycles, const WaitTraces& traces,
                                 const std::function<void()>& resend) {
  m_nPolls = 0;
  int cycle = 1;
  while (!m_bStop) {
    Poll();
    if (state == 1) {
      Trace(traces.answered);
      return;
    }
    ShowWaitProgress();
    if (m_nPolls < kPollsPerCycle) continue;
    if (cycle == cycles) {
      Trace(traces.failed);
      int waiting = 0;
      state.compare_exchange_strong(waiting, 2);  // an answer that came just now still counts
      return;
    }
    Trace(traces.retry);
    resend();
    m_nPolls = 0;
    ++cycle;
  }
}

void CP2PExchange::GetBook() {
  m_nTicks = 0;
  m_nBookBufferSize = ReadBufferSize("[GET_BOOK_BUFFER]", 1024);
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strReceived.clear();
  }
  m_bDone = 0;
  m_client.SetReceiveTarget(this);

  const P2PPeerRecord peer = P2PPeerRecord::Parse(m_strArgument);
  std::string bareName = peer.name;
  // A summary request carries the short prefix, which is stripped here for the readme comparison.
  // Only a full transfer offers the keep button.
  if (peer.WantsSummaryOnly())
    bareName.erase(0, std::string(P2PPeerRecord::kShortPrefix).size());
  else
    m_view.EnableKeepButton();

  // The program's own readme is answered locally with the maker site, and no peer is contacted.
  if (bareName == ReadmeNameGbk()) {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      m_strReceived = GBK("Tarvik软件 Novarel小说下载器 \r\n官方网站地址: ") + AppSettings::Get("[MAKER_SITE]") + "\r\n";
    }
    m_bDone = 1;
    m_client.SetReceiveTarget(nullptr);
    return;
  }

  m_view.SetPhase(GBK("接收文章内容...."));
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // The peer's address is stored before any datagram goes out, so OnHoleAnswer and OnBookData
    // accept the peer's replies from the start.
    m_strPeerIp = peer.ip;
    m_nPeerPort = peer.port;
  }
  m_view.SetPhase(GBK("连接中...."));
  PunchHole();

  if (!m_bStop) {
    if (m_nHoleState == 1) {
      m_view.SetPhase(GBK("接收数据中...."));
      RequestBook(peer.name);
      // A stop during receiving discards the partial text unless StopAndKeep has kept it.
      if (m_bStop && !m_bKeepData) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_strReceived.clear();
      }
      if (!m_bStop && !m_bDone)
        m_view.ShowMessage(GBK("下载内容失败,可能是网络问题,若多次重试仍不成功,请退出程序过5分种再试(000002)."));
    } else {
      m_view.ShowMessage(GBK("连接失败,可能是网络问题,请选择下载别的搜索结果试试(000001)."));
    }
  } else if (!m_bKeepData) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strReceived.clear();
  }
  m_client.SetReceiveTarget(nullptr);
}

void CP2PExchange::SendHoleDatagrams() {
  std::string ip;
  int port;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    ip = m_strPeerIp;
    port = m_nPeerPort;
  }
  // The peer gets the RequestHolePeer line first, then the server gets a Hole line naming the
  // peer. Each send is followed by a pause.
  const std::string toPeer = m_client.BuildMessage("RequestHolePeer") + GBK("对方请求打洞 open hole");
  const std::string toServer = m_client.BuildHoleMessage(ip, port);
  CUdpSocket& udp = m_client.m_udp;
  udp.SendTo(ip, port, toPeer.data(), static_cast<int>(toPeer.size()));
  Sleep(m_pollMs / 2);
  udp.SendTo(udp.m_serverHost, udp.m_serverPort, toServer.data(), static_cast<int>(toServer.size()));
  Sleep(m_pollMs);
}

void CP2PExchange::PunchHole() {
  Trace(GBK("开始打洞"));
  m_nHoleState = 0;
  SendHoleDatagrams();
  WaitForAnswer(m_nHoleState, kHoleCycles, {GBK("打洞成功"), GBK("打洞失败"), GBK("重新打洞")},
                [this] { SendHoleDatagrams(); });
}

void CP2PExchange::SendBookRequest() {
  std::string line = m_strRequest;
  // The placeholder is filled in on every send, so a resend after a timeout asks for the reduced
  // buffer size.
  ReplaceAll(line, "BUFF_SIZE", std::to_string(m_nBookBufferSize));
  std::string ip;
  int port;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    ip = m_strPeerIp;
    port = m_nPeerPort;
  }
  m_client.m_udp.SendTo(ip, port, line.data(), static_cast<int>(line.size()));
}

void CP2PExchange::RequestBook(std::string name) {
  const std::string prefix = P2PPeerRecord::kShortPrefix;
  std::string sizeTemplate = "-1|0|BUFF_SIZE";
  // A name with the short prefix is sent without it and asks with -2 instead of -1.
  if (name.compare(0, prefix.size(), prefix) == 0) {
    name.erase(0, prefix.size());
    sizeTemplate = "-2|0|BUFF_SIZE";
  }
  m_strName = name;
  m_strRequest = "QM_TXT\tV100\tGetBook\tDetail\t" + name + "\t" + sizeTemplate + "\t\n";
  SendBookRequest();
  m_nErrors = 0;
  m_nPolls = 0;
  while (!m_bStop) {
    ++m_nTicks;
    // m_bDone is checked before the poll count grows, so data that completed during the last sleep
    // ends the loop at once.
    if (m_bDone) return;
    ++m_nPolls;
    ShowWaitProgress();
    if (m_nPolls >= kPollsPerCycle) {
      m_nPolls = 0;
      // The transfer gives up at timeout number kBookTimeouts, so there are kBookTimeouts - 1
      // resends, each with the buffer size passed through HalveBuffer.
      if (++m_nErrors == kBookTimeouts) {
        Trace(GBK("出错超过3次,退出"));
        return;
      }
      Trace(GBK("接收出错,重发"));
      m_nBookBufferSize = HalveBuffer(m_nBookBufferSize);
      SendBookRequest();
    }
    Sleep(m_pollMs);
  }
}
