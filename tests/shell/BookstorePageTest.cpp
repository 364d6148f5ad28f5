// The bookstore page with the real frame: the start-up tab that opens it, its layout, the
// panel that the frame finds, "本机打开" into a reader page, and the reader's bookstore
// menu forwarded by the frame to the panel.
#include "bookstore/dialogs/NetBookArticleDlg.h"
#include "bookstore/dialogs/NetBookUrlDlg.h"
#include "bookstore/panel/NetBookDlg.h"
#include "foundation/config/AppSettings.h"
#include "foundation/widgets/FieldListBox.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "shell/browser/WebBrowser2.h"
#include "reader/window/AutoPageDlg.h"
#include "reader/window/ReaderDlg.h"
#include "res/BookstoreIds.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/tabs/PageTabBar.h"
#include "tests/support/LocalService.h"
#include "tests/support/NextDialog.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

using namespace bookstoreid;

class BookstorePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppSettings::SetOverride("[SERVICE_URL]", "http://127.0.0.1:9");
    AppSettings::SetOverride("[BOOKSTORE_URL]", svc.Url(""));
    work.WriteGbk("data/main.htm", "[TAB_BEGIN]\r\n1*我的网上书城*" + svc.Url("/mynet/?flag=mynetbook_run") +
                                       "*\r\n[TAB_END]\r\n[BUTTON_MYNET_BOOK]\r\n" + svc.Url("/mynet/") + "\r\n");
    // Closing a tab is refused right after another close: time moves on between them.
    CPageTabBar::SetTickSource([this] { return m_now += 10000; });
    fixture = std::make_unique<FrameFixture>(1000, 700);
    fixture->frame->KillFrameTimer(1);
  }
  void TearDown() override {
    fixture.reset();
    CPageTabBar::SetTickSource({});
    AppSettings::ClearOverrides();
  }
  CPageTabBar* Bar() const { return fixture->frame->m_tabBar; }

  // The start-up pages, then the bookstore tab activated: its panel with the public data.
  CNetBookDlg* OpenBookstore() {
    CMainFrame* frame = fixture->frame.get();
    EXPECT_EQ(frame->OpenStartupPages(), 0);
    Bar()->SelectTab(1);
    frame->ActivatePage();
    CNetBookDlg* panel = frame->GetNetBookDlg();
    if (!panel) return nullptr;
    EXPECT_TRUE(WaitFor([panel] { return panel->m_editStatus->text() == QStringLiteral("取数据完成"); }, 20000));
    return panel;
  }

  LocalService svc;
  WorkFolder work;
  RuntimeDir runtime{work.Env().Root() + "/run"};
  MessageBoxRecorder boxes;
  std::unique_ptr<FrameFixture> fixture;
  uint32_t m_now = 500000;
};

TEST_F(BookstorePageTest, StartupTabOpensTheBookstorePage) {
  CNetBookDlg* panel = OpenBookstore();
  ASSERT_NE(panel, nullptr);
  CBrowserPageDlg* page = Bar()->GetTabPage(1);
  EXPECT_EQ(page->m_kind, CBrowserPageDlg::kBookstore);
  EXPECT_EQ(page->m_netBook, panel);
  EXPECT_EQ(U(page->GetTabCaption()), "我的网上书城");
  EXPECT_TRUE(panel->isVisible());
  // The panel on the left, the browser in the 300-pixel strip on the right.
  EXPECT_EQ(panel->geometry().left(), 0);
  EXPECT_EQ(panel->geometry().right() + 1, page->width() - 300);
  EXPECT_EQ(page->m_browser->geometry().left(), page->width() - 300);
  EXPECT_EQ(panel->m_listClass->GetCount(), 2);
  EXPECT_TRUE(boxes.texts.empty());
}

