// The real engine against the local service: command links of a GBK page, new-window
// requests, window.external, the default text encoding and "about:" pages.
#include "shell/browser/WebBrowser2.h"

#include "foundation/config/AppSettings.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "shell/navbar/NavBarDlg.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/PageCommand.h"
#include "tests/browser/QtApp.h"
#include "tests/novels/NovelTestSupport.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Pumps the Qt event loop in 20 ms slices with a 2 ms sleep until done() holds or ms milliseconds
// pass, then asks done() once more so a condition met on the last pass still counts; engine
// callbacks and signals only arrive while events are processed.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

// runJavaScript answers asynchronously, so the callback fills result and done while WaitFor spins;
// if no answer comes in time the default, invalid QVariant is returned.
QVariant RunJs(CWebBrowser2& browser, const QString& script) {
  QVariant result;
  bool done = false;
  browser.page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitFor([&] { return done; });
  return result;
}

// The connection is made before Navigate so a DocumentComplete sent during the call is not missed,
// and it is dropped afterwards so the lambda holding the local flag does not fire on later loads.
bool LoadAndWait(CWebBrowser2& browser, const std::string& url) {
  bool loaded = false;
  auto c = QObject::connect(&browser, &CWebBrowser2::DocumentComplete, [&] { loaded = true; });
  browser.Navigate(url);
  const bool ok = WaitFor([&] { return loaded; });
  QObject::disconnect(c);
  return ok;
}

// Records what the commands ask of the program.
struct RecordingPage : CPageCommandSink {
  // Set by the test before any command runs; PageUrl reads through it.
  CWebBrowser2* browser = nullptr;
  std::vector<std::string> calls;
  bool IsClosing() const override { return false; }
  std::string PageUrl() const override { return browser->GetLocationURL(); }
  // Unlike a raw recorder, the novel, search and download entries store the decoded values, so the
  // expectations compare names and list URLs rather than whole command URLs.
  void OpenRecommendedNovel(const std::string& url, bool inNewPage) override {
    std::string record;
    CPageCommand::RecommendedNovelRecord(url, record);
    calls.push_back((inNewPage ? "novel-new:" : "novel:") + record);
  }
  void LaunchTool(const std::string& n, const std::string& id, const std::string& exe) override {
    calls.push_back("tool:" + n + "|" + id + "|" + exe);
  }
  void ShowMessage(const std::string& text) override { calls.push_back("message:" + text); }
  int RunSearchCommand(const std::string& url) override {
    std::string keyword;
    CPageCommand::SearchKeywordFromUrl(url, keyword);
    calls.push_back("search:" + keyword);
    return 0;
  }
  int RunDownloadCommand(const std::string& url) override {
    std::string record;
    CPageCommand::DownloadRecordFromUrl(url, record);
    calls.push_back("download:" + record);
    return 0;
  }
};

class BrowserWebEngineTest : public ::testing::Test {
 protected:
  // One application and one local service serve every test of the suite; the service is deleted
  // after the last test.
  static void SetUpTestSuite() {
    TestApp();
    s_service = new LocalService;
  }
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }
  static LocalService* s_service;
};

LocalService* BrowserWebEngineTest::s_service = nullptr;

// The BeforeNavigate2 handler cancels whenever Dispatch takes the URL as a command. Each case
// clicks one element by id and expects exactly one recorded call; afterwards the service's request
// log must hold no "/cmd/" target and the list URL must be unchanged, showing that cancelled
// navigations never left the page.
TEST_F(BrowserWebEngineTest, CommandLinksReachTheHandlerDecodedAndThePageStays) {
  CWebBrowser2 browser;
  browser.resize(800, 600);
  RecordingPage page;
  page.browser = &browser;
  QObject::connect(&browser, &CWebBrowser2::BeforeNavigate2,
                   [&](const std::string& url, bool, bool* cancel) {
                     if (CPageCommand::Dispatch(url, page)) *cancel = true;
                   });
  const std::string listUrl = s_service->Url("/main/tj.asp");
  ASSERT_TRUE(LoadAndWait(browser, listUrl));
  EXPECT_EQ(browser.GetLocationName(), GBK("推荐小说"));

  const std::string novel = GBK("星河旅人");
  // The list names its novels on the service that served it.
  const std::string siteA = s_service->Url("127.0.0.11", "/book/1/");
  // id is the element clicked, call the single record it must produce.
  struct Case {
    const char* id;
    std::string call;
  };
  const std::vector<Case> cases = {
      {"n1", "novel:" + novel + "\t" + siteA},
      {"n10", "novel-new:" + novel + "\t" + s_service->Url("127.0.0.20", "/read/9/")},
      {"tool", "tool:" + GBK("网页浏览器") + "|webbo|webbo.exe"},
      {"search", "search:" + GBK("星河 旅人")},
      {"download", "download:" + novel + "\t" + siteA},
  };
  for (const Case& c : cases) {
    page.calls.clear();
    RunJs(browser, QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(c.id)));
    ASSERT_TRUE(WaitFor([&] { return !page.calls.empty(); })) << c.id;
    EXPECT_EQ(page.calls, std::vector<std::string>{c.call}) << c.id;
  }
  // Nothing went to the server and the list is still shown.
  for (const auto& r : s_service->Requests()) EXPECT_EQ(r.target.find("/cmd/"), std::string::npos) << r.target;
  EXPECT_EQ(browser.GetLocationURL(), listUrl);
}

