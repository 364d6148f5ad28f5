// The demo as a new user meets it, against the local service with the demo's own
// data\main.htm: every visible control of the main window leads to a page in Chinese, every
// address such a control opens answers with one, and a novel opened from the main page's
// list leaves that list beside its panel.
#include "foundation/config/AppSettings.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "foundation/text/TextUtils.h"
#include "novels/openarticle/OpenArticleDlg.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/GbkText.h"
#include "reader/dict/EnglishDict.h"
#include "res/ShellIds.h"
#include "shell/browser/WebBrowser2.h"
#include "res/NavBarIds.h"
#include "shell/frame/FrameUtils.h"
#include "shell/navbar/NavBarDlg.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/PageCommand.h"
#include "shell/tabs/PageTabBar.h"
#include "shell/tools/ToolLauncher.h"
#include "foundation/widgets/ImageButton.h"
#include "foundation/widgets/NavButton.h"
#include "tests/novels/NovelTestSupport.h"
#include "tests/support/LocalService.h"

#include "ShellTestSupport.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <functional>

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

bool HasChinese(const std::string& gbk) {
  for (unsigned char c : gbk)
    if (c >= 0x81) return true;
  return false;
}

// A page in Chinese, as the browser shows it: a page type, its charset declared (GBK for
// the service's pages, UTF-8 for a forum's), and Chinese text; the service's own 404 page
// has neither.
::testing::AssertionResult IsChinesePage(const std::string& url) {
  const Reply r = Fetch(url);
  std::string lower = r.body;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (r.status != 200 || r.type.rfind("text/html", 0) != 0 || lower.find("charset=") == std::string::npos ||
      !HasChinese(r.body))
    return ::testing::AssertionFailure() << url << ": " << r.status << " " << r.type << " " << r.body.substr(0, 200);
  return ::testing::AssertionSuccess();
}

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string run = work.Env().Root() + "/run";
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    const std::string base = svc.Url("");
    for (const char* key : {"[SERVICE_URL]", "[BOOKSTORE_URL]", "[TOOL_SITE_ROOT]"}) AppSettings::SetOverride(key, base);
    AppSettings::SetOverride("[SETUP_URL]", base + "/setup/");
    for (const char* key : {"[MAKER_SITE]", "[GAME_SITE]", "[ABOUT_CONTACT]"}) AppSettings::SetOverride(key, base + "/");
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
  urls.push_back(AppSettings::Get("[ABOUT_CONTACT]"));                // About box
  urls.push_back(CNetBookEndpoints::GetReadPageUrl("r1"));            // the bookstore's public article
  urls.push_back(ReadMainConfigValue("[KADRON_URL]"));                // a download panel's companion
  // The sibling tools a visible control starts, when they cannot be installed: the web
  // browser of the pages' tool links, the reader of the open-article chooser.
  for (const char* tool : {"webbo", "folivo"}) urls.push_back(CToolLauncher::GetToolPageUrl(tool));
  // The reader's "显示单词详细解释" beside the card of a clicked word.
  std::string explain = ReadMainConfigValue("[READER_ENGLISH_EXPLAIN]");
  ASSERT_NE(explain.find("WORD_WORD"), std::string::npos);
  ReplaceAll(explain, "WORD_WORD", "quick");
  urls.push_back(explain);

  for (const std::string& url : urls) {
    ASSERT_FALSE(url.empty());
    EXPECT_TRUE(IsChinesePage(url));
  }
}

// Every visible control of the main window pressed as a user presses it: the tool bar's
// placed buttons, the tools menu, the tab strip's new-page button, the navigation bar's
// list and suggestion buttons and the open-article chooser's reader button (the reader
// not installed). Each shows a page whose title and text are Chinese. The About box's
// addresses are in the test above.
TEST_F(DemoTest, EveryVisibleControlOfTheMainWindowLeadsToAChinesePage) {
  MessageBoxRecorder boxes;
  fixture = std::make_unique<FrameFixture>(1200, 700);
  CMainFrame* frame = fixture->frame.get();
  frame->KillFrameTimer(1);
  frame->OpenStartupPages();
  CBrowserPageDlg* main = frame->GetMainPage();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->m_navBar, nullptr);

  // What a control showed: a page it opened, or the main page it sent to `list`.
  struct Control {
    std::string name;
    std::function<void()> press;
    bool opensPage;
    std::string list = "";
  };
  std::vector<Control> controls;
  for (const auto& [id, button] : frame->m_toolButtons) {
    if (!button->isVisible() || button->width() == 0 || id == shellid::ID_MAIN_WINDOW) continue;
    controls.push_back({"tool bar " + std::to_string(id), [b = button] { b->click(); }, true});
  }
  ASSERT_EQ(controls.size(), 3u);  // 下载, 热搜, 建议
  for (QAction* action : frame->ToolsMenu()->actions()) {
    const int id = action->data().toInt();
    if (action->isSeparator() || id == shellid::ID_MAIN_WINDOW || id == shellid::ID_APP_ABOUT_MENU) continue;
    controls.push_back({"menu " + action->text().toStdString(), [action] { action->trigger(); }, true});
  }
  controls.push_back({"new page", [frame] {
                        const TabRect r = frame->m_tabBar->m_newButton.GetRect();
                        Click(frame->m_tabBar, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
                      }, true});
  for (const auto& [id, key] : {std::pair{navbarid::IDC_RECOMMEND, "[MAIN_URL_V4]"},
                                 std::pair{navbarid::IDC_LATEST, "[MAIN_URL_V4_NEWXS]"}})
    controls.push_back({std::string("bar ") + key, [main, id = id] { main->m_navBar->Button(id)->click(); }, false,
                        CNavBarDlg::ListUrl(key)});
  controls.push_back({"bar suggestion", [main] { main->m_navBar->Button(navbarid::IDC_SUGGEST)->click(); }, true});
  controls.push_back({"chooser's reader", [frame] {
                        COpenArticleDlg chooser(frame);
                        chooser.m_strFile = "D:\\out\\" + GBK("星河旅人.txt");
                        chooser.m_openInReader->click();
                      }, true});

  // The start-up's own list first: a list button pressed while it is pending would race it.
  ASSERT_TRUE(WaitFor([&] { return !main->m_navBar->IsListNavigationPending(); }));
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    const int tabs = frame->m_tabBar->GetTabCount();
    c.press();
    CBrowserPageDlg* page = main;
    if (c.opensPage) {
      ASSERT_TRUE(WaitFor([&] { return frame->m_tabBar->GetTabCount() == tabs + 1; }));
      page = frame->m_tabBar->GetTabPage(frame->m_tabBar->GetCurrentTab());
      ASSERT_NE(page, main);
    }
    // Shown: a page of the service (not the bar's loading page), titled by its own
    // <title>, which a page without one would have replaced by its address.
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::string url = page->m_browser->GetLocationURL(), title = page->m_browser->GetLocationName();
          return url.rfind("http://", 0) == 0 && (c.opensPage || url == c.list) && HasChinese(title) &&
                 title.find("127.0.0.1") == std::string::npos;
        },
        15000))
        << page->m_browser->GetLocationURL() << " " << U(page->m_browser->GetLocationName());
    EXPECT_TRUE(IsChinesePage(page->m_browser->GetLocationURL()));
  }
  // The reader not installed: the chooser said where to get it.
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_NE(boxes.texts.back().find("请到Tarvik软件官网去下载安装《Folivo阅读器》"), std::string::npos);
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
