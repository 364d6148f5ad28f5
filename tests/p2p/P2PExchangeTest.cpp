// One exchange of the P2P protocol against a loopback "server" and "peer": the lines sent
// and re-sent, the buffer sizes, time-outs, the replies that count (and those from the
// wrong sender that do not), stopping with and without keeping, and the cap on what a
// peer can make the client hold.
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PExchange.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "novels/p2p/P2PReceiver.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include "UdpReceiver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records what the exchange shows. The exchange calls it from its worker thread, so every append
// takes the mutex, Messages copies the list under the same lock, and keepEnabled is atomic.
class RecordingView : public IP2PExchangeView {
 public:
  void SetPhase(const std::string& text) override { Add(phases, text); }
  void SetWaitLine(const std::string& text) override { Add(waitLines, text); }
  void EnableKeepButton() override { keepEnabled = true; }
  void ShowMessage(const std::string& text) override { Add(messages, text); }

  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> lock(m_lock);
    return messages;
  }

  std::vector<std::string> phases, waitLines, messages;
  std::atomic<bool> keepEnabled{false};

 private:
  void Add(std::vector<std::string>& list, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_lock);
    list.push_back(text);
  }
  std::mutex m_lock;
};

// Every datagram that arrives within the wait.
std::vector<std::string> Drain(UdpReceiver& socket, int waitMs = 300) {
  std::vector<std::string> all;
  while (auto datagram = socket.Receive(waitMs)) all.push_back(*datagram);
  return all;
}

// Returns the tab-separated field at the given index, counting from 0; for
// "QM_TXT\tV100\tSearch\t..." index 2 gives "Search".
std::string Field(const std::string& line, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) start = line.find('\t', start) + 1;
  return line.substr(start, line.find('\t', start) - start);
}

class P2PExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_clientId = "CID|V2|QM000010000200003|20240102030405";
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/app/data");
    std::filesystem::current_path(m_env.Root() + "/app");
    // The socket is opened on loopback with the server receiver as its default target, and
    // StartReceiving begins delivering incoming datagrams, all before a test runs the exchange.
    ASSERT_TRUE(m_client.m_udp.Open(0, "127.0.0.1"));
    ASSERT_TRUE(m_client.m_udp.SetServer("127.0.0.1", m_server.Port()));
    ASSERT_TRUE(m_client.StartReceiving());
    // A 1 ms poll makes unanswered exchanges run out quickly. Tests that must answer in time raise
    // it to 5.
    m_exchange.m_pollMs = 1;
  }
  void TearDown() override {
    std::filesystem::current_path(m_oldCwd);
    g_clientId.clear();
  }
  void MainPage(const std::string& text) {
    std::ofstream(m_env.Root() + "/app/data/main.htm", std::ios::binary) << text;
  }
  // The record points at m_peer, so hole punches and GetBook requests arrive there.
  std::string PeerRecord(const std::string& name) {
    return P2PPeerRecord{name, "127.0.0.1", m_peer.Port()}.Format();
  }
  // A line as it reaches the client: prefix and command, with no client field.
  std::string ToClient(const std::string& command, const std::string& rest) {
    return "QM_TXT\tV100\t" + command + "\t" + rest;
  }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
  UdpReceiver m_server, m_peer, m_stranger;
  CP2PClient m_client;
  RecordingView m_view;
  // Declared after m_client and m_view, so both exist when the exchange is built from them.
  CP2PExchange m_exchange{m_client, m_view};
};

// ReadBufferSize reads the number under the key in data/main.htm and accepts only 800 through
// 30720. Values outside that range, empty text and text that is not a number all give the default.
TEST_F(P2PExchangeTest, BufferSizesOutsideTheRangeTakeTheDefault) {
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"799", 3072}, {"800", 800}, {"30720", 30720}, {"30721", 3072}, {"", 3072}, {"abc", 3072}};
  for (const auto& c : cases) {
    MainPage(std::string("[SEARCH_BOOK_BUFFER]\r\n") + c.value + "\r\n");
    EXPECT_EQ(CP2PExchange::ReadBufferSize("[SEARCH_BOOK_BUFFER]", 3072), c.expected) << c.value;
  }
}