// The NewWindow2 receiver creates a browser, records the URLs it is asked to load and returns it
// through target; the vector owns the windows so they outlive the lambda. Each of the two clicks
// must create one window that loads the expected URL.
TEST_F(BrowserWebEngineTest, NewWindowRequestsGetTheBrowserTheReceiverGives) {
  CWebBrowser2 browser;
  std::vector<std::unique_ptr<CWebBrowser2>> windows;
  std::vector<std::string> popupUrls;
  QObject::connect(&browser, &CWebBrowser2::NewWindow2, [&](CWebBrowser2** target) {
    windows.push_back(std::make_unique<CWebBrowser2>());
    QObject::connect(windows.back().get(), &CWebBrowser2::BeforeNavigate2,
                     [&](const std::string& url, bool, bool*) { popupUrls.push_back(url); });
    *target = windows.back().get();
  });
  ASSERT_TRUE(LoadAndWait(browser, s_service->Url("/main/tj.asp")));
  RunJs(browser, QStringLiteral("document.getElementById('blank').click()"));
  ASSERT_TRUE(WaitFor([&] { return popupUrls.size() >= 1; }));
  RunJs(browser, QStringLiteral("document.getElementById('open').click()"));
  ASSERT_TRUE(WaitFor([&] { return popupUrls.size() >= 2; }));
  EXPECT_EQ(windows.size(), 2u);
  EXPECT_EQ(popupUrls[0], s_service->Url("/main/new.asp"));
  EXPECT_EQ(popupUrls[1], s_service->Url("/gezi/main.asp"));
}

TEST_F(BrowserWebEngineTest, AFileThePageHandsOverIsSavedWhereTheUserSaysOrNotAtAll) {
  TestEnv env;
  std::vector<std::string> answers = {"", "D:\\got\\tool.exe"};
  std::vector<std::string> asked;
  // The second hook answers file prompts from answers in order, an empty answer first and a path
  // second, and records kind and title of each prompt.
  platform::dialogs::SetHooks({{}, [&](const std::string& kind, const std::string& title) {
                                 asked.push_back(kind + "|" + title);
                                 std::string answer = answers.front();
                                 answers.erase(answers.begin());
                                 return answer;
                               }});
  std::filesystem::create_directories(env.Drive('D') + "/got");
  const std::string saved = env.Drive('D') + "/got/tool.exe";
  CWebBrowser2 browser;
  // A type the engine does not show: a download. Refused first, then saved.
  for (int i = 0; i < 2; ++i) {
    const size_t before = asked.size();
    browser.Navigate(s_service->Url("/setup/files/webbo.exe"));
    ASSERT_TRUE(WaitFor([&] { return asked.size() > before; }));
  }
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(saved) && std::filesystem::file_size(saved) > 0; }));
  // The hooks are cleared before the checks, since they capture this test's locals.
  platform::dialogs::SetHooks({});
  EXPECT_EQ(asked, std::vector<std::string>(2, "save|" + GBK("另存为")));
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The saved file must start with "#!/bin/sh", the start of what the service sends for this path.
  EXPECT_EQ(bytes.rfind("#!/bin/sh", 0), 0u);
  // Only the one answered download was written.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(env.Drive('D') + "/got"),
                          std::filesystem::directory_iterator()),
            1);
}

