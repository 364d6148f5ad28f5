// The page tab strip driven by mouse events: layout and captions, the 200-tab limit,
// the 800 ms rule, closing all, dragging. Pages here have no browser and no frame.
#include "foundation/text/TextUtils.h"
#include "shell/page/BrowserPageDlg.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "shell/tabs/PageTabBar.h"
#include "tests/novels/NovelTestSupport.h"
#include "tests/support/LocalService.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

class TabBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSharedObjects();
    ASSERT_EQ(g_mainFrame, nullptr);
    m_now = 100000;
    CPageTabBar::SetTickSource([this] { return m_now; });
    bar = std::make_unique<CPageTabBar>();
    bar->CreateButtons();
    bar->resize(1000, 29);
    bar->show();
  }
  void TearDown() override {
    for (int i = 0; i < bar->GetTabCount(); ++i) delete bar->GetTabPage(i);
    bar.reset();
    CPageTabBar::SetTickSource({});
  }
  CBrowserPageDlg* AddPage(const std::string& title, int kind = 0) {
    auto* page = new CBrowserPageDlg();
    page->m_kind = kind;
    if (kind == CBrowserPageDlg::kMainPage) page->m_closable = 0;
    EXPECT_EQ(bar->AddTab(title, bar->GetTabCount(), 0, page), 0);
    return page;
  }
  QPoint Middle(int i) const {
    TabRect r = bar->GetTab(i).GetRect();
    return QPoint((r.left + r.right) / 2, 10);
  }
  QPoint CloseBox(int i) const {
    TabRect r = bar->GetTab(i).GetCloseRect();
    return QPoint(r.left + 5, r.top + 5);
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (int i = 0; i < bar->GetTabCount(); ++i) t.push_back(bar->GetTab(i).m_title);
    return t;
  }

  uint32_t m_now = 0;
  std::unique_ptr<CPageTabBar> bar;
};

TEST_F(TabBarTest, WidthsShrinkToThirtyThenSlivers) {
  struct Case {
    int stripWidth, tabs;
    int first, last;  // widths of the first and the last tab
  } cases[] = {
      {1000, 5, 170, 170},   // 850 fits into 871
      {1000, 6, 145, 145},   // 871 / 1020 of 170
      {1000, 40, 30, 5},     // 30 at least; those that still do not fit are slivers
      {679, 10, 55, 55},
      {100, 1, 5, 5},        // no room at all: even the first tab is a sliver
  };
  for (const Case& c : cases) {
    bar->resize(c.stripWidth, 29);
    while (bar->GetTabCount() < c.tabs) AddPage("t");
    while (bar->GetTabCount() > c.tabs) {
      delete bar->GetTabPage(0);
      bar->m_tabs[0].m_page = nullptr;
      m_now += 1000;
      bar->CloseTab(0, 0);
    }
    bar->RecalcLayout();
    EXPECT_EQ(bar->GetTab(0).GetRect().Width(), c.first) << c.stripWidth << "/" << c.tabs;
    EXPECT_EQ(bar->GetTab(c.tabs - 1).GetRect().Width(), c.last) << c.stripWidth << "/" << c.tabs;
    EXPECT_EQ(bar->m_newButton.GetRect().left, bar->GetTab(c.tabs - 1).GetRect().right);
  }
  bar->resize(1000, 29);
  bar->RecalcLayout();
  EXPECT_EQ(bar->m_menuButton.GetRect().left, 940);
  EXPECT_EQ(bar->m_listButton.GetRect().left, 912);
}

TEST_F(TabBarTest, CaptionsFollowTheTabWidth) {
  const std::string title = G("斗破苍穹最新章节");
  EXPECT_EQ(PageTab::CaptionForWidth(title, 55), "...");
  EXPECT_EQ(U(PageTab::CaptionForWidth(title, 70)), U(ShortenText(title, 5)));
  EXPECT_EQ(PageTab::CaptionForWidth(title, 170), ShortenText(title, 19));
  // The strip paints without a page behind any tab.
  AddPage(title);
  AddPage("about:blank");
  EXPECT_FALSE(bar->DrawStrip().isNull());
}

TEST_F(TabBarTest, TheTwoHundredAndFirstTabIsRefused) {
  for (int i = 0; i < 200; ++i) ASSERT_EQ(bar->AddTab("t", i, 0, nullptr), 0);
  EXPECT_EQ(bar->AddTab("one too many", 0, 1, nullptr), 1);
  EXPECT_EQ(bar->GetTabCount(), 200);
  EXPECT_EQ(bar->GetTab(0).m_title, "t");
  EXPECT_EQ(bar->GetCurrentTab(), 0);
}

