// The new-data worker against the local service: the marker decides whether the download
// replaces data\xsnew.ini; every failure falls back to the stored file; the text is handed
// over on the UI thread.
#include "foundation/config/AppSettings.h"
#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "shell/frame/NewDataThread.h"
#include "tests/support/LocalService.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

// XORs each byte with the key byte at the same position modulo the key length, so applying it
// twice gives back the input. For example, byte 5 with a 3-byte key uses key[2]. The tests rely on
// this to compare stored and fetched text.
std::string Scramble(std::string text) {
  const std::string key = AppSettings::Get("[DATA_XOR_KEY]");
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
  return text;
}

// The worker's folder is the program folder (here the test program's own).
class NewDataThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldCwd = std::filesystem::current_path();
    m_appFolder = platform::fs::ToPosix(GetAppFolder());
    std::filesystem::current_path(m_appFolder);
    std::filesystem::remove_all("data");
    std::filesystem::create_directories("data");
  }
  // The data folder is removed before the old folder is restored, because "data" is a relative
  // path.
  void TearDown() override {
    std::filesystem::remove_all("data");
    std::filesystem::current_path(m_oldCwd);
  }
  // Writes the marker line and then the URL, each ending in CRLF. An empty url leaves a marker
  // with nothing after it.
  void MainHtm(const std::string& url) {
    std::ofstream("data/main.htm", std::ios::binary) << "[XS_NEW_DATA_URL]\r\n" << url << "\r\n";
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The 3000 ms timeouts bound the case where nothing listens at the address.
  std::string Fetch() {
    CHttpGetClient client;
    client.m_connectTimeoutMs = 3000;
    client.m_receiveTimeoutMs = 3000;
    return CNewDataThread::FetchNewData(client);
  }

  LocalService svc;
  std::filesystem::path m_oldCwd;
  std::string m_appFolder;
};

// Plain text; the tests store it scrambled and expect Fetch to return it plain.
const char kStored[] = "[LIST_BEGIN]\r\nold\thttp://127.0.0.11/old/\tx\r\n[LIST_END]\r\nDB_DATA_END\r\n";

TEST_F(NewDataThreadTest, DownloadWithTheMarkerReplacesTheStoredFile) {
  // Both a plain download and a zipped one must replace the stored file and leave no temporary or
  // unpacked file behind.
  for (const char* name : {"marker.dat", "marker.zip"}) {
    std::ofstream("data/xsnew.ini", std::ios::binary) << Scramble(kStored);
    MainHtm(svc.Url("/shell/newdata/") + name);
    std::string text = Fetch();
    EXPECT_NE(text.find("DB_DATA_END"), std::string::npos) << name;
    EXPECT_NE(text.find("http://127.0.0.12/book/2/"), std::string::npos) << name;
    // Kept as it came, still scrambled.
    EXPECT_EQ(Scramble(Read("data/xsnew.ini")), text) << name;
    EXPECT_FALSE(std::filesystem::exists("data/data_tmp1.dat")) << name;
    EXPECT_FALSE(std::filesystem::exists("data/xsnew.dat")) << name;  // the unpacked entry
  }
}

TEST_F(NewDataThreadTest, FailuresFallBackToTheStoredFile) {
  const std::string urls[] = {
      svc.Url("/shell/newdata/nomarker.dat"),
      svc.Url("/shell/newdata/nomarker.zip"),
      svc.Url("/shell/newdata/missing.dat"),  // 404: its page has no marker
      "http://127.0.0.1:9/shell/newdata/marker.dat",  // nothing listens there
  };
  for (const std::string& url : urls) {
    // The stored file is rewritten on each pass, so one URL's outcome cannot leak into the next.
    std::ofstream("data/xsnew.ini", std::ios::binary) << Scramble(kStored);
    MainHtm(url);
    // A failed download yields the unscrambled stored text, and the stored bytes stay unchanged.
    EXPECT_EQ(Fetch(), kStored) << url;
    EXPECT_EQ(Read("data/xsnew.ini"), Scramble(kStored)) << url;
    EXPECT_FALSE(std::filesystem::exists("data/data_tmp1.dat")) << url;
  }
  // No stored file either: no text.
  std::filesystem::remove("data/xsnew.ini");
  // With no stored file, a download that fails still yields an empty string.
  MainHtm(svc.Url("/shell/newdata/nomarker.dat"));
  EXPECT_EQ(Fetch(), "");
}

TEST_F(NewDataThreadTest, NoUrlReadsNothing) {
  std::ofstream("data/xsnew.ini", std::ios::binary) << Scramble(kStored);
  MainHtm("");
  // Comparing request counts before and after shows that no request was made.
  size_t before = svc.Requests().size();
  EXPECT_EQ(Fetch(), "");
  EXPECT_EQ(svc.Requests().size(), before);
}

TEST_F(NewDataThreadTest, TheTextIsHandedOverOnTheUiThread) {
  MainHtm(svc.Url("/shell/newdata/marker.dat"));
  QObject context;
  bool done = false, onUi = false;
  std::string handed;
  CNewDataThread worker(&context, [&](const std::string& text) {
    done = true;
    onUi = QThread::currentThread() == qApp->thread();
    handed = text;
  });
  worker.Start(10);
  // WaitFor handles events, which lets the queued handover reach the callback on the UI thread.
  ASSERT_TRUE(WaitFor([&] { return done; }, 10000));
  EXPECT_TRUE(onUi);
  EXPECT_NE(handed.find("[LIST_BEGIN]"), std::string::npos);
}

TEST_F(NewDataThreadTest, StopDuringTheDelayEndsWithoutHandingOver) {
  MainHtm(svc.Url("/shell/newdata/marker.dat"));
  QObject context;
  bool handed = false;
  {
    CNewDataThread worker(&context, [&](const std::string&) { handed = true; });
    // The worker is destroyed at the end of this block, long before the 60 s delay ends. Pump then
    // gives any queued callback time to arrive.
    worker.Start(60000);
  }  // stops and joins at once
  Pump(50);
  EXPECT_FALSE(handed);
  EXPECT_TRUE(svc.Requests().empty());
}

}  // namespace
