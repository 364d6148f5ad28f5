// The main frame with real browser pages: layout, start-up pages, new-URL pages, titles,
// the key.txt hand-over, commands, the tab limit, closing, the page and the About box.
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "reader/shelf/BookshelfDlg.h"
#include "res/ShelfIds.h"
#include "platform/Instances.h"
#include "res/ShellIds.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/docview/AboutDlg.h"
#include "shell/frame/FrameUtils.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/tabs/PageTabBar.h"
#include "foundation/widgets/ImageButton.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <sys/stat.h>

namespace {

// Builds a real frame through FrameFixture, with its start-up timer stopped. It fixes the tab
// bar's clock at `m_now`, so tests control when closes happen. It points the service at a local
// address and restores `XDG_RUNTIME_DIR` and `g_appConfig.m_closing` afterwards.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = getenv("XDG_RUNTIME_DIR");
    if (old) m_oldRuntime = old, m_hadRuntime = true;
    std::string run = work.Env().Root() + "/run";
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    AppSettings::SetOverride("[SERVICE_URL]", "http://127.0.0.1:9");
    m_now = 500000;
    // The tab bar reads time only through this source; tests that close tabs advance `m_now`
    // between closes.
    CPageTabBar::SetTickSource([this] { return m_now; });
    // KeyHandOverThroughKeyTxt expects an empty argument before the hand-over, and the global may
    // still hold an earlier test's value.
    g_commandLine.clear();
  }
  void TearDown() override {
    fixture.reset();
    CPageTabBar::SetTickSource({});
    AppSettings::ClearOverrides();
    // ClosingSavesTheRecordWithTheFlagSet and PageAnswersAndLayout set the flag. Left set, it
    // would stop new-window pages in the next test.
    g_appConfig.m_closing = 0;
    if (m_hadRuntime) setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  // Where a page's browser went (once the engine has committed the navigation).
  static std::string Location(CBrowserPageDlg* page) {
    // The wait's result is not checked. If the navigation never commits, the empty URL is returned
    // and the caller's comparison fails.
    WaitFor([page] { return !page->m_browser->GetLocationURL().empty(); }, 5000);
    return page->m_browser->GetLocationURL();
  }
  CMainFrame* MakeFrame(int width = 1000, int height = 700) {
    fixture = std::make_unique<FrameFixture>(width, height);
    // Timer 1 opens the [NEW_URL_BEGIN] pages. NewUrlPagesFromTheList runs it by hand through
    // `OnTimer(1)`.
    fixture->frame->KillFrameTimer(1);
    return fixture->frame.get();
  }
  CPageTabBar* Bar() const { return fixture->frame->m_tabBar; }
  std::vector<std::string> TabTitles() const {
    std::vector<std::string> t;
    for (int i = 0; i < Bar()->GetTabCount(); ++i) t.push_back(U(Bar()->GetTab(i).m_title));
    return t;
  }
  std::string Title() const { return fixture->frame->windowTitle().toStdString(); }

  WorkFolder work;
  std::unique_ptr<FrameFixture> fixture;
  uint32_t m_now = 0;
  std::string m_oldRuntime;
  bool m_hadRuntime = false;
};

