#include "foundation/net/HttpGetClient.h"

#include "platform/GbkText.h"
#include "tests/net/NetTestUtil.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

using nettest::PatternBody;
using nettest::RecordingProgress;
using nettest::RecordingText;

namespace {

class HttpGetClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_service = new LocalService; }
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }
  static std::string Url(const std::string& path) { return s_service->Url(path); }

  // Waits until `done` holds (a few seconds at most).
  template <class Pred>
  static bool WaitFor(Pred done) {
    for (int i = 0; i < 1000 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  bool ServiceSaw(const std::string& target) const {
    for (const auto& r : s_service->Requests())
      if (r.target == target) return true;
    return false;
  }

  static std::string ReadPosix(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  static LocalService* s_service;
  TestEnv env;  // drive D: for the files written
};

LocalService* HttpGetClientTest::s_service = nullptr;

TEST_F(HttpGetClientTest, GetTextResultCodes) {
  struct Case {
    std::string url;
    int result;
    std::string textPart;  // expected inside the text ("" = the text is empty)
  } cases[] = {
      {Url("/foundation/text"), 0, GBK("第一章 正文")},
      // An error page is content like any other.
      {Url("/foundation/notfound"), 0, "no such page here"},
      {Url("/foundation/redirect"), 0, GBK("第一章 正文")},
      {Url("/foundation/redirect?to=" + s_service->Url("127.0.0.15", "/foundation/text")), 0,
       GBK("测试页")},
      {"http://127.0.0.1:" + std::to_string(nettest::RefusedPort()) + "/", 202, ""},
      {nettest::kUnresolvableUrl, 202, ""},
      // Only http and https are fetched, also after a redirect.
      {Url("/foundation/redirect-ftp"), 202, ""},
      {Url("/foundation/redirect-file"), 202, ""},
      {"file:///etc/hostname", 202, ""},
      {"ftp://127.0.0.1:" + std::to_string(s_service->Port()) + "/foundation/text", 202, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    CHttpGetClient client;
    std::string text = "old";
    EXPECT_EQ(client.GetText(c.url, text), c.result);
    if (c.textPart.empty())
      EXPECT_EQ(text, "");
    else
      EXPECT_NE(text.find(c.textPart), std::string::npos) << text;
  }
}

// The status of the final reply is recorded beside the unchanged result code; one client
// runs every case, so a transfer that gets no reply must not keep the status before it.
TEST_F(HttpGetClientTest, LastStatusIsThatOfTheFinalReply) {
  struct Case {
    std::string url;
    int result;
    int status;
  } cases[] = {
      {Url("/foundation/text"), 0, 200},
      {Url("/foundation/notfound"), 0, 404},
      {Url("/foundation/redirect"), 0, 200},
      {Url("/foundation/notfound"), 0, 404},
      {"http://127.0.0.1:" + std::to_string(nettest::RefusedPort()) + "/", 202, 0},
      {Url("/foundation/redirect-ftp"), 202, 0},
  };
  CHttpGetClient client;
  EXPECT_EQ(client.GetLastStatus(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::string text;
    EXPECT_EQ(client.GetText(c.url, text), c.result);
    EXPECT_EQ(client.GetLastStatus(), c.status);
  }
  // The file download records it too, and still writes the error page.
  EXPECT_EQ(client.DownloadToFile(Url("/foundation/notfound"), "D:\\status.htm"), 0);
  EXPECT_EQ(client.GetLastStatus(), 404);
  EXPECT_NE(ReadPosix(env.Drive('D') + "/status.htm").find("no such page here"), std::string::npos);
}

TEST_F(HttpGetClientTest, SendsUserAgentRozuAndNoExtraHeaders) {
  CHttpGetClient client;
  std::string text;
  ASSERT_EQ(client.GetText(s_service->Url("127.0.0.21", "/foundation/text?ua=1"), text), 0);
  auto requests = s_service->Requests();
  auto it = std::find_if(requests.begin(), requests.end(),
                         [](const auto& r) { return r.target == "/foundation/text?ua=1"; });
  ASSERT_NE(it, requests.end());
  EXPECT_EQ(it->address, "127.0.0.21");
  EXPECT_EQ(it->Header("User-Agent"), "rozu");
  for (const auto& [name, value] : it->headers)
    EXPECT_TRUE(name == "Host" || name == "User-Agent" || name == "Accept") << name;
}

TEST_F(HttpGetClientTest, RedirectIsFollowedToTheFinalPage) {
  CHttpGetClient client;
  std::string text;
  ASSERT_EQ(client.GetText(Url("/foundation/redirect?hop=1"), text), 0);
  EXPECT_TRUE(ServiceSaw("/foundation/redirect?hop=1"));
  EXPECT_EQ(text.find("moved"), std::string::npos) << "the redirect's own body is not kept";
}

TEST_F(HttpGetClientTest, ChunkedAndLargeRepliesArriveWhole) {
  CHttpGetClient client;
  std::string text;
  ASSERT_EQ(client.GetText(Url("/foundation/chunked?size=100000&piece=3333"), text), 0);
  EXPECT_EQ(text, PatternBody(100000));

  std::string path = "D:\\large.bin";
  ASSERT_EQ(client.DownloadToFile(Url("/foundation/large"), path), 0);
  std::string bytes = ReadPosix(env.Drive('D') + "/large.bin");
  EXPECT_EQ(bytes.size(), 25u * 1024 * 1024);
  EXPECT_TRUE(bytes == PatternBody(25u * 1024 * 1024));
}

TEST_F(HttpGetClientTest, NulCutsTheRestOfItsChunkOnlyInGetText) {
  CHttpGetClient client;
  std::string text;
  ASSERT_EQ(client.GetText(Url("/foundation/nul"), text), 0);
  EXPECT_EQ(text, "beforeafter");

  ASSERT_EQ(client.DownloadToFile(Url("/foundation/nul"), "D:\\nul.bin"), 0);
  EXPECT_EQ(ReadPosix(env.Drive('D') + "/nul.bin").size(), 10240u + 5);
}

TEST_F(HttpGetClientTest, GetTextCountsBytesPerChunkInTheStatusWindow) {
  CHttpGetClient client;
  RecordingText status;
  client.m_pStatusWnd = &status;
  std::string text;
  ASSERT_EQ(client.GetText(Url("/foundation/chunked?size=25000"), text), 0);
  EXPECT_EQ(status.texts, (std::vector<std::string>{GBK("下载数据 10240 字节..."),
                                                    GBK("下载数据 20480 字节..."),
                                                    GBK("下载数据 25000 字节...")}));
  status.texts.clear();
  status.window = false;  // a destroyed window is left alone
  ASSERT_EQ(client.GetText(Url("/foundation/chunked?size=25000"), text), 0);
  EXPECT_TRUE(status.texts.empty());
}

TEST_F(HttpGetClientTest, StreamProgressWithContentLength) {
  CHttpGetClient client;
  RecordingText text;
  RecordingProgress bar;
  FILE* f = std::tmpfile();
  ASSERT_EQ(client.DownloadToStream(Url("/foundation/large?size=40000"), f, &text, &bar), 0);
  EXPECT_EQ(std::ftell(f), 40000);
  std::fclose(f);
  EXPECT_EQ(bar.ranges, (std::vector<std::pair<int, int>>{{0, 40000}}));
  EXPECT_EQ(bar.positions, (std::vector<int>{15360, 30720, 40000}));
  EXPECT_EQ(text.texts, (std::vector<std::string>{
                            GBK("0 / 40000 字节"), GBK("15360 / 40000 字节(38%)"),
                            GBK("30720 / 40000 字节(76%)"), GBK("40000 / 40000 字节(100%)")}));
  EXPECT_EQ(client.GetContentLength(), 0) << "no open URL after the transfer";
}

TEST_F(HttpGetClientTest, StreamProgressWithoutContentLengthCountsAgainstOne) {
  CHttpGetClient client;
  client.m_rangeFormat = GBK("更新数据: 0 / %d 字节");
  client.m_progressFormat = GBK("更新数据: %d / %d 字节(%d%%)");
  RecordingText text;
  RecordingProgress bar;
  FILE* f = std::tmpfile();
  ASSERT_EQ(client.DownloadToStream(Url("/foundation/chunked?size=25000000"), f, &text, &bar), 0);
  EXPECT_EQ(std::ftell(f), 25000000);
  std::fclose(f);
  EXPECT_EQ(bar.ranges, (std::vector<std::pair<int, int>>{{0, 1}}));
  ASSERT_GE(text.texts.size(), 3u);
  EXPECT_EQ(text.texts[0], GBK("更新数据: 0 / 1 字节"));
  EXPECT_EQ(text.texts[1], GBK("更新数据: 15360 / 1 字节(1536000%)"));
  // Past 21 MB the percentage no longer fits 32 bits.
  EXPECT_EQ(text.texts.back(), GBK("更新数据: 25000000 / 1 字节(2500000000%)"));
}

TEST_F(HttpGetClientTest, StreamWithoutProgressBarShowsNothing) {
  CHttpGetClient client;
  RecordingText text;
  RecordingProgress gone;
  gone.window = false;
  FILE* f = std::tmpfile();
  EXPECT_EQ(client.DownloadToStream(Url("/foundation/large?size=20000"), f, &text, nullptr), 0);
  EXPECT_EQ(client.DownloadToStream(Url("/foundation/large?size=20000"), f, &text, &gone), 0);
  EXPECT_EQ(std::ftell(f), 40000);
  std::fclose(f);
  EXPECT_TRUE(text.texts.empty());
  EXPECT_TRUE(gone.positions.empty());
}

TEST_F(HttpGetClientTest, StreamFailuresGive201) {
  for (std::string url : {"http://127.0.0.1:" + std::to_string(nettest::RefusedPort()) + "/",
                          std::string(nettest::kUnresolvableUrl),
                          Url("/foundation/redirect-ftp")}) {
    SCOPED_TRACE(url);
    CHttpGetClient client;
    FILE* f = std::tmpfile();
    EXPECT_EQ(client.DownloadToStream(url, f, nullptr, nullptr), 201);
    std::fclose(f);
  }
}

TEST_F(HttpGetClientTest, DownloadToFileCreatesTheFileOnlyAfterTheUrlOpened) {
  CHttpGetClient client;
  EXPECT_EQ(client.DownloadToFile(Url("/foundation/text?nofolder=1"), "D:\\no\\such\\a.htm"), 1);
  EXPECT_TRUE(ServiceSaw("/foundation/text?nofolder=1"));
  EXPECT_EQ(client.DownloadToFile(nettest::kUnresolvableUrl, "D:\\b.htm"), 202);
  EXPECT_FALSE(std::filesystem::exists(env.Drive('D') + "/b.htm"));
}

TEST_F(HttpGetClientTest, StopBeforeTheCall) {
  CHttpGetClient client;
  std::string text;
  client.SetStop(1);
  EXPECT_EQ(client.GetText(Url("/foundation/text"), text), 0);  // the flag is reset
  EXPECT_NE(text.find(GBK("第一章")), std::string::npos);

  client.SetStop(1);
  RecordingText status;
  RecordingProgress bar;
  FILE* f = std::tmpfile();
  EXPECT_EQ(client.DownloadToStream(Url("/foundation/large?size=40000"), f, &status, &bar), 0);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
  EXPECT_TRUE(bar.ranges.empty());
  EXPECT_TRUE(status.texts.empty());
}

TEST_F(HttpGetClientTest, StopDuringGetTextKeepsTheTextReadSoFar) {
  CHttpGetClient client;
  RecordingText status;
  status.onText = [&](const std::string&) { client.SetStop(1); };
  client.m_pStatusWnd = &status;
  std::string text;
  EXPECT_EQ(client.GetText(Url("/foundation/large?size=100000"), text), 0);
  EXPECT_EQ(text, PatternBody(10240));
}

TEST_F(HttpGetClientTest, StopFromAnotherThreadEndsAStalledFileDownload) {
  CHttpGetClient client;
  std::string posix = env.Drive('D') + "/part.bin";
  std::thread stopper([&] {
    // Two whole chunks have been written once stdio has flushed 16 KB of them.
    WaitFor([&] {
      std::error_code ec;
      return std::filesystem::file_size(posix, ec) >= 16384 && !ec;
    });
    client.SetStop(1);
  });
  int result = client.DownloadToFile(Url("/foundation/stall?after=30000&size=100000"), "D:\\part.bin");
  stopper.join();
  EXPECT_EQ(result, 204);
  EXPECT_EQ(ReadPosix(posix), PatternBody(20480));
}

TEST_F(HttpGetClientTest, StopEndsAWaitForTheReply) {
  struct Case {
    const char* name;
    std::function<int(CHttpGetClient&, const std::string&)> run;
    int result;
  } cases[] = {
      {"GetText", [](CHttpGetClient& c, const std::string& u) { std::string t; return c.GetText(u, t); }, 0},
      {"DownloadToFile", [](CHttpGetClient& c, const std::string& u) { return c.DownloadToFile(u, "D:\\s.bin"); }, 204},
      {"DownloadToStream",
       [](CHttpGetClient& c, const std::string& u) {
         FILE* f = std::tmpfile();
         int r = c.DownloadToStream(u, f, nullptr, nullptr);
         std::fclose(f);
         return r;
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string target = std::string("/foundation/stall?who=") + c.name;
    CHttpGetClient client;
    std::thread stopper([&] {
      WaitFor([&] { return ServiceSaw(target); });
      client.SetStop(1);
    });
    EXPECT_EQ(c.run(client, Url(target)), c.result);
    stopper.join();
  }
}

// A listener with a full backlog that never accepts: the kernel drops further SYNs, so a
// connection attempt hangs until the client gives up.
TEST_F(HttpGetClientTest, StopEndsAHangingConnect) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  socklen_t len = sizeof sa;
  getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    fillers.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  CHttpGetClient client;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    client.SetStop(1);
  });
  // Without the stop the attempt would end by its connect time-out, as 202.
  EXPECT_EQ(client.DownloadToFile("http://127.0.0.1:" + std::to_string(ntohs(sa.sin_port)) + "/",
                                  "D:\\hang.bin"),
            204);
  stopper.join();
  for (int fd : fillers) close(fd);
  close(listener);
}

TEST_F(HttpGetClientTest, ReadTimeOutKeepsWhatArrived) {
  CHttpGetClient client;
  client.m_receiveTimeoutMs = 1500;
  std::string text;
  EXPECT_EQ(client.GetText(Url("/foundation/stall?after=12000&size=100000&ms=60000"), text), 0);
  EXPECT_EQ(text, PatternBody(12000));
}

}  // namespace
