// The P2P client: its protocol lines byte for byte, the datagrams it sends to a loopback
// "server", peer records, the share list and its file.
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include "UdpReceiver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A made identifier: it begins with "CID" itself, so the client field shows it twice.
const std::string kId = "CID|V2|QM012340000132767|20240102030405";
const std::string kClientField = "CIDCID|V2|QM012340000132767|20240102030405";

// Fixture whose working directory is the temporary root's app folder, so relative data files such
// as data/main.htm and data/shlist.txt land in it. It sets the global identifier that every built
// line reads and clears it afterwards.
class P2PClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Build and Send calls read g_clientId, so it has to be set before any of them runs.
    // TearDown clears it so later tests start without one.
    g_clientId = kId;
    // Changing the working directory affects the whole process, so TearDown puts the saved one
    // back.
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/app/data");
    std::filesystem::current_path(m_env.Root() + "/app");
  }
  void TearDown() override {
    std::filesystem::current_path(m_oldCwd);
    g_clientId.clear();
  }
  // A client whose socket is open on loopback and whose server is the receiver.
  std::unique_ptr<CP2PClient> ConnectedClient() {
    // Opening on port 0 lets the system pick a free port. SetServer aims plain Send at the
    // receiver. EXPECT rather than ASSERT lets the helper still return the client when a check
    // fails.
    auto client = std::make_unique<CP2PClient>();
    EXPECT_TRUE(client->m_udp.Open(0, "127.0.0.1"));
    EXPECT_TRUE(client->m_udp.SetServer("127.0.0.1", m_server.Port()));
    return client;
  }
  // True when nothing arrived before the marker that the client sends now.
  bool NothingPending(CP2PClient& client) {
    // This relies on datagrams from one loopback socket arriving in order: anything the client
    // sent earlier would come out of Receive before the marker, and the comparison would fail.
    client.m_udp.Send("marker", 6);
    return m_server.Receive() == std::optional<std::string>("marker");
  }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
  UdpReceiver m_server;
  // This client's socket is never opened; it serves the tests that only build lines or work on the
  // share list.
  CP2PClient m_client;
};