TEST_F(FrameTest, ToolBarLayoutFollowsTheWidth) {
  struct Case {
    int width, urlLeft;
  } cases[] = {{1000, 800}, {300, 160}, {360, 160}, {361, 161}};
  CMainFrame* frame = MakeFrame();
  for (const Case& c : cases) {
    frame->resize(c.width, 600);
    frame->LayoutPages();
    EXPECT_EQ(frame->m_urlLeft->geometry(), QRect(c.urlLeft, 0, 6, 46)) << c.width;
    // The edit runs from 6 pixels past the left piece to the 21-pixel go button. At width 1000 it
    // starts at 806 and is 1000 − 21 − 806 = 173 wide.
    EXPECT_EQ(frame->m_urlEdit->geometry(), QRect(c.urlLeft + 6, 13, c.width - 21 - c.urlLeft - 6, 22));
    EXPECT_EQ(frame->m_goButton->geometry(), QRect(c.width - 21, 0, 21, 46));
    // The tab strip sits under the 46-pixel tool bar, 29 pixels high and full width.
    EXPECT_EQ(frame->m_tabBar->geometry(), QRect(0, 46, c.width, 29));
  }
  EXPECT_EQ(frame->m_toolButtons[32771]->geometry(), QRect(0, 0, 40, 46));
  EXPECT_EQ(frame->m_toolButtons[32788]->geometry(), QRect(120, 0, 40, 46));
  // A button the layout never places keeps zero width.
  EXPECT_EQ(frame->m_toolButtons[32773]->geometry().width(), 0);  // never placed
  EXPECT_EQ(U(platform::QStringToGbk(frame->m_urlEdit->text())), "http://打开网址");
}

TEST_F(FrameTest, StartupPagesStandBehindTheMainPageInReverseOrder) {
  work.WriteGbk("data/main.htm",
                "[TAB_BEGIN]\r\n"
                "1*甲*http://127.0.0.1:9/a*\r\n"
                "0 * 乙 * http://127.0.0.1:9/b *\r\n"
                "1*丙*http://127.0.0.1:9/c*\r\n"
                "1*只有两段*\r\n"
                "[TAB_END]\r\n");
  CMainFrame* frame = MakeFrame();
  ASSERT_EQ(frame->OpenStartupPages(), 0);
  // The main page comes first and the listed pages follow in reverse order. The main tab shows
  // "about:blank" until it is activated. Spaces around the fields of the 乙 line are trimmed from
  // caption and URL.
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"about:blank", "丙", "乙", "甲"}));
  CBrowserPageDlg* main = frame->GetMainPage();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(frame->FindPageIndex(main), 0);
  EXPECT_EQ(main->m_kind, 1);
  EXPECT_EQ(main->m_closable, 0);
  CBrowserPageDlg* b = Bar()->GetTabPage(2);
  EXPECT_EQ(b->m_closable, 0);
  EXPECT_EQ(U(b->m_fixedCaption), "乙");
  EXPECT_EQ(b->m_pendingUrl, "http://127.0.0.1:9/b");
  // A page of flag 0 refuses to close, silently.
  MessageBoxRecorder boxes;
  // A return of 1 means the close was refused (0 when a tab closes, below); with flag 0 this
  // happens without a message box.
  EXPECT_EQ(Bar()->CloseTab(2, 0), 1);
  EXPECT_TRUE(boxes.texts.empty());
  // The pending URL is loaded on the first activation, once.
  Bar()->SelectTab(2);
  frame->ActivatePage();
  EXPECT_EQ(b->m_pendingUrl, "");
  EXPECT_EQ(Title(), "乙 - Novarel小说下载器");
  // The main page's own title.
  frame->OnCommand(shellid::ID_MAIN_WINDOW);
  EXPECT_EQ(Bar()->GetCurrentTab(), 0);
  EXPECT_EQ(Title(), "Novarel小说下载器");
  EXPECT_EQ(TabTitles()[0], "Novarel下载器主窗口");
}

TEST_F(FrameTest, RunningTheStartUpAgainMakesNoSecondMainPage) {
  work.WriteGbk("data/main.htm", "[TAB_BEGIN]\r\n1*甲*http://127.0.0.1:9/a*\r\n[TAB_END]\r\n");
  CMainFrame* frame = MakeFrame();
  frame->OpenStartupPages();
  Bar()->SelectTab(1);
  // Running start-up again adds no tab and makes the main page current.
  frame->OpenStartupPages();
  EXPECT_EQ(Bar()->GetTabCount(), 2);
  EXPECT_EQ(Bar()->GetCurrentTab(), 0);
}

