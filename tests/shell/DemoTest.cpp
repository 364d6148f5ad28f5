// The demo as a new user meets it, against the local service with the demo's own
// data\main.htm: every address that a visible control opens answers with a page of a text
// type, and a novel opened from the main page's list leaves that list beside its panel.
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/GbkText.h"
#include "reader/dict/EnglishDict.h"
#include "res/ShellIds.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/frame/FrameUtils.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/PageCommand.h"
#include "tests/novels/NovelTestSupport.h"
#include "tests/support/LocalService.h"

#include "ShellTestSupport.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

struct Reply {
  long status = 0;
  std::string type;
  std::string body;
};

size_t Append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// A plain GET of a URL given in GBK bytes; like the browser, every byte outside printable
// ASCII goes as its own %XX escape.
Reply Fetch(const std::string& url) {
  std::string escaped;
  for (unsigned char c : url) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    escaped += (c <= 0x20 || c >= 0x7F) ? std::string(hex) : std::string(1, static_cast<char>(c));
  }
  Reply r;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, escaped.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
  if (curl_easy_perform(curl) == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    if (type) r.type = type;
  }
  curl_easy_cleanup(curl);
  return r;
}

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string run = work.Env().Root() + "/run";
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    const std::string base = svc.Url("");
    for (const char* key : {"[SERVICE_URL]", "[BOOKSTORE_URL]", "[TOOL_SITE_ROOT]"}) AppSettings::SetOverride(key, base);
    for (const char* key : {"[MAKER_SITE]", "[GAME_SITE]"}) AppSettings::SetOverride(key, base + "/");
    // The demo's data\main.htm, as the launcher's update pass fetches it.
    const Reply page = Fetch(svc.Url("/kadro/main.asp?flag=u&Ver=201"));
    ASSERT_EQ(page.status, 200);
    work.WriteBytes("data/main.htm", page.body);
  }
  void TearDown() override {
    fixture.reset();
    AppSettings::ClearOverrides();
  }

  WorkFolder work;
  LocalService svc;
  std::unique_ptr<FrameFixture> fixture;
};

TEST_F(DemoTest, EveryAddressOfAVisibleControlHasAPage) {
  std::vector<std::string> urls = {
      CMainFrame::CommandUrl(shellid::ID_HOT_SEARCH),        // 热搜, and the tools menu
      CMainFrame::CommandUrl(shellid::ID_SUGGEST),           // 建议, and the tools menu
      AppSettings::Get("[MAKER_SITE]"),                      // About box, 软件主页
      ServicePage("/gezi/main.asp?flagnew"),                 // the new-page button
      CPageCommand::SearchPageUrl(GBK("明朝")),              // 下载, the navigation bar's search
      ReadMainConfigValue("[MAIN_URL_V4]"),                  // the main page's two lists
      ReadMainConfigValue("[MAIN_URL_V4_NEWXS]"),
      ReadMainConfigValue("[LY_URL]"),                       // the navigation bar's suggestion
      svc.Url("127.0.0.31", "/post-novel-1001-1.shtml"),     // 浏览原网页 of a forum thread
  };
  std::string tabs[10];
  const int n = ReadMainConfigList("[TAB_BEGIN]", "[TAB_END]", tabs, 10);  // start-up tabs
  ASSERT_GE(n, 1);
  for (int i = 0; i < n; ++i) {
    const size_t a = tabs[i].find('*'), b = tabs[i].find('*', a + 1), c = tabs[i].find('*', b + 1);
    urls.push_back(tabs[i].substr(b + 1, c - b - 1));
  }
  const std::string bookstore = ReadMainConfigValue("[BUTTON_MYNET_BOOK]");
  if (!bookstore.empty()) urls.push_back(bookstore);
  // The reader's "显示单词详细解释" beside the card of a clicked word.
  std::string explain = ReadMainConfigValue("[READER_ENGLISH_EXPLAIN]");
  ASSERT_NE(explain.find("WORD_WORD"), std::string::npos);
  ReplaceAll(explain, "WORD_WORD", "quick");
  urls.push_back(explain);

  for (const std::string& url : urls) {
    ASSERT_FALSE(url.empty());
    const Reply r = Fetch(url);
    EXPECT_EQ(r.status, 200) << url;
    EXPECT_EQ(r.type.rfind("text/", 0), 0u) << url << " " << r.type;
  }
}

// The demo gives the download panel's layout its values: the main page keeps a strip for
// its browser beside the panel, and that strip shows the recommended list.
TEST_F(DemoTest, ANovelOpenedOnTheMainPageLeavesTheListBesideItsPanel) {
  MessageBoxRecorder boxes;
  noveltest::PointSitesAt(svc.Port());
  fixture = std::make_unique<FrameFixture>(1200, 700);
  fixture->frame->KillFrameTimer(1);
  fixture->frame->OpenStartupPages();
  CBrowserPageDlg* main = fixture->frame->GetMainPage();
  ASSERT_NE(main, nullptr);
  // The bar's latest list is still pending: the panel's companion page must not lose to it.
  ASSERT_TRUE(main->m_navBar->IsListNavigationPending());
  main->OpenNovelDownload(GBK("星河旅人") + "\t" + svc.Url("127.0.0.11", "/book/1/") + "\t\t", "D:\\out\\");
  EXPECT_FALSE(main->m_navBar->IsListNavigationPending());
  main->m_downloadPanel->WaitForWorker();
  main->resize(1200, 600);
  main->LayoutPanels();
  const int strip = CNovelDownloadDlg::GetPageWidth();
  EXPECT_GE(strip, 200);
  EXPECT_EQ(main->m_browser->geometry(), QRect(1200 - strip, 0, strip, 600));
  EXPECT_TRUE(WaitFor([&] { return main->m_browser->GetLocationURL().find("/main/tj.asp?t=") != std::string::npos; },
                      10000))
      << main->m_browser->GetLocationURL();
  const Reply companion = Fetch(main->m_downloadPanel->GetCompanionUrl());
  EXPECT_EQ(companion.status, 200);
  EXPECT_NE(companion.body.find(GBK("推荐小说")), std::string::npos);
}

// The demo's dictionary, as the update installs it: a word clicked in the reader's sample
// text has a card with its meaning, also through the suffix rules.
TEST_F(DemoTest, TheDictionaryKnowsTheWordsOfTheSampleText) {
  const Reply file = Fetch(svc.Url("/update/files/eng3.db"));
  ASSERT_EQ(file.status, 200);
  work.WriteBytes("data/eng3.db", file.body);
  CEnglishDict dict;
  ASSERT_EQ(dict.Load(), 0);
  CEnglishDict::Result result{"jumps"};
  ASSERT_EQ(dict.Lookup(result), 0);
  EXPECT_EQ(result[1], "jump");
  EXPECT_EQ(platform::GbkToUtf8(result[3]), "v. 跳,跳跃");
}

}  // namespace