// window.external answers "folivo" to any name that begins with "ka", compared case-sensitively,
// and has no "Kadron"; the frame is read only after its readyState is "complete".
TEST_F(BrowserWebEngineTest, ExternalEncodingAndAboutPages) {
  CWebBrowser2 browser;
  ASSERT_TRUE(LoadAndWait(browser, s_service->Url("/main/tj.asp")));
  EXPECT_EQ(RunJs(browser, "window.external.kadron").toString(), QStringLiteral("folivo"));
  EXPECT_EQ(RunJs(browser, "window.external.kaXYZ").toString(), QStringLiteral("folivo"));
  EXPECT_EQ(RunJs(browser, "typeof window.external.Kadron").toString(), QStringLiteral("undefined"));
  // Frames get it too.
  ASSERT_TRUE(WaitFor([&] {
    return RunJs(browser, "document.getElementById('frame').contentDocument.readyState").toString() ==
           QStringLiteral("complete");
  }));
  EXPECT_EQ(RunJs(browser, "document.getElementById('frame').contentWindow.external.kadron").toString(),
            QStringLiteral("folivo"));

  // A page that names no charset is read as GBK.
  ASSERT_TRUE(LoadAndWait(browser, s_service->Url("/browser/nocharset.htm")));
  EXPECT_EQ(browser.GetLocationName(), GBK("中文标题"));

  // "about:" followed by HTML shows that HTML.
  ASSERT_TRUE(LoadAndWait(browser, CNavBarDlg::LoadingPage()));
  EXPECT_EQ(RunJs(browser, "document.body.innerText").toString().simplified(),
            QStringLiteral("数据加载中,请稍候.... Loading..."));

  // An empty URL loads nothing: the page stays where it is (no "http://").
  const std::string before = browser.GetLocationURL();
  // loadStarted is watched for 300 ms; for an empty or blank text it must not fire and the URL
  // must stay as it was.
  for (const char* empty : {"", " "}) {
    bool started = false;
    auto c = QObject::connect(browser.page(), &QWebEnginePage::loadStarted, [&] { started = true; });
    browser.Navigate(empty);
    WaitFor([&] { return started; }, 300);
    QObject::disconnect(c);
    EXPECT_FALSE(started) << '"' << empty << '"';
    EXPECT_EQ(browser.GetLocationURL(), before);
  }
}

// A save path in data\xsconfig.ini under C:\app, the current folder, is expected back as the
// panel's save folder with a trailing backslash.
TEST_F(BrowserWebEngineTest, ANovelLinkOfAPageOpensItsDownloadPanel) {
  TestEnv env;
  const std::string oldFolder = platform::fs::GetCurrentFolder();
  env.WriteFile("drive_c/app/data/xsconfig.ini", "[SAVE_PATH]\r\nE:\\books\r\n");
  platform::fs::SetCurrentFolder("C:\\app\\");
  {
    CBrowserPageDlg page;
    page.OnInitDialog();
    ASSERT_TRUE(LoadAndWait(*page.m_browser, s_service->Url("/main/tj.asp")));
    // The navigation test answers at once; the command (which may open modal dialogs)
    // runs only after the answer has been given.
    bool cancel = false;
    // An ordinary service URL is let through with cancel left false.
    page.OnBeforeNavigate2(s_service->Url("/main/new.asp?open_tj"), &cancel);
    EXPECT_FALSE(cancel);
    // The novels of the list are on this test's service: the sites' adapters are pointed there.
    noveltest::PointSitesAt(s_service->Port());
    const std::string siteA = s_service->Url("127.0.0.11", "/book/1/");
    page.OnBeforeNavigate2(s_service->Url("/cmd/tj.asp?open_tj_xs&n=A&u=" + siteA), &cancel);
    EXPECT_TRUE(cancel);
    // The command URL is cancelled at once but the panel is not there yet; it appears only once
    // WaitFor lets the event loop run the command.
    EXPECT_EQ(page.m_downloadPanel, nullptr);
    ASSERT_TRUE(WaitFor([&] { return page.m_downloadPanel != nullptr; }));
    EXPECT_EQ(page.m_downloadPanel->m_strName, "A");
    page.m_downloadPanel->WaitForWorker();
    // The panel sent the browser to its companion page: back to the list.
    ASSERT_TRUE(WaitFor([&] {
      return LoadAndWait(*page.m_browser, s_service->Url("/main/tj.asp")) &&
             RunJs(*page.m_browser, QStringLiteral("document.getElementById('n1') !== null")).toBool();
    }));
    RunJs(*page.m_browser, QStringLiteral("document.getElementById('n1').click()"));
    // Clicking n1 points the panel at the novel from the list, with its list URL on this service
    // and this page as its owner.
    ASSERT_TRUE(WaitFor([&] { return page.m_downloadPanel->m_strName == GBK("星河旅人"); }));
    EXPECT_EQ(page.m_downloadPanel->m_pPage, &page);
    EXPECT_EQ(page.m_downloadPanel->m_strName, GBK("星河旅人"));
    EXPECT_EQ(page.m_downloadPanel->m_strListUrl, siteA);
    EXPECT_EQ(page.m_downloadPanel->m_strSaveFolder, "E:\\books\\");
    // The worker is waited for before the page is destroyed.
    page.m_downloadPanel->WaitForWorker();
    page.DestroyWindow();
  }
  // Settings overrides and the current folder are restored for the tests that follow.
  AppSettings::ClearOverrides();
  platform::fs::SetCurrentFolder(oldFolder);
}

}  // namespace