TEST_F(FrameTest, NewUrlPagesFromTheList) {
  work.WriteGbk("data/main.htm",
                "[NEW_URL_BEGIN]\r\n"
                "*http://127.0.0.1:9/nocaption*\r\n"
                "NONE*http://127.0.0.1:9/none*\r\n"
                "新闻*  http://127.0.0.1:9/news  *tail\r\n"
                "半截*http://127.0.0.1:9/noend\r\n"
                "空*  *\r\n"
                "[NEW_URL_END]\r\n");
  CMainFrame* frame = MakeFrame();
  frame->OnTimer(1);
  // Timer 1 stops itself after one run, so the list opens once.
  EXPECT_FALSE(frame->IsTimerActive(1));
  // Each page stands behind the current tab, the first one's; the current tab shows its
  // page's own title, which is "about:blank" until the document announces one.
  ASSERT_EQ(Bar()->GetTabCount(), 2);
  CBrowserPageDlg* none = Bar()->GetTabPage(0);
  CBrowserPageDlg* news = Bar()->GetTabPage(1);
  EXPECT_EQ(TabTitles(), (std::vector<std::string>{"about:blank", "新闻"}));
  EXPECT_EQ(Location(none), "http://127.0.0.1:9/none");
  // The caption "NONE" means no fixed caption, so the document's own title will show.
  EXPECT_EQ(none->m_fixedCaption, "");
  EXPECT_EQ(Location(news), "http://127.0.0.1:9/news");
  EXPECT_EQ(U(news->m_fixedCaption), "新闻");
  // A fixed caption wins over what the document announces; without one the title shows.
  news->OnTitleChange("Some document");
  EXPECT_EQ(U(news->m_title), "新闻");
  EXPECT_EQ(TabTitles()[1], "新闻");
  none->OnTitleChange("Own title");
  EXPECT_EQ(TabTitles()[0], "Own title");
  EXPECT_EQ(Title(), "Own title - Novarel小说下载器");
}

TEST_F(FrameTest, KeyHandOverThroughKeyTxt) {
  CMainFrame* frame = MakeFrame();
  // Without the "KEY:" start the file stays and nothing more happens.
  work.WriteGbk("key.txt", "key:小写");
  frame->OnPostedMessage(platform::instances::kWmUser6);
  EXPECT_TRUE(work.Exists("key.txt"));
  EXPECT_EQ(g_commandLine, "");
  EXPECT_FALSE(frame->IsTimerActive(3));
  EXPECT_TRUE(frame->isVisible());
  // The whole text, line break included, becomes the argument.
  work.WriteGbk("key.txt", "KEY:三国\r\n");
  // The same message posted through the instance registry, where this frame is the only instance.
  // It arrives later, so the test waits for the argument.
  auto all = platform::instances::ListInstances();
  ASSERT_EQ(all.size(), 1u);
  ASSERT_TRUE(platform::instances::PostToInstance(all[0], platform::instances::kWmUser6));
  ASSERT_TRUE(WaitFor([&] { return !g_commandLine.empty(); }));
  EXPECT_EQ(U(g_commandLine), "KEY:三国\r\n");
  EXPECT_FALSE(work.Exists("key.txt"));
  EXPECT_TRUE(frame->IsTimerActive(3));
  // Here the keyword timer runs at 100 ms, where the start-up argument gives it 180.
  EXPECT_EQ(frame->TimerInterval(3), 100);
  frame->KillFrameTimer(3);
}

TEST_F(FrameTest, ARefusedPageIsDestroyed) {
  CMainFrame* frame = MakeFrame();
  // With 200 tabs the bar refuses another. The pages are null, so every page child of the view
  // seen below comes from the refused opens.
  for (int i = 0; i < 200; ++i) Bar()->AddTab("t", i, 0, nullptr);
  EXPECT_EQ(frame->OpenPage("about:blank", 1, 1), nullptr);
  EXPECT_EQ(frame->OpenNewWindowPage(), nullptr);
  EXPECT_EQ(Bar()->GetTabCount(), 200);
  // The refused page is destroyed rather than left as a hidden child of the view.
  EXPECT_TRUE(frame->GetActiveView()->findChildren<CBrowserPageDlg*>().isEmpty());
}