TEST_F(TabBarTest, AddTabInsertsAtTheIndexOrAppends) {
  AddPage("a");
  AddPage("b");
  bar->AddTab("x", 1, 1, nullptr);
  bar->AddTab("z", 99, 0, nullptr);
  bar->AddTab("y", -1, 0, nullptr);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "x", "b", "z", "y"}));
  EXPECT_EQ(bar->GetCurrentTab(), 1);
  EXPECT_EQ(bar->SelectTab(5), 0);
  EXPECT_EQ(bar->GetTabPage(5), nullptr);
  EXPECT_EQ(bar->SetTabTitleByPage(reinterpret_cast<CBrowserPageDlg*>(0x1), "q"), -1);
}

TEST_F(TabBarTest, PressSelectsAndTheCloseBoxOfAnotherTabOnlySelects) {
  AddPage("a");
  AddPage("b");
  AddPage("c");
  SendMouse(bar.get(), QEvent::MouseButtonPress, Middle(2));
  SendMouse(bar.get(), QEvent::MouseButtonRelease, Middle(2));
  EXPECT_EQ(bar->GetCurrentTab(), 2);
  Click(bar.get(), CloseBox(0));
  EXPECT_EQ(bar->GetCurrentTab(), 0);
  EXPECT_EQ(bar->GetTabCount(), 3);
  // Now it is current: its close box closes it.
  m_now += 1000;
  QPointer<CBrowserPageDlg> first = bar->GetTabPage(0);
  Click(bar.get(), CloseBox(0));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(first.isNull());
}

TEST_F(TabBarTest, ClosesWithinEightHundredMillisecondsAreRefused) {
  AddPage("a");
  AddPage("b");
  AddPage("c");
  AddPage("d");
  m_now += 5000;
  DoubleClick(bar.get(), Middle(3));
  EXPECT_EQ(bar->GetTabCount(), 3);
  m_now += 799;
  DoubleClick(bar.get(), Middle(0));
  EXPECT_EQ(bar->GetTabCount(), 3);
  m_now += 1;
  DoubleClick(bar.get(), Middle(0));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c"}));
  // The tick count wraps like the system's.
  m_now = 0xFFFFFF00u;
  bar->m_lastCloseTick = m_now;
  m_now += 0x400;
  EXPECT_EQ(bar->CloseTab(0, 0), 0);
}

TEST_F(TabBarTest, ClosingLeftOfTheCurrentKeepsTheIndex) {
  AddPage("a");
  AddPage("b");
  AddPage("c");
  bar->SelectTab(1);
  m_now += 5000;
  EXPECT_EQ(bar->CloseTab(0, 0), 0);
  EXPECT_EQ(bar->GetCurrentTab(), 1);
  EXPECT_EQ(bar->GetTab(1).m_title, "c");
  m_now += 5000;
  EXPECT_EQ(bar->CloseTab(1, 0), 0);
  EXPECT_EQ(bar->GetCurrentTab(), 0);
  EXPECT_EQ(bar->CloseTab(7, 0), 1);
}

TEST_F(TabBarTest, MainPageRefusesWithItsMessage) {
  MessageBoxRecorder boxes;
  AddPage("main", CBrowserPageDlg::kMainPage);
  AddPage("b");
  m_now += 5000;
  DoubleClick(bar.get(), Middle(0));
  EXPECT_EQ(bar->GetTabCount(), 2);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"主窗口不能关闭"});
}

TEST_F(TabBarTest, CloseAllKeepsPagesThatRefuseInOrder) {
  MessageBoxRecorder boxes;
  QPointer<CBrowserPageDlg> a = AddPage("a");
  AddPage("main", CBrowserPageDlg::kMainPage);
  QPointer<CBrowserPageDlg> b = AddPage("b");
  CBrowserPageDlg* fixed = AddPage("fixed");
  fixed->m_closable = 0;
  bar->SelectTab(3);
  EXPECT_EQ(bar->CloseAllTabs(), 0);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"main", "fixed"}));
  EXPECT_EQ(bar->GetCurrentTab(), 0);
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(boxes.texts.empty());  // asked silently
  // Not subject to the 800 ms rule.
  AddPage("c");
  EXPECT_EQ(bar->CloseAllTabs(), 0);
  EXPECT_EQ(bar->GetTabCount(), 2);
}

// A double click acts once: it is not passed on as a second press, which would give the
// tab that slid into the closed one's place a close-box press.
TEST_F(TabBarTest, ADoubleClickClosesOneTabAndPressesNothingElse) {
  MessageBoxRecorder boxes;
  AddPage("a");
  AddPage("b");
  AddPage("main", CBrowserPageDlg::kMainPage);
  m_now += 5000;
  DoubleClick(bar.get(), CloseBox(1));  // the first press selects b, the double click closes it
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a", "main"}));
  EXPECT_EQ(bar->GetCurrentTab(), 1);
  EXPECT_TRUE(boxes.texts.empty());  // the main page that slid in was not pressed

  // On the current tab's close box the first press already closes it: the double click
  // that follows asks nothing of the tab now under the cursor.
  m_now += 5000;
  bar->SelectTab(0);
  DoubleClick(bar.get(), CloseBox(0));
  EXPECT_EQ(Titles(), std::vector<std::string>{"main"});
  EXPECT_TRUE(boxes.texts.empty());
}