TEST_F(P2PExchangeTest, WaitLineShowsTwiceThePollsAndOneToSixDots) {
  // The percent is twice the first argument. The dot count is the second argument plus one,
  // starting over after six: 0 gives one dot, 5 gives six, and 6 gives one again.
  EXPECT_EQ(CP2PExchange::WaitLine(1, 0), GBK("超时检查:2% 数据传送中,请等待."));
  EXPECT_EQ(CP2PExchange::WaitLine(50, 5), GBK("超时检查:100% 数据传送中,请等待......"));
  EXPECT_EQ(CP2PExchange::WaitLine(3, 6), GBK("超时检查:6% 数据传送中,请等待."));
}

TEST_F(P2PExchangeTest, UnansweredSearchIsSentFiveTimesHalvingDownTo800) {
  m_exchange.m_strMode = "SearchBook";
  m_exchange.m_strArgument = GBK("三国\t演义");
  // Called directly, RunTransfer blocks until it ends; with no answer it ends in search state 2.
  m_exchange.RunTransfer();
  EXPECT_EQ(m_exchange.m_nSearchState, 2);
  std::vector<std::string> sizes;
  for (const std::string& line : Drain(m_server)) {
    EXPECT_EQ(Field(line, 2), "Search");
    EXPECT_EQ(Field(line, 5), GBK("三国 演义"));
    sizes.push_back(Field(line, 4));
  }
  // Each unanswered try halves the buffer but never goes below 800: 3072, 1536, then 768 raised to
  // 800, for five sends in all.
  EXPECT_EQ(sizes, (std::vector<std::string>{"3072", "1536", "800", "800", "800"}));
  EXPECT_EQ(m_view.Messages(),
            std::vector<std::string>{GBK("取数据失败,可能是网络问题,若多次重试仍不成功,请退出程序过5分种再试(000003).")});
  // Once the exchange has ended, the client no longer points at a receive dialog.
  EXPECT_EQ(m_client.m_pReceiveDlg, nullptr);
}

TEST_F(P2PExchangeTest, SearchAnswerCountsOnlyFromTheServer) {
  m_exchange.m_pollMs = 5;
  m_exchange.m_strMode = "SearchBook";
  m_exchange.m_strArgument = "abc";
  std::thread worker([&] { m_exchange.RunTransfer(); });
  // Waiting for the first Search line makes the replies arrive while the exchange is listening.
  ASSERT_TRUE(m_server.Receive());
  const int clientPort = m_client.m_udp.LocalPort();
  // The stranger's reply arrives first, but only the server's address and port count. The stored
  // result is the server's text exactly, with its CRLF kept.
  m_stranger.SendTo(clientPort, ToClient("SearchResult", "forged"));
  m_server.SendTo(clientPort, ToClient("SearchResult", "a\x02" "1.2.3.4\x02" "5\t100\t\r\n"));
  worker.join();
  EXPECT_EQ(m_exchange.m_nSearchState, 1);
  EXPECT_EQ(m_exchange.SearchResult(), "a\x02" "1.2.3.4\x02" "5\t100\t\r\n");
  EXPECT_TRUE(m_view.Messages().empty());
}

