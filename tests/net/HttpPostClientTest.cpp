#include "foundation/net/HttpPostClient.h"

#include "platform/GbkText.h"
#include "tests/net/NetTestUtil.h"
#include "tests/support/LocalService.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

const std::string kHeaderTail =
    "Accept: */*\r\n"
    "Accept-Language: zh-cn,zh-tw;q=0.8,zh-hk;q=0.7,zh-sg;q=0.5,zh;q=0.3,zh;q=0.2\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n"
    "Pragma: no-cache\r\n"
    "Cache-Control: no-cache\r\n";

class HttpPostClientTest : public ::testing::Test {
 protected:
  LocalService service;
};

TEST_F(HttpPostClientTest, SendsTheFixedRequestByteForByte) {
  struct Case {
    std::string host;
    std::string object;
    std::string body;
  } cases[] = {
      {"127.0.0.1", "/foundation/echo?x=1&y=%20", "name=%D6%D0&n=1"},
      {"localhost", "/foundation/echo", ""},  // a name resolved first; no body, still the CR LF
      {"127.0.0.12", "/foundation/echo/a/b.asp", std::string(5000, 'z')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host + c.object);
    CHttpPostClient client;
    std::string reply = "old";
    std::string url = "http://" + c.host + ":" + std::to_string(service.Port()) + c.object;
    ASSERT_EQ(client.Post(url, c.body, reply), 0);
    // The whole reply comes back: status line, headers and body.
    EXPECT_EQ(nettest::StatusOf(reply), 200);
    EXPECT_EQ(nettest::HeaderOf(reply, "Content-Type"), "text/plain");
    std::string expected = "POST " + c.object + " HTTP/1.1\r\nHost: " + c.host + "\r\n" +
                           kHeaderTail + "Content-Length: " + std::to_string(c.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + c.body + "\r\n";
    EXPECT_EQ(nettest::BodyOf(reply), expected);
  }
}

TEST_F(HttpPostClientTest, ConnectionFailuresGiveOneAndAnEmptyReply) {
  CHttpPostClient client;
  std::string reply = "old";
  EXPECT_EQ(client.Post(nettest::kUnresolvableUrl + std::string("x.asp"), "a=1", reply), 1);
  EXPECT_EQ(reply, "");

  // A refused port: two attempts, each followed by its one-second pause.
  reply = "old";
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Post("http://127.0.0.1:" + std::to_string(nettest::RefusedPort()) + "/x", "a=1",
                        reply),
            1);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
  EXPECT_EQ(reply, "");
}

TEST_F(HttpPostClientTest, SilentServerEndsByTheTimeOutWithWhatArrived) {
  CHttpPostClient client;
  EXPECT_EQ(client.m_timeoutSeconds, 30);  // seconds: 30,000 would hold a stalled post 8 hours
  client.m_timeoutSeconds = 1;
  std::string reply = "old";
  EXPECT_EQ(client.Post(service.Url("/foundation/stall"), "a=1", reply), 0);
  EXPECT_EQ(reply, "");

  // Part of a reply, then silence: the part is kept.
  EXPECT_EQ(client.Post(service.Url("/foundation/stall?after=100&size=500"), "a=1", reply), 0);
  EXPECT_EQ(nettest::StatusOf(reply), 200);
  EXPECT_EQ(nettest::BodyOf(reply), nettest::PatternBody(100));
}

TEST_F(HttpPostClientTest, ReplyIsBoundedInTimeAndSize) {
  CHttpPostClient client;
  EXPECT_EQ(client.m_maxReplyBytes, 4u * 1024 * 1024);
  client.m_timeoutSeconds = 1;
  // One byte every 200 ms: every read is well within the time-out, the whole reply (about
  // 40 s) is not; the post ends by its deadline with what arrived.
  std::string reply;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(client.Post(service.Url("/foundation/drip?size=100&bytes=1&delay=200&nolength=1"), "a=1", reply), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_EQ(reply.compare(0, 4, "HTTP"), 0);
  EXPECT_EQ(reply.find(nettest::PatternBody(100)), std::string::npos);

  // A reply larger than the cap is read up to the cap.
  client.m_timeoutSeconds = 30;
  client.m_maxReplyBytes = 10000;
  EXPECT_EQ(client.Post(service.Url("/foundation/large?size=1000000"), "a=1", reply), 0);
  EXPECT_EQ(nettest::StatusOf(reply), 200);
  EXPECT_EQ(reply.size(), 10000u);
}

TEST_F(HttpPostClientTest, ReplyWithNulLosesTheRestOfThatReadOnly) {
  CHttpPostClient client;
  std::string reply;
  ASSERT_EQ(client.Post(service.Url("/foundation/nul"), "", reply), 0);
  std::string body = nettest::BodyOf(reply);
  EXPECT_EQ(body.compare(0, 6, "before"), 0);
  EXPECT_EQ(reply.find('\0'), std::string::npos);
  EXPECT_LT(body.size(), 10240u);  // the filler after the NUL in its 3,072-byte read is gone
  EXPECT_EQ(body.substr(body.size() - 5), "after");
}

TEST(HttpPostFormEncodeTest, KeepsLettersDigitsAmpersandAndEqualsOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"aZ09", "aZ09"},
      {"a=1&b=2", "a=1&b=2"},
      {" ", "%20"},
      {"-_.~+%/", "%2D%5F%2E%7E%2B%25%2F"},
      {GBK("中"), "%D6%D0"},
      {std::string("\x00\xff", 2), "%00%FF"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CHttpPostClient::FormEncode(c.in.data(), static_cast<int>(c.in.size())), c.out)
        << c.in;
}

}  // namespace

// An https page is never posted in the clear: against a plain-HTTP server the TLS
// handshake fails, nothing reaches the server as a request, and the post fails.
TEST_F(HttpPostClientTest, HttpsIsNeverPostedInTheClear) {
  CHttpPostClient client;
  client.m_timeoutSeconds = 5;
  std::string reply = "old";
  std::string url = "https://127.0.0.1:" + std::to_string(service.Port()) + "/foundation/echo";
  // Not a password field: the service's log masks those, which would hide a leak here.
  EXPECT_EQ(client.Post(url, "t_content=secret", reply), 1);
  EXPECT_EQ(reply, "");
  for (const auto& r : service.Requests()) EXPECT_EQ(r.body.find("secret"), std::string::npos) << r.target;
}