// Closing all tabs while a panel loads its list (its page closes, and its destructor
// handles events while it waits for its worker) and another downloads (its page stays):
// no tab record points at a page that is being destroyed, so a page opened by an event
// handled meanwhile walks only live pages.
TEST_F(TabBarTest, CloseAllWhilePanelsLoadAndDownload) {
  TestEnv env;
  LocalService svc;
  noveltest::PointSitesAt(svc.Port());
  MessageBoxRecorder boxes;
  const std::string name = G("星河旅人");
  CBrowserPageDlg* loading = AddPage("loading");
  CBrowserPageDlg* downloading = AddPage("downloading");
  AddPage("plain");
  downloading->OpenNovelDownload(name + "\t" + svc.Url("127.0.0.11", "/book/2/") + "\t\t", "D:\\out\\");
  downloading->m_downloadPanel->m_pauseMs = 0;
  downloading->m_downloadPanel->WaitForWorker();
  downloading->m_downloadPanel->StartDownload("down_all");
  loading->OpenNovelDownload(name + "\t" + svc.Url("127.0.0.11", "/book/3/") + "\t\t", "D:\\out\\");
  ASSERT_TRUE(loading->m_downloadPanel->IsWorkerRunning());

  bool walked = false;
  QTimer::singleShot(0, [&] {
    walked = true;
    AddPage("opened meanwhile");
    for (int i = 0; i < bar->GetTabCount(); ++i) EXPECT_NE(bar->GetTabPage(i), loading) << i;
  });
  EXPECT_EQ(bar->CloseAllTabs(), 0);
  EXPECT_TRUE(walked);
  ASSERT_GE(bar->GetTabCount(), 1);
  EXPECT_EQ(bar->GetTabPage(0), downloading);
  for (int i = 0; i < bar->GetTabCount(); ++i) EXPECT_NE(bar->GetTabPage(i), loading) << i;
  downloading->m_downloadPanel->OnButtonStopDownload();
  downloading->m_downloadPanel->WaitForWorker();
}

TEST_F(TabBarTest, DragMovesOnePlacePerMove) {
  AddPage("a");
  AddPage("b");
  AddPage("c");
  AddPage("d");
  SendMouse(bar.get(), QEvent::MouseButtonPress, Middle(0));
  MoveWithLeftButton(bar.get(), Middle(0));  // starts the drag
  EXPECT_EQ(bar->m_dragIndex, 0);
  MoveWithLeftButton(bar.get(), Middle(3));  // far right in one move
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "a", "c", "d"}));
  EXPECT_EQ(bar->GetCurrentTab(), 1);
  MoveWithLeftButton(bar.get(), Middle(3) + QPoint(2, 0));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c", "a", "d"}));
  MoveWithLeftButton(bar.get(), Middle(0));  // back left: one place
  EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "a", "c", "d"}));
  SendMouse(bar.get(), QEvent::MouseButtonRelease, Middle(0));
  EXPECT_EQ(bar->m_dragIndex, -1);
  EXPECT_EQ(bar->GetCurrentTab(), 1);
}

TEST_F(TabBarTest, NoDragWithOneTab) {
  AddPage("a");
  SendMouse(bar.get(), QEvent::MouseButtonPress, Middle(0));
  MoveWithLeftButton(bar.get(), Middle(0) + QPoint(30, 0));
  EXPECT_EQ(bar->m_dragIndex, -1);
}

TEST_F(TabBarTest, TabListPopupListsEveryTabBehindTheTwoCommands) {
  AddPage("a");
  AddPage(G("很长的标题很长的标题很长的标题很长的标题很长的标题"));
  bar->SelectTab(1);
  Click(bar.get(), QPoint(bar->m_listButton.GetRect().left + 3, 5));
  ASSERT_FALSE(bar->m_listMenu.isNull());
  QList<QAction*> actions = bar->m_listMenu->actions();
  ASSERT_EQ(actions.size(), 5);
  EXPECT_EQ(actions[0]->data().toInt(), 32789);
  EXPECT_EQ(actions[1]->data().toInt(), 32790);
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_EQ(actions[3]->data().toInt(), 1124);
  EXPECT_FALSE(actions[3]->isChecked());
  EXPECT_FALSE(actions[3]->isCheckable());  // no empty check box beside the other tabs
  EXPECT_EQ(actions[4]->data().toInt(), 1125);
  EXPECT_TRUE(actions[4]->isChecked());
  EXPECT_LE(platform::QStringToGbk(actions[4]->text()).size(), 37u);
  bar->m_listMenu->close();
}

}  // namespace
