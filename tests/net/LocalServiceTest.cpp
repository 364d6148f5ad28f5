// The local service itself: the addresses it answers on, its static files, its log and
// the replies it shapes for the clients' tests.
#include "foundation/net/TcpSocket.h"
#include "tests/net/NetTestUtil.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using nettest::BodyOf;
using nettest::HeaderOf;
using nettest::RawExchange;
using nettest::StatusOf;

namespace {

// Sends a bare GET with only a Host header naming the address dialled, plus any extra header lines
// (each must end in CR LF), then the blank line; RawExchange returns whatever arrives, so the
// result is the raw status line, headers and body.
std::string Get(const std::string& address, int port, const std::string& target,
                const std::string& extra = "") {
  return RawExchange(address, port,
                     "GET " + target + " HTTP/1.1\r\nHost: " + address + "\r\n" + extra + "\r\n");
}

// One service is shared by every test of this fixture: it is created before the first test and
// deleted after the last. Tests that need their own root folder, or that stop the service, build a
// private one instead. The shared request log therefore also holds earlier tests' requests, so the
// log checks read entries from its end and never rely on its size.
class LocalServiceTest : public ::testing::Test {
 protected:
  // Built with no argument, the service serves its default fixture tree (compare the www root
  // passed in the folder test below).
  static void SetUpTestSuite() { s_service = new LocalService; }
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }
  static LocalService* s_service;
};
LocalService* LocalServiceTest::s_service = nullptr;

TEST_F(LocalServiceTest, AnswersOnEveryServiceAddressOnOnePort) {
  std::vector<std::string> addresses{"127.0.0.1", "127.0.0.31", "127.0.0.32"};
  for (int i = 11; i <= 21; ++i) addresses.push_back("127.0.0." + std::to_string(i));
  for (const auto& a : addresses) {
    std::string reply = Get(a, s_service->Port(), "/foundation/text");
    EXPECT_EQ(StatusOf(reply), 200) << a;
  }
  // Not on the rest of the loopback network.
  CTcpSocket other;
  EXPECT_EQ(other.Connect("127.0.0.2", static_cast<uint16_t>(s_service->Port()), 1), 1);
}