TEST_F(P2PExchangeTest, BookComesThroughTheHoleInPiecesFromThePeerOnly) {
  m_exchange.m_pollMs = 5;
  m_exchange.m_strMode = "GetBook";
  m_exchange.m_strArgument = PeerRecord(GBK("书\\三国.txt"));
  std::thread worker([&] { m_exchange.RunTransfer(); });
  const int clientPort = m_client.m_udp.LocalPort();

  // The exchange first punches the peer with a line followed by GBK text, then asks the server
  // with a Hole line whose sixth field is the peer's port.
  auto punch = m_peer.Receive();
  ASSERT_TRUE(punch);
  EXPECT_EQ(punch->substr(punch->find("\t\n") + 2), GBK("对方请求打洞 open hole"));
  auto hole = m_server.Receive();
  ASSERT_TRUE(hole);
  EXPECT_EQ(Field(*hole, 2), "Hole");
  EXPECT_EQ(Field(*hole, 5), std::to_string(m_peer.Port()));
  // A HoleOK from the stranger is ignored; only the one from the peer opens the hole.
  m_stranger.SendTo(clientPort, ToClient("HoleOK", ""));
  m_peer.SendTo(clientPort, ToClient("HoleOK", ""));

  std::optional<std::string> request;
  // Skips any repeated punches until the GetBook request arrives.
  while ((request = m_peer.Receive()) && Field(*request, 2) != "GetBook") {
  }
  ASSERT_TRUE(request);
  // A full-book request carries -1 in front of the buffer values, where a summary request carries
  // -2.
  EXPECT_EQ(*request, "QM_TXT\tV100\tGetBook\tDetail\t" + GBK("书\\三国.txt") + "\t-1|0|1024\t\n");
  // BookData carries offset, total size and bytes. The stranger's piece and the repeated offset-0
  // piece are dropped. The piece at offset 5 is cut at the total: 5 plus 7 bytes would make 12, so
  // two bytes go and 10 remain.
  m_stranger.SendTo(clientPort, ToClient("BookData", "0\t10\tXXXXX"));
  m_peer.SendTo(clientPort, ToClient("BookData", "0\t10\tHello"));
  m_peer.SendTo(clientPort, ToClient("BookData", "0\t10\tHello"));  // a repeat is dropped
  m_peer.SendTo(clientPort, ToClient("BookData", "5\t10\tWorld!!"));
  worker.join();

  // A completed transfer sets hole state 1 and done to 1, enables the keep button and shows no
  // message.
  EXPECT_EQ(m_exchange.m_nHoleState, 1);
  EXPECT_EQ(m_exchange.m_bDone, 1);
  EXPECT_EQ(m_exchange.Received(), "HelloWorld");
  EXPECT_TRUE(m_view.keepEnabled);
  EXPECT_TRUE(m_view.Messages().empty());
}

TEST_F(P2PExchangeTest, UnansweredHolePunchSendsEachDatagramThreeTimes) {
  m_exchange.m_strMode = "GetBook";
  m_exchange.m_strArgument = PeerRecord("a.txt");
  m_exchange.RunTransfer();
  EXPECT_EQ(m_exchange.m_nHoleState, 2);
  // With no HoleOK, the exchange sends three punches to the peer and three Hole lines to the
  // server, then fails with state 2 and one message.
  EXPECT_EQ(Drain(m_peer).size(), 3u);
  EXPECT_EQ(Drain(m_server).size(), 3u);
  EXPECT_EQ(m_view.Messages(),
            std::vector<std::string>{GBK("连接失败,可能是网络问题,请选择下载别的搜索结果试试(000001).")});
}

TEST_F(P2PExchangeTest, SummaryRequestDropsThePrefixAndReSendsWithSmallerBuffers) {
  m_exchange.m_strMode = "GetBook";
  // The GetShort_ prefix asks for a summary. It is dropped from the name that is sent, and the
  // request carries -2.
  m_exchange.m_strArgument = PeerRecord("GetShort_a.txt");
  // The hole answer comes before the exchange starts; the exchange takes it once it knows
  // its peer, so answer the first punch from a thread of the peer's own.
  std::thread peer([&] {
    // An ASSERT that fails inside the lambda returns only from the lambda; the join below still
    // runs.
    ASSERT_TRUE(m_peer.Receive());
    m_peer.SendTo(m_client.m_udp.LocalPort(), ToClient("HoleOK", ""));
  });
  m_exchange.m_pollMs = 5;
  m_exchange.RunTransfer();
  peer.join();
  // The keep button stays disabled when no summary ever arrives.
  EXPECT_FALSE(m_view.keepEnabled);
  std::vector<std::string> requests;
  for (const std::string& line : Drain(m_peer))
    if (Field(line, 2) == "GetBook") requests.push_back(line);
  // Three unanswered GetBook tries: 1024, then 512 raised to 800, then 800 again.
  EXPECT_EQ(requests, (std::vector<std::string>{"QM_TXT\tV100\tGetBook\tDetail\ta.txt\t-2|0|1024\t\n",
                                                "QM_TXT\tV100\tGetBook\tDetail\ta.txt\t-2|0|800\t\n",
                                                "QM_TXT\tV100\tGetBook\tDetail\ta.txt\t-2|0|800\t\n"}));
  EXPECT_EQ(m_view.Messages(), std::vector<std::string>{GBK(
                                   "下载内容失败,可能是网络问题,若多次重试仍不成功,请退出程序过5分种再试(000002).")});
}