TEST_F(FrameTest, ClosingTheLastTabOpensTheDefaultPageFirst) {
  work.WriteGbk("data/main.htm", "[DEFAULT_NULL_URL]\r\nhttp://127.0.0.1:9/start?dir=LOCAL_EXE_PATH\r\n");
  CMainFrame* frame = MakeFrame();
  QPointer<CBrowserPageDlg> only = frame->OpenPage("about:blank", 1, 1);
  // Advanced before each close, as the bar refuses a close that comes right after another.
  m_now += 1000;
  EXPECT_EQ(Bar()->CloseTab(0, 0), 0);
  EXPECT_TRUE(only.isNull());
  ASSERT_EQ(Bar()->GetTabCount(), 1);
  // `LOCAL_EXE_PATH` in [DEFAULT_NULL_URL] is replaced by the app folder, checked in decoded form.
  // The default page opens before the last tab goes, so one tab remains.
  EXPECT_EQ(QUrl(QString::fromStdString(Location(Bar()->GetTabPage(0)))).query(QUrl::FullyDecoded),
            "dir=" + QString::fromStdString(GetAppFolder()));
  // Without the key: the service's page.
  work.WriteGbk("data/main.htm", "");
  m_now += 1000;
  Bar()->CloseTab(0, 0);
  ASSERT_EQ(Bar()->GetTabCount(), 1);
  // Without the key the new page is the service's page under [SERVICE_URL].
  EXPECT_EQ(Location(Bar()->GetTabPage(0)), "http://127.0.0.1:9/gezi/main.asp?flagnew");
}

TEST_F(FrameTest, CloseAllKeepsTheMainPage) {
  CMainFrame* frame = MakeFrame();
  frame->OpenStartupPages();
  frame->OpenPage("about:blank", 1, 1);
  frame->OpenPage("about:blank", 1, 1);
  // "关闭所有页" of the tab-list popup.
  Click(Bar(), QPoint(Bar()->m_listButton.GetRect().left + 3, 5));
  ASSERT_FALSE(Bar()->m_listMenu.isNull());
  QAction* closeAll = Bar()->m_listMenu->actions()[1];
  EXPECT_EQ(closeAll->text(), QString::fromUtf8("关闭所有页"));
  closeAll->trigger();
  EXPECT_EQ(Bar()->GetTabCount(), 1);
  EXPECT_EQ(Bar()->GetTabPage(0), frame->GetMainPage());
  EXPECT_EQ(Bar()->GetCurrentTab(), 0);
}

TEST_F(FrameTest, CommandsOpenTheirPages) {
  work.WriteGbk("data/main.htm", "[BUTTON_TK_URL]\r\nhttp://127.0.0.1:9/own/tk\r\n");
  // The bookstore service and the game site have hosts of their own.
  AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.2:9");
  AppSettings::SetOverride("[GAME_SITE]", "http://127.0.0.3:9/");
  // Each command opens a new current page. The tab shows its URL as the title because no document
  // has announced one; the command with "" opens a page titled empty.
  struct Case {
    int id;
    const char* url;
  } cases[] = {
      {32776, "http://127.0.0.1:9/kadro/hot.asp"},
      {32788, "http://127.0.0.1:9/club/addjy.asp?soft=Novarel小说下载器"},
      {32779, "http://127.0.0.2:9/mynet"},
      {32784, "http://127.0.0.3:9/"},
      {32793, "http://127.0.0.1:9/own/tk"},
      {32794, "http://127.0.0.1:9/folivo/nr.asp"},
      {32774, ""},
  };
  CMainFrame* frame = MakeFrame();
  for (const Case& c : cases) {
    frame->OnCommand(c.id);
    EXPECT_EQ(TabTitles()[Bar()->GetCurrentTab()], c.url) << c.id;
  }
  // Entry i of the tab-list popup selects tab i.
  frame->OnCommand(shellid::ID_TAB_LIST_FIRST + 1);
  EXPECT_EQ(Bar()->GetCurrentTab(), 1);
  // Entry 50 has no tab, so the selection stays on tab 1.
  frame->OnCommand(shellid::ID_TAB_LIST_FIRST + 50);
  EXPECT_EQ(Bar()->GetCurrentTab(), 1);
}