TEST_F(LocalServiceTest, ServesStaticFilesPerAddress) {
  int port = s_service->Port();
  // Content-Length is checked against the body actually received, so a header counting the wrong
  // bytes fails here.
  std::string page = Get("127.0.0.1", port, "/foundation/");  // a folder gives its index.html
  EXPECT_EQ(StatusOf(page), 200);
  EXPECT_EQ(HeaderOf(page, "Content-Type"), "text/html");  // pages declare their charset
  EXPECT_NE(BodyOf(page).find("static fixture page"), std::string::npos);
  EXPECT_EQ(HeaderOf(page, "Content-Length"), std::to_string(BodyOf(page).size()));

  std::string zip = Get("127.0.0.1", port, "/foundation/sample.zip");
  EXPECT_EQ(HeaderOf(zip, "Content-Type"), "application/zip");
  EXPECT_EQ(BodyOf(zip).substr(0, 2), "PK");

  EXPECT_EQ(StatusOf(Get("127.0.0.11", port, "/foundation/")), 404);  // another site's tree
  std::string missing = Get("127.0.0.1", port, "/no/such/file.html");
  EXPECT_EQ(StatusOf(missing), 404);
  EXPECT_FALSE(BodyOf(missing).empty());
  // Plain and percent-encoded ".." segments must both stay inside the address's tree and give 404,
  // never the system file.
  for (const char* escape : {"/../../../etc/hostname", "/foundation/%2e%2e/%2e%2e/%2e%2e/etc/hostname"})
    EXPECT_EQ(StatusOf(Get("127.0.0.1", port, escape)), 404) << escape;
  // A HEAD gets the GET's status, but nothing follows the blank line, so BodyOf yields an empty
  // string.
  EXPECT_EQ(StatusOf(RawExchange("127.0.0.1", port,
                                 "HEAD /foundation/ HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
  EXPECT_EQ(BodyOf(RawExchange("127.0.0.1", port, "HEAD /foundation/ HTTP/1.1\r\nHost: x\r\n\r\n")),
            "");
}

// Uses a private service rooted at a temporary www folder, where files under www/<address>/ are
// served to that address. The cases show that "%20" decodes to the space in the file name, that
// the extension picks the type whatever its case (x.PNG gives image/png), and that an unknown
// extension falls back to application/octet-stream.
TEST(LocalServiceWwwTest, ServesAnotherFixtureFolderWithContentTypes) {
  TestEnv env;
  env.WriteFile("www/127.0.0.13/a b.txt", "plain");
  env.WriteFile("www/127.0.0.13/pic/x.PNG", "png!");
  env.WriteFile("www/127.0.0.13/data.bin", "bin");
  LocalService service(env.Root() + "/www");
  struct Case {
    const char* target;
    const char* type;
    const char* body;
  } cases[] = {
      {"/a%20b.txt", "text/plain", "plain"},
      {"/pic/x.PNG", "image/png", "png!"},
      {"/data.bin", "application/octet-stream", "bin"},
  };
  for (const auto& c : cases) {
    std::string reply = Get("127.0.0.13", service.Port(), c.target);
    EXPECT_EQ(StatusOf(reply), 200) << c.target;
    EXPECT_EQ(HeaderOf(reply, "Content-Type"), c.type) << c.target;
    EXPECT_EQ(BodyOf(reply), c.body) << c.target;
  }
}

TEST_F(LocalServiceTest, LogsEveryRequestOneLineEach) {
  int port = s_service->Port();
  // The body "k=v\x01\xff%%" is seven bytes: k, =, v, 0x01, 0xFF, % and %. This matches the
  // Content-Length, so the log must keep control and high bytes as they came.
  RawExchange("127.0.0.17", port,
              "POST /foundation/echo?q=%E4%B8%AD HTTP/1.1\r\nHost: h\r\nX-Tab: a\tb\r\n"
              "Content-Length: 7\r\n\r\nk=v\x01\xff%%");
  Get("127.0.0.18", port, "/foundation/text?second=1");
  auto requests = s_service->Requests();
  ASSERT_GE(requests.size(), 2u);
  // The POST is second to last because the GET above is sent after it on its own connection.
  const auto& post = requests[requests.size() - 2];
  EXPECT_EQ(post.address, "127.0.0.17");
  EXPECT_EQ(post.method, "POST");
  // The target is logged as sent, still percent-encoded.
  EXPECT_EQ(post.target, "/foundation/echo?q=%E4%B8%AD");
  EXPECT_EQ(post.bodyLength, 7u);
  EXPECT_EQ(post.body, "k=v\x01\xff%%");
  // Header lookup ignores case, and the tab inside the value is kept.
  EXPECT_EQ(post.Header("x-tab"), "a\tb");
  EXPECT_EQ(post.Header("Content-Length"), "7");
  EXPECT_EQ(requests.back().target, "/foundation/text?second=1");
  EXPECT_EQ(requests.back().bodyLength, 0u);
}

TEST_F(LocalServiceTest, ShapesReplies) {
  int port = s_service->Port();
  // With size=10 and piece=4 the body goes out as chunks of 4, 4 and 2 bytes, then the zero chunk.
  // RawExchange does no de-chunking, so BodyOf returns the chunk framing itself.
  std::string chunked = Get("127.0.0.1", port, "/foundation/chunked?size=10&piece=4");
  EXPECT_EQ(HeaderOf(chunked, "Transfer-Encoding"), "chunked");
  EXPECT_EQ(HeaderOf(chunked, "Content-Length"), "");
  std::string pattern = nettest::PatternBody(10);
  EXPECT_EQ(BodyOf(chunked), "4\r\n" + pattern.substr(0, 4) + "\r\n4\r\n" + pattern.substr(4, 4) +
                                 "\r\n2\r\n" + pattern.substr(8) + "\r\n0\r\n\r\n");

  // With nolength=1 the 300 bytes come in 100-byte writes with no Content-Length, so the body ends
  // only when the connection closes.
  std::string drip = Get("127.0.0.1", port, "/foundation/drip?size=300&bytes=100&delay=10&nolength=1");
  EXPECT_EQ(HeaderOf(drip, "Content-Length"), "");
  EXPECT_EQ(BodyOf(drip), nettest::PatternBody(300));

  std::string redirect = Get("127.0.0.1", port, "/foundation/redirect-ftp");
  EXPECT_EQ(StatusOf(redirect), 302);
  EXPECT_EQ(HeaderOf(redirect, "Location"),
            "ftp://127.0.0.1:" + std::to_string(port) + "/foundation/text");

  std::string notFound = Get("127.0.0.1", port, "/foundation/notfound");
  EXPECT_EQ(StatusOf(notFound), 404);
  EXPECT_NE(BodyOf(notFound).find("no such page"), std::string::npos);

  // A chunked request body reaches the handler de-chunked.
  std::string echoed = RawExchange("127.0.0.1", port,
                                   "POST /foundation/echo HTTP/1.1\r\nHost: h\r\n"
                                   "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
  EXPECT_EQ(StatusOf(echoed), 200);
  // The handler logs the body after de-chunking: "3\r\nabc\r\n0\r\n\r\n" becomes "abc".
  EXPECT_EQ(s_service->Requests().back().body, "abc");
}

// Password fields of a query or a form body reach the handler as sent but the log only
// masked; other bodies are logged as they came.
TEST_F(LocalServiceTest, LogMasksPasswords) {
  const int port = s_service->Port();
  // pass_1, Password and the empty pass_2 are masked, while passage, which has no '=', is left as
  // it is. The echo on the next line proves the handler still sees the real values.
  const std::string query = "/foundation/echo?oper=102&username=u&pass_1=s%20cret&Password=x&passage&pass_2=";
  EXPECT_NE(BodyOf(Get("127.0.0.1", port, query)).find("&pass_1=s%20cret&Password=x&"), std::string::npos);
  EXPECT_EQ(s_service->Requests().back().target,
            "/foundation/echo?oper=102&username=u&pass_1=***&Password=***&passage&pass_2=***");

  const std::string form = "oper=101&pass_2=top&nickname=n";
  auto post = [&](const std::string& type) {
    return RawExchange("127.0.0.1", port,
                       "POST /foundation/echo HTTP/1.1\r\nHost: h\r\nContent-Type: " + type +
                           "\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form);
  };
  EXPECT_NE(BodyOf(post("application/x-www-form-urlencoded")).find(form), std::string::npos);
  // Only the form-urlencoded body is masked; the same bytes sent as text/plain are logged
  // unchanged.
  EXPECT_EQ(s_service->Requests().back().body, "oper=101&pass_2=***&nickname=n");
  post("text/plain");
  EXPECT_EQ(s_service->Requests().back().body, form);
}

// Uses its own service because this test destroys it partway through.
TEST(LocalServiceStallTest, StopsWhileClientsAreStalledAndAfterTheyLeave) {
  auto service = std::make_unique<LocalService>();
  // One client leaves in the middle of a stall, one is still waiting when the service stops.
  {
    // This socket is destroyed at the closing brace, so the client goes away while its stall is
    // still running.
    CTcpSocket leaving;
    ASSERT_EQ(leaving.Connect("127.0.0.1", static_cast<uint16_t>(service->Port()), 5), 0);
    std::string request = "GET /foundation/stall HTTP/1.1\r\nHost: x\r\n\r\n";
    leaving.SendAll(request.data(), static_cast<int>(request.size()));
  }
  CTcpSocket waiting;
  ASSERT_EQ(waiting.Connect("127.0.0.1", static_cast<uint16_t>(service->Port()), 5), 0);
  std::string request = "GET /foundation/stall?ms=600000 HTTP/1.1\r\nHost: x\r\n\r\n";
  waiting.SendAll(request.data(), static_cast<int>(request.size()));
  // reset must return without waiting out the stall. The waiting client then sees its connection
  // end with no bytes at all.
  service.reset();  // must not wait for the ten-minute stall
  std::string reply;
  waiting.ReceiveAll(reply);
  EXPECT_EQ(reply, "");
}

}  // namespace