TEST_F(P2PExchangeTest, StopKeepsWhatCameOnlyWhenAsked) {
  // Each round uses a fresh exchange on the same connected client.
  for (bool keep : {true, false}) {
    CP2PExchange exchange(m_client, m_view);
    exchange.m_pollMs = 5;
    exchange.m_strMode = "GetBook";
    exchange.m_strArgument = PeerRecord("a.txt");
    std::thread worker([&] { exchange.RunTransfer(); });
    const int clientPort = m_client.m_udp.LocalPort();
    ASSERT_TRUE(m_peer.Receive());
    m_peer.SendTo(clientPort, ToClient("HoleOK", ""));
    std::optional<std::string> request;
    while ((request = m_peer.Receive()) && Field(*request, 2) != "GetBook") {
    }
    m_peer.SendTo(clientPort, ToClient("BookData", "0\t100\tpart"));
    while (exchange.Received().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // StopAndKeep returns true and leaves "part" in Received, while Stop empties it. In both cases
    // done stays 0 and no message is shown.
    if (keep)
      EXPECT_TRUE(exchange.StopAndKeep());
    else
      exchange.Stop();
    worker.join();
    EXPECT_EQ(exchange.m_bDone, 0);
    EXPECT_EQ(exchange.Received(), keep ? "part" : "") << keep;
    // Leftover punches and requests are drained so that the next round's Receive sees only its own
    // lines.
    Drain(m_peer, 50);
    Drain(m_server, 50);
  }
  EXPECT_TRUE(m_view.Messages().empty());
}

TEST_F(P2PExchangeTest, PeerCannotMakeTheClientHoldMoreThanTheCap) {
  // Dispatch feeds lines straight in, without the socket, to the exchange set as the receive
  // target.
  m_client.SetReceiveTarget(&m_exchange);
  CP2PReceiver receiver(m_client);
  m_exchange.m_strMode = "GetBook";
  // The peer is known once the exchange runs; a bare exchange knows none and takes nothing.
  receiver.Dispatch(ToClient("BookData", "0\t4\tdata"), "127.0.0.1", m_peer.Port());
  EXPECT_EQ(m_exchange.Received(), "");
  // A SearchResult longer than kMaxSearchResult is cut to exactly that many bytes.
  receiver.Dispatch(ToClient("SearchResult", std::string(CP2PExchange::kMaxSearchResult + 10, 'x')), "127.0.0.1",
                    m_server.Port());
  EXPECT_EQ(m_exchange.SearchResult().size(), CP2PExchange::kMaxSearchResult);
  // Resets the target so the client no longer points at the fixture's exchange.
  m_client.SetReceiveTarget(nullptr);
}

TEST_F(P2PExchangeTest, OversizedFileIsRefusedWhole) {
  m_exchange.m_pollMs = 5;
  m_exchange.m_strMode = "GetBook";
  m_exchange.m_strArgument = PeerRecord("a.txt");
  std::thread worker([&] { m_exchange.RunTransfer(); });
  const int clientPort = m_client.m_udp.LocalPort();
  ASSERT_TRUE(m_peer.Receive());
  m_peer.SendTo(clientPort, ToClient("HoleOK", ""));
  std::optional<std::string> request;
  while ((request = m_peer.Receive()) && Field(*request, 2) != "GetBook") {
  }
  // A total one byte above kMaxReceived makes the exchange refuse the piece entirely; after 50 ms
  // nothing is stored.
  m_peer.SendTo(clientPort,
                ToClient("BookData", "0\t" + std::to_string(CP2PExchange::kMaxReceived + 1) + "\tdata"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(m_exchange.Received(), "");
  // Stop ends the worker, which would otherwise wait until it times out.
  m_exchange.Stop();
  worker.join();
}

TEST_F(P2PExchangeTest, ProgramReadmeIsAnsweredLocally) {
  m_exchange.m_strMode = "GetBook";
  m_exchange.m_strArgument = PeerRecord(GBK("GetShort_C:\\Novarel小说下载器说明.txt"));
  // This name is answered from local text: the exchange is done without sending anything to the
  // peer.
  m_exchange.RunTransfer();
  EXPECT_EQ(m_exchange.m_bDone, 1);
  // rfind with position 0 equals 0 only when the text begins with this header.
  EXPECT_EQ(m_exchange.Received().rfind(GBK("Tarvik软件 Novarel小说下载器 \r\n官方网站地址: "), 0), 0u);
  EXPECT_FALSE(m_peer.Receive(50));
}

}  // namespace