TEST_F(FrameTest, ToolsMenuAndPageCommandsOfTheFrame) {
  CMainFrame* frame = MakeFrame();
  std::vector<int> ids;
  for (QAction* a : frame->ToolsMenu()->actions()) ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
  // Zero marks the separator; the other entries are the command ids, in menu order.
  EXPECT_EQ(ids, (std::vector<int>{32771, 32786, 32776, 0, 32788, 32775}));
  // Search command: "&key=" is needed; a new current page searches.
  EXPECT_EQ(frame->RunPageSearchCommand("http://127.0.0.1:9/?c=folivo_search&d=down&k=x"), 1);
  EXPECT_EQ(frame->RunPageDownloadCommand("http://127.0.0.1:9/?c=folivo_search&d=xscontent&"), 1);
  EXPECT_EQ(Bar()->GetTabCount(), 0);
  // With "&key=" present, 0 and a new page, which becomes current.
  EXPECT_EQ(frame->RunPageSearchCommand("http://127.0.0.1:9/?c=folivo_search&d=down&key=%C3%F7&x=1"), 0);
  EXPECT_EQ(Bar()->GetTabCount(), 1);
  EXPECT_EQ(Bar()->GetCurrentTab(), 0);
}

TEST_F(FrameTest, NotificationIconMenuAndButtons) {
  CMainFrame* frame = MakeFrame();
  std::vector<std::pair<std::string, int>> items;
  for (QAction* a : frame->TrayMenu()->actions()) items.emplace_back(a->text().toStdString(), a->data().toInt());
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{
                       {"退出程序", 32795}, {"隐藏主窗口", 32796}, {"显示主窗口", 32797}, {"关于软件", 32798}}));
  frame->show();
  frame->OnCommand(shellid::ID_TRAY_HIDE);
  EXPECT_FALSE(frame->isVisible());
  // A left press on the notification icon shows the hidden window. A mouse move does nothing, and
  // a right press opens the menu, which is closed again so no popup is left.
  frame->OnTrayIconMessage(CMainFrame::kWmLButtonDown);
  EXPECT_TRUE(frame->isVisible());
  frame->OnTrayIconMessage(0x0200);  // a mouse move does nothing
  EXPECT_FALSE(frame->TrayMenu()->isVisible());
  frame->OnTrayIconMessage(CMainFrame::kWmRButtonDown);
  EXPECT_TRUE(frame->TrayMenu()->isVisible());
  frame->TrayMenu()->close();
}

TEST_F(FrameTest, UrlBoxOpensItsTextUnchanged) {
  CMainFrame* frame = MakeFrame();
  frame->m_urlEdit->setText("  http://127.0.0.1:9/x");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(frame->m_urlEdit, &enter);
  // Enter opens the text exactly as typed, leading spaces included, which becomes the new tab's
  // title. Ctrl+A in the box then selects all of that text.
  EXPECT_EQ(TabTitles(), std::vector<std::string>{"  http://127.0.0.1:9/x"});
  QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(frame->m_urlEdit, &ctrlA);
  EXPECT_EQ(frame->m_urlEdit->selectedText(), "  http://127.0.0.1:9/x");
}