TEST_F(P2PClientTest, LinesByteForByte) {
  // The tab inside this title has to come out as a single space in the search line, as the third
  // case expects.
  const std::string g = GBK("三国\t演义");
  struct Case {
    std::string built;
    std::string expected;
  };
  // Each line is QM_TXT, V100, the command, the client field and then the command's arguments,
  // each followed by a tab, with a newline at the end. A search text has tabs, CR and LF turned
  // into spaces but keeps its outer spaces, so " a\tb\r\nc " becomes " a b  c ". Ports 0 and 65535
  // are printed as given.
  const Case cases[] = {
      {m_client.BuildMessage("RequestHolePeer"), "QM_TXT\tV100\tRequestHolePeer\t" + kClientField + "\t\n"},
      {m_client.BuildSearchMessage(" a\tb\r\nc ", 3072),
       "QM_TXT\tV100\tSearch\t" + kClientField + "\t3072\t a b  c \t\n"},
      {m_client.BuildSearchMessage(g, 800),
       "QM_TXT\tV100\tSearch\t" + kClientField + "\t800\t" + GBK("三国 演义") + "\t\n"},
      {m_client.BuildHoleMessage("127.0.0.5", 4000),
       "QM_TXT\tV100\tHole\t" + kClientField + "\t127.0.0.5\t4000\t\n"},
      {m_client.BuildCanNotConnectMessage("10.1.2.3", 0),
       "QM_TXT\tV100\tCanNotConnect\t" + kClientField + "\t10.1.2.3\t0\t\n"},
      {m_client.BuildGetBookOkMessage("10.1.2.3", 65535, "book.txt", "first words"),
       "QM_TXT\tV100\tGetBookOK\t" + kClientField + "\t10.1.2.3\t65535\tbook.txt\tfirst words\t\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
  // QueryClientId returns the bare identifier, without the extra CID prefix that the line field
  // carries.
  EXPECT_EQ(m_client.QueryClientId(), kId);
}

TEST_F(P2PClientTest, ServerRequestsAndReportsGoOutAsOneDatagramEach) {
  auto client = ConnectedClient();
  // The record's name holds both a backslash and a tab, to show which of them survives into the
  // GetBookOK line.
  const std::string peer = P2PPeerRecord{"folder\\a\tb.txt", "127.0.0.9", 7000}.Format();

  // SendSysInfoRequest and SendSaveFileRequest return 1 when they send, while the two report calls
  // return 0. Each Receive takes the next datagram, and NothingPending at the end shows that no
  // call sent more than one.
  EXPECT_EQ(client->SendSysInfoRequest(), 1);
  EXPECT_EQ(m_server.Receive(), "QM_TXT\tV100\tGetSysInfo\t" + kClientField + "\tGetSysInfo\t\n");
  EXPECT_EQ(client->SendSaveFileRequest(), 1);
  EXPECT_EQ(m_server.Receive(), "QM_TXT\tV100\tSaveFile\t" + kClientField + "\tSaveFile\t\n");
  EXPECT_EQ(client->ReportHoleFailure(peer), 0);
  EXPECT_EQ(m_server.Receive(), "QM_TXT\tV100\tCanNotConnect\t" + kClientField + "\t127.0.0.9\t7000\t\n");
  // The summary is trimmed at both ends and has its CR, LF and tab turned into spaces ("\r\na"
  // gives two spaces). The file name keeps its backslash and loses its tab to a space.
  EXPECT_EQ(client->ReportBookReceived(peer, " \r\n Once\tupon\r\na time \n"), 0);
  EXPECT_EQ(m_server.Receive(), "QM_TXT\tV100\tGetBookOK\t" + kClientField +
                                    "\t127.0.0.9\t7000\tfolder\\a b.txt\tOnce upon  a time\t\n");

  // Records without an address report nothing.
  for (const std::string& record : {std::string("name.txt"), std::string("name.txt\x02\x02" "7000"), std::string()}) {
    // A bare name, a record with an empty address but a port, and an empty text all return 0 and
    // send nothing.
    EXPECT_EQ(client->ReportHoleFailure(record), 0);
    EXPECT_EQ(client->ReportBookReceived(record, "text"), 0);
  }
  EXPECT_TRUE(NothingPending(*client));
}

TEST_F(P2PClientTest, SummaryLengthComesFromTheMainPage) {
  auto client = ConnectedClient();
  const std::string peer = P2PPeerRecord{"b.txt", "127.0.0.9", 1}.Format();
  struct Case {
    const char* mainPage;  // nullptr: no data\main.htm
    std::string received;
    std::string summary;
  };
  // The cap is the number under [PPTXT_GETBOOK_README_MAXLEN] in data/main.htm. A missing file, 0
  // or a negative value all fall back to 250. A positive value cuts the trimmed text, so 10 takes
  // "0123456789" from "  0123456789abc", and a cap of 400 leaves all 300 bytes.
  const Case cases[] = {
      {nullptr, std::string(300, 'x'), std::string(250, 'x')},
      {"[PPTXT_GETBOOK_README_MAXLEN]\r\n0\r\n", std::string(300, 'x'), std::string(250, 'x')},
      {"[PPTXT_GETBOOK_README_MAXLEN]\r\n-3\r\n", std::string(300, 'x'), std::string(250, 'x')},
      {"[PPTXT_GETBOOK_README_MAXLEN]\r\n10\r\n", "  0123456789abc", "0123456789"},
      {"[PPTXT_GETBOOK_README_MAXLEN]\r\n400\r\n", std::string(300, 'x'), std::string(300, 'x')},
      // A cut never splits a double-byte character.
      {"[PPTXT_GETBOOK_README_MAXLEN]\r\n5\r\n", GBK("一二三"), GBK("一二")},
      {"[PPTXT_GETBOOK_README_MAXLEN]\r\n4\r\n", "a" + GBK("一二三"), "a" + GBK("一")},
  };
  // Each character here is two bytes. A cap of 5 would end inside the third character, so only 4
  // bytes (two characters) are kept. With "a" first, a cap of 4 would end inside the second
  // character, so 3 bytes are kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainPage ? c.mainPage : "no main page");
    // The file is removed before each case so that one case's cap cannot carry into the case that
    // has no main page.
    std::filesystem::remove(m_env.Root() + "/app/data/main.htm");
    if (c.mainPage) m_env.WriteFile("app/data/main.htm", c.mainPage);
    // The return value is ignored. Each case must send exactly one datagram, because a missing one
    // would make the next Receive read a later case's line.
    client->ReportBookReceived(peer, c.received);
    const std::optional<std::string> line = m_server.Receive();
    ASSERT_TRUE(line);
    const std::string head = "QM_TXT\tV100\tGetBookOK\t" + kClientField + "\t127.0.0.9\t1\tb.txt\t";
    ASSERT_EQ(line->substr(0, head.size()), head);
    EXPECT_EQ(line->substr(head.size()), c.summary + "\t\n");
  }
}

TEST_F(P2PClientTest, SocketSendsOnlyWhenOpen) {
  // As in the program: never opened, so every send fails quietly.
  m_client.m_udp.SetServer("127.0.0.1", m_server.Port());
  // A socket value of 0 marks the socket as closed; Send and SendTo then return -1.
  EXPECT_EQ(m_client.m_udp.m_socket, 0);
  EXPECT_EQ(m_client.m_udp.Send("x", 1), -1);
  EXPECT_EQ(m_client.m_udp.SendTo("127.0.0.1", m_server.Port(), "x", 1), -1);
  // SendSysInfoRequest still returns 1 here even though nothing goes out, so its result does not
  // tell whether the send happened.
  EXPECT_EQ(m_client.SendSysInfoRequest(), 1);

  auto client = ConnectedClient();
  EXPECT_EQ(client->m_udp.m_serverHost, "127.0.0.1");
  EXPECT_EQ(client->m_udp.m_serverPort, m_server.Port());
  // LocalPort reports the port the system chose for Open(0, ...).
  EXPECT_NE(client->m_udp.LocalPort(), 0);
  // The nothing sent above would arrive before this.
  EXPECT_TRUE(NothingPending(*client));

  // A peer is addressed by its record's dotted address and port.
  const std::string datagram = client->BuildMessage("RequestHolePeer") + GBK("对方请求打洞 open hole");
  // On success SendTo returns the byte count. The datagram carries GBK bytes after the built line,
  // as a hole punch does.
  EXPECT_EQ(client->m_udp.SendTo("127.0.0.1", m_server.Port(), datagram.data(), static_cast<int>(datagram.size())),
            static_cast<int>(datagram.size()));
  EXPECT_EQ(m_server.Receive(), datagram);
  // A dotted address with five parts is refused with -1.
  EXPECT_EQ(client->m_udp.SendTo("127.0.0.1.5", m_server.Port(), "x", 1), -1);
  // A failed SetServer leaves the earlier server in place.
  EXPECT_FALSE(client->m_udp.SetServer("no address", 1));
  EXPECT_EQ(client->m_udp.m_serverHost, "127.0.0.1");

  // Close resets the socket to 0 and returns 0; closing an already closed socket also returns 0.
  EXPECT_EQ(client->m_udp.Close(), 0);
  EXPECT_EQ(client->m_udp.m_socket, 0);
  EXPECT_EQ(client->m_udp.Close(), 0);
  EXPECT_EQ(client->m_udp.Send("x", 1), -1);
  // The 200 ms wait with nothing arriving confirms that the closed socket sent nothing.
  EXPECT_EQ(m_server.Receive(200), std::nullopt);
}

TEST(P2PPeerRecordTest, FieldsAreSeparatedByByte02) {
  struct Case {
    std::string text;
    std::string name, ip;
    int port;
    std::string fileName;
  };
  // Parse splits on byte 02 into name, address and port. Missing fields come back empty or 0, and
  // a port that is not a number reads as 0. FileName is the part after the last real folder
  // backslash.
  const Case cases[] = {
      {"books\\sub\\a.txt\x02" "127.0.0.2\x02" "4000", "books\\sub\\a.txt", "127.0.0.2", 4000, "a.txt"},
      {"a b.txt\x02" "1.2.3.4", "a b.txt", "1.2.3.4", 0, "a b.txt"},
      {"only", "only", "", 0, "only"},
      {"", "", "", 0, ""},
      {"x\x02" "1.2.3.4\x02" "port", "x", "1.2.3.4", 0, "x"},
      // Printable separators of other formats stay part of the name.
      {"a#b*c|d\x02" "1.2.3.4\x02" "9", "a#b*c|d", "1.2.3.4", 9, "a#b*c|d"},
      // 0x5C as the trail byte of a double-byte character is no folder separator.
      {"dir\\\x81\x5c.txt\x02" "1.2.3.4\x02" "1", "dir\\\x81\x5c.txt", "1.2.3.4", 1, "\x81\x5c.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const P2PPeerRecord r = P2PPeerRecord::Parse(c.text);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.ip, c.ip);
    EXPECT_EQ(r.port, c.port);
    EXPECT_EQ(r.FileName(), c.fileName);
  }
  const P2PPeerRecord shortOne{GBK("GetShort_三国.txt"), "10.0.0.1", 65535};
  EXPECT_EQ(shortOne.Format(), GBK("GetShort_三国.txt") + "\x02" "10.0.0.1\x02" "65535");
  // The GetShort_ prefix is matched with its case, so the lower-case "getshort_" does not ask for
  // a summary.
  EXPECT_TRUE(shortOne.WantsSummaryOnly());
  EXPECT_FALSE((P2PPeerRecord{"getshort_x", "", 0}.WantsSummaryOnly()));
  // Format followed by Parse gives back the same name, address and port, including GBK bytes and
  // port 65535.
  const P2PPeerRecord back = P2PPeerRecord::Parse(shortOne.Format());
  EXPECT_EQ(back.name, shortOne.name);
  EXPECT_EQ(back.ip, shortOne.ip);
  EXPECT_EQ(back.port, shortOne.port);
}

TEST_F(P2PClientTest, ShareListRefusesDuplicatesAndTheEntryAfterTheLast) {
  // AddShareEntry returns 0 both when it adds an entry and when it drops one. An entry is dropped
  // when its path matches an existing one, or when both its name and its size match. Only the
  // fourth call adds, which brings the count to 2.
  EXPECT_EQ(m_client.AddShareEntry("a.txt", "D:\\b\\a.txt", 10), 0);
  EXPECT_EQ(m_client.AddShareEntry("a.txt", "D:\\c\\a.txt", 10), 0);  // same name and size
  EXPECT_EQ(m_client.AddShareEntry("z.txt", "D:\\b\\a.txt", 99), 0);  // same path
  EXPECT_EQ(m_client.AddShareEntry("a.txt", "D:\\c\\a.txt", 11), 0);  // same name, other size
  EXPECT_EQ(m_client.m_shareCount, 2);
  EXPECT_EQ(m_client.m_shares[1].m_path, "D:\\c\\a.txt");
  EXPECT_EQ(m_client.m_shares[1].m_size, 11);

  // Each entry is written as name, tab, path, tab and CRLF; the size is not written.
  EXPECT_EQ(m_client.SaveShareList(), 0);
  EXPECT_EQ(m_env.ReadFile("app/data/shlist.txt"), "a.txt\tD:\\b\\a.txt\t\r\na.txt\tD:\\c\\a.txt\t\r\n");

  // This fills the list up to kMaxShares, which the next check shows is 1024.
  for (int i = m_client.m_shareCount; i < CP2PClient::kMaxShares; ++i)
    ASSERT_EQ(m_client.AddShareEntry(std::to_string(i), "p" + std::to_string(i), i), 0);
  EXPECT_EQ(m_client.m_shareCount, 1024);
  // A full list returns 1 and adds nothing.
  EXPECT_EQ(m_client.AddShareEntry("new", "new", 1), 1);
  EXPECT_EQ(m_client.AddShareEntry("a.txt", "D:\\b\\a.txt", 10), 1);  // fullness is checked first
  EXPECT_EQ(m_client.m_shareCount, 1024);

  // No data folder: nothing is written, and still 0.
  std::filesystem::remove_all(m_env.Root() + "/app/data");
  // SaveShareList returns 0 even when it cannot write, and it does not create the missing folder.
  EXPECT_EQ(m_client.SaveShareList(), 0);
  EXPECT_FALSE(std::filesystem::exists(m_env.Root() + "/app/data"));
}

}  // namespace