// "本机打开": a new current page whose reader shows the article; its bookstore menu goes
// through the frame to the panel.
TEST_F(BookstorePageTest, ArticleOpensInAReaderPageWhoseMenuReachesThePanel) {
  CNetBookDlg* panel = OpenBookstore();
  ASSERT_NE(panel, nullptr);
  CBrowserPageDlg* bookstorePage = Bar()->GetTabPage(1);
  const std::string record = panel->m_listArticle->GetItemText(0, 3);
  panel->m_listArticle->SetRowSelected(0, true);
  panel->OnClickArticleList(0, 1);
  ASSERT_TRUE(boxes.texts.empty()) << boxes.texts[0];
  CBrowserPageDlg* readerPage = Bar()->GetTabPage(Bar()->GetCurrentTab());
  ASSERT_NE(readerPage, nullptr);
  EXPECT_EQ(U(readerPage->GetTabCaption()), "欢迎使用网上书城_网上书城_阅读");
  ASSERT_NE(readerPage->m_reader, nullptr);
  CReaderDlg* reader = readerPage->m_reader;
  EXPECT_EQ(reader->m_articleRecord, record);
  EXPECT_EQ(U(reader->Title()), "欢迎使用网上书城");
  // The new reader has the keyboard once the window is active again after the transfer
  // dialog: the paging keys need no click into it first.
  fixture->frame->activateWindow();
  EXPECT_TRUE(WaitFor([reader] { return QApplication::focusWidget() == reader->m_editPage; }));

  // 查看引用网址: the source URL of the article's trailer.
  std::string shownUrl;
  OnNextDialog<CNetBookUrlDlg>([&](CNetBookUrlDlg* dlg) {
    shownUrl = dlg->m_editUrl->text().toStdString();
    dlg->reject();
  });
  reader->OnMenuArticleUrl();
  EXPECT_EQ(shownUrl, "http://127.0.0.1/");

  // 修改本文 needs a login; then the dialog gets the article's URL and text.
  reader->OnMenuEditArticle();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"请先登录账号,若无账号,请先注册账号"});
  panel->m_strUserId = "2";
  std::string content;
  OnNextDialog<CNetBookArticleDlg>([&](CNetBookArticleDlg* dlg) {
    content = dlg->m_editContent->toPlainText().toStdString();
    EXPECT_EQ(dlg->m_editUrl->text().toStdString(), "http://127.0.0.1/");
    dlg->reject();
  });
  reader->OnMenuEditArticle();
  EXPECT_EQ(content, "这是公共书架上的第一篇文章。\n第二行。\n");

  // The bookstore page closed: the panel is gone, the commands say so.
  boxes.texts.clear();
  Bar()->CloseTab(fixture->frame->FindPageIndex(bookstorePage), 0);
  ASSERT_EQ(fixture->frame->GetNetBookDlg(), nullptr);
  reader->OnMenuEditArticle();
  reader->OnMenuDeleteArticle();
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"你己退出网上书城,不能进行编辑操作.",
                                                   "你己退出网上书城,不能进行删除操作."}));
}

// A close that reaches the frame while a dialog of a page's panel runs (the "exit" of
// another instance) ends the dialog first; the pages go once its handler has returned,
// not under the dialog made on the reader's stack.
TEST_F(BookstorePageTest, CloseDuringAReaderDialogWaitsForTheDialog) {
  CNetBookDlg* panel = OpenBookstore();
  ASSERT_NE(panel, nullptr);
  panel->m_listArticle->SetRowSelected(0, true);
  panel->OnClickArticleList(0, 1);
  CMainFrame* frame = fixture->frame.get();
  QPointer<CReaderDlg> reader = Bar()->GetTabPage(Bar()->GetCurrentTab())->m_reader;
  ASSERT_NE(reader, nullptr);
  bool closedAtOnce = true;
  OnNextDialog<CAutoPageDlg>([&](CAutoPageDlg*) { closedAtOnce = frame->close(); });
  reader->OnButtonAutoPage();
  EXPECT_FALSE(closedAtOnce);
  ASSERT_NE(reader, nullptr);  // still there when its handler returned
  EXPECT_TRUE(WaitFor([frame] { return frame->m_destroyed; }));
}

}  // namespace