TEST_F(FrameTest, PageAnswersAndLayout) {
  MessageBoxRecorder boxes;
  CMainFrame* frame = MakeFrame();
  frame->OpenStartupPages();
  CBrowserPageDlg* main = frame->GetMainPage();
  // `CanClose(0)` refuses the main page silently; `CanClose(1)` refuses with a message box.
  EXPECT_EQ(main->CanClose(0), 0);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(main->CanClose(1), 0);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"主窗口不能关闭"});
  // The main page: the 140-pixel bar, the browser on the rest.
  ASSERT_NE(main->m_navBar, nullptr);
  main->resize(900, 500);
  main->LayoutPanels();
  // The navigation bar takes 140 pixels, and the browser takes the remaining 900 − 140 = 760.
  EXPECT_EQ(main->m_browser->geometry(), QRect(140, 0, 760, 500));
  // While the window closes, a new-window request opens nothing.
  g_appConfig.m_closing = 1;
  // A non-null start value, so the null after the call shows the page wrote nullptr rather than
  // leaving the pointer alone.
  CWebBrowser2* newBrowser = reinterpret_cast<CWebBrowser2*>(1);
  main->OnNewWindow2(&newBrowser);
  EXPECT_EQ(newBrowser, nullptr);
  EXPECT_EQ(Bar()->GetTabCount(), 1);
  g_appConfig.m_closing = 0;
  main->OnNewWindow2(&newBrowser);
  ASSERT_NE(newBrowser, nullptr);
  // With the flag cleared the request opens a new current page, and the caller gets that page's
  // browser.
  EXPECT_EQ(Bar()->GetTabCount(), 2);
  EXPECT_EQ(Bar()->GetTabPage(Bar()->GetCurrentTab())->m_browser, newBrowser);
}

TEST_F(FrameTest, ShelfNoticeReachesTheMainPagesShelf) {
  work.WriteGbk("data/main.htm", "[MAIN_WIDTH_V3]\r\n300\r\n");
  // The file under drive_d/shelf of the test environment shows in the list as D:\shelf\saved.txt.
  work.Env().WriteFile("drive_d/shelf/saved.txt", "x");
  CMainFrame* frame = MakeFrame();
  // Returns 0 both without a main page and with a main page that has no shelf.
  EXPECT_EQ(frame->NotifyShelfPanel(2), 0);  // no main page yet
  frame->OpenStartupPages();
  CBrowserPageDlg* main = frame->GetMainPage();
  EXPECT_EQ(frame->NotifyShelfPanel(2), 0);  // a main page without a shelf
  main->m_shelf = new CBookshelfDlg(main, nullptr);
  main->m_shelf->m_folder->setText("D:\\shelf");
  // The shelf stands between the navigation bar and the [MAIN_WIDTH_V3] strip of the browser.
  main->resize(900, 500);
  main->LayoutPanels();
  // The shelf fills what lies between the 140-pixel bar and the 300-pixel strip set by
  // [MAIN_WIDTH_V3]: 900 − 140 − 300 = 460.
  EXPECT_EQ(main->m_shelf->geometry(), QRect(140, 0, 460, 500));
  EXPECT_EQ(main->m_browser->geometry(), QRect(600, 0, 300, 500));

  frame->NotifyShelfPanel(2);
  main->m_shelf->WaitForScan();
  QCoreApplication::processEvents();
  auto* files = main->m_shelf->findChild<CStyledListCtrl*>(QString::number(shelfid::IDC_FILE_LIST));
  ASSERT_NE(files, nullptr);
  ASSERT_GT(files->GetItemCount(), 0);
  // Column 6 of the last row holds the full path, and the shelf folder is stored with a trailing
  // backslash.
  EXPECT_EQ(files->GetItemText(files->GetItemCount() - 1, 6), "D:\\shelf\\saved.txt");
  EXPECT_EQ(g_appConfig.ShelfFolder(), "D:\\shelf\\");

  // The first scan's TXT files go into the P2P share list, which is written out.
  main->m_shelf->StartScan(CBookshelfDlg::kScanWithShares);
  main->m_shelf->WaitForScan();
  QCoreApplication::processEvents();
  // Each share entry is name, tab, full path, tab, then "\r\n".
  EXPECT_NE(work.Read("data/shlist.txt").find("saved.txt\tD:\\shelf\\saved.txt\t\r\n"), std::string::npos);
}

TEST_F(FrameTest, DownloadPanelDecidesClosingCaptionAndLayout) {
  work.WriteGbk("data/main.htm", "[KADRON_WIDTH_V3]\r\n300\r\n");
  CMainFrame* frame = MakeFrame();
  frame->OpenStartupPages();
  CBrowserPageDlg* page = frame->OpenPage("about:blank", 1, 1);
  page->m_closable = 0;
  page->m_fixedCaption = "fixed";
  auto* panel = new CNovelDownloadDlg(page);
  page->m_downloadPanel = panel;
  panel->m_pPage = page;
  // An idle panel lets even a page of flag 0 close; a busy one refuses.
  EXPECT_EQ(page->CanClose(0), 1);
  panel->m_bDownloading = 1;
  EXPECT_EQ(page->CanClose(0), 0);
  panel->m_bDownloading = 0;
  EXPECT_EQ(page->GetTabCaption(), panel->GetPageTitle());
  page->resize(1000, 500);
  page->LayoutPanels();
  // The browser keeps the 300-pixel [KADRON_WIDTH_V3] strip, and the panel has the rest: 1000 −
  // 300 = 700.
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 700, 500));
  EXPECT_EQ(page->m_browser->geometry(), QRect(700, 0, 300, 500));
  // The main page with a panel still stays: an idle panel gets the main page's refusal,
  // a busy one its own.
  MessageBoxRecorder boxes;
  CBrowserPageDlg* main = frame->GetMainPage();
  main->m_downloadPanel = new CNovelDownloadDlg(main);
  main->m_downloadPanel->m_pPage = main;
  EXPECT_EQ(main->CanClose(1), 0);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"主窗口不能关闭"});
  main->m_downloadPanel->m_bDownloading = 1;
  EXPECT_EQ(main->CanClose(1), 0);
  EXPECT_EQ(boxes.texts.back(), "正在下载章节,请停止下载后再关闭");
  EXPECT_EQ(boxes.texts.size(), 2u);
  main->m_downloadPanel->m_bDownloading = 0;
  main->resize(1000, 500);
  main->LayoutPanels();
  // On the main page the panel starts after the 140-pixel bar: 1000 − 140 − 300 = 560.
  EXPECT_EQ(main->m_downloadPanel->geometry(), QRect(140, 0, 560, 500));
  // "关闭所有页" closes the other pages and keeps the main page with its panel.
  frame->OnCommand(shellid::ID_CLOSE_ALL_TABS);
  EXPECT_EQ(Bar()->GetTabCount(), 1);
  EXPECT_EQ(frame->GetMainPage(), main);
  // Closing the other pages brought no further message box, and the main page kept its panel.
  EXPECT_EQ(boxes.texts.size(), 2u);
}

// Records the keys it is given.
class KeySink : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<int> keys;

 protected:
  // The base handler is not called, so each event stays accepted and does not travel on to the
  // browser or page.
  void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

TEST_F(FrameTest, KeysInsideTheBrowserReachItWhileThePageConsumesItsOwn) {
  CMainFrame* frame = MakeFrame();
  CBrowserPageDlg* page = frame->OpenPage("about:blank", 1, 1);
  auto* inner = new KeySink(page->m_browser);  // like the engine's own key widget
  for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}) {
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(inner, &ev);
  }
  // Return and Escape reach a widget inside the browser unchanged, so the page does not take them
  // first.
  EXPECT_EQ(inner->keys, (std::vector<int>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape sent to the page itself is consumed there: the page stays visible.
  QApplication::sendEvent(page, &escape);
  EXPECT_TRUE(page->isVisible());
}

TEST_F(FrameTest, ClosingSavesTheRecordWithTheFlagSet) {
  CMainFrame* frame = MakeFrame(640, 480);
  QPointer<CBrowserPageDlg> page = frame->OpenPage("about:blank", 1, 1);
  frame->close();
  // The flag stays set after the close, the page is hidden, and its browser is gone.
  EXPECT_EQ(g_appConfig.m_closing, 1);
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(page->m_browser, nullptr);
  std::string bytes = work.Read("data/gconfig.dat");
  ASSERT_EQ(bytes.size(), 524u);
  // The saved record is 524 bytes with byte 520 set to 1, which AppStartTest's start clears again.
  EXPECT_EQ(bytes[520], 1);
  // A new-window request of a page now opens nothing.
  CWebBrowser2* nb = nullptr;
  page->OnNewWindow2(&nb);
  EXPECT_EQ(nb, nullptr);
}

TEST_F(FrameTest, MainPanelWidthFromTheList) {
  struct Case {
    const char* value;
    int width;
  } cases[] = {{"-5", 10}, {"", 0}, {"250", 250}};
  for (const Case& c : cases) {
    work.WriteGbk("data/main.htm", std::string("[MAIN_WIDTH_V3]\r\n") + c.value + "\r\n");
    EXPECT_EQ(GetMainPanelWidth(), c.width) << c.value;
  }
}

TEST_F(FrameTest, LinkSearchNeedsTheMainPage) {
  CMainFrame* frame = MakeFrame();
  RunLinkSearch(G("a*b*玄幻*"));
  // Without a main page the link search opens nothing; with one it opens a page behind it that
  // becomes current.
  EXPECT_EQ(Bar()->GetTabCount(), 0);
  frame->OpenStartupPages();
  RunLinkSearch(G("a*b*玄幻*"));
  EXPECT_EQ(Bar()->GetTabCount(), 2);
  EXPECT_EQ(Bar()->GetCurrentTab(), 1);
}

TEST_F(FrameTest, AboutBoxClosesByEscapeAndCloseBox) {
  CMainFrame* frame = MakeFrame();
  // With both counts 0 the version line ends in "(0 /0 )".
  EXPECT_EQ(U(CAboutDlg::VersionLine(0, 0)), "Novarel小说下载器  版本:Ver1.80 正式版 (0 /0 )");
  {
    CAboutDlg dlg(frame);
    dlg.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &escape);
    EXPECT_FALSE(dlg.isVisible());
    // Escape rejects the About box without opening a page.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(Bar()->GetTabCount(), 0);
  }
  {
    CAboutDlg dlg(frame);
    dlg.show();
    auto* home = dlg.findChild<QPushButton*>("2");
    ASSERT_NE(home, nullptr);
    // This button opens the [MAKER_SITE] page and leaves the box open; `close()` then succeeds,
    // and button "1094" stays hidden.
    home->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(TabTitles(), std::vector<std::string>{AppSettings::Get("[MAKER_SITE]")});
    EXPECT_TRUE(dlg.close());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(Bar()->GetTabCount(), 1);
    EXPECT_FALSE(dlg.findChild<QPushButton*>("1094")->isVisible());
  }
}

TEST_F(FrameTest, ScreenshotOfTheMainWindow) {
  work.WriteGbk("data/main.htm", "[TAB_BEGIN]\r\n1*小说排行*http://127.0.0.1:9/a*\r\n[TAB_END]\r\n");
  CMainFrame* frame = MakeFrame(1000, 600);
  frame->OpenStartupPages();
  frame->OpenPage("about:blank", 1, 1)->OnTitleChange(G("第一章 风起"));
  // Gives the pages time to paint before the grab. The test checks only that the picture could be
  // made and saved.
  Pump(300);
  QImage shot = frame->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save("/tmp/kadro-mainframe.png"));
}

}  // namespace
