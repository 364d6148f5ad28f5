// The page tool bar: made hidden by every browser page, its buttons' places, the body text
// of the shown page, read-aloud file names, the add-favourite dialog's choices and the web
// favourites address.
#include "shell/pagesave/AddFavoriteDlg.h"
#include "shell/tools/PageToolBarDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "res/PageToolIds.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/page/BrowserPageDlg.h"
#include "foundation/widgets/ImageButton.h"
#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

// OpenPage builds the page together with its bar. Pump(50) lets queued resize and layout events
// run, and after a 900x600 resize the bar is still hidden with empty geometry.
TEST(PageToolBarTest, EveryPageHasOneHiddenAtZeroSize) {
  WorkFolder work;
  FrameFixture fixture;
  CBrowserPageDlg* page = fixture.frame->OpenPage("about:blank", 1, 1);
  ASSERT_NE(page, nullptr);
  CPageToolBarDlg* bar = page->m_pageToolBar;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_page, page);
  EXPECT_EQ(bar->objectName(), "1129");
  page->resize(900, 600);
  Pump(50);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 0, 0));
}

// A bar on its own is laid out from construction (m_layoutReady is 1). Buttons start at x=5 and
// are 80 wide with an 8-pixel gap: 5+80+8=93, 93+88=181, 181+88=269. The fourth is 150 wide, and
// none of them moves when the bar is resized to 700x40.
TEST(PageToolBarTest, ButtonsSitAtTheirPlaces) {
  CPageToolBarDlg bar;
  EXPECT_EQ(bar.m_layoutReady, 1);
  bar.resize(700, 40);
  const struct {
    int id;
    const char* text;
    QRect place;
  } buttons[] = {
      {pagetoolid::IDC_ADD_FAVORITE, "收藏本网页", QRect(5, 5, 80, 22)},
      {pagetoolid::IDC_SAVE_PAGE, "下载本网页", QRect(93, 5, 80, 22)},
      {pagetoolid::IDC_READ_ALOUD, "语音阅读", QRect(181, 5, 80, 22)},
      {pagetoolid::IDC_WEBBO, "Webbo浏览器安全浏览网页", QRect(269, 5, 150, 22)},
  };
  for (const auto& b : buttons) {
    auto* w = bar.findChild<CImageButton*>(QString::number(b.id));
    ASSERT_NE(w, nullptr) << b.id;
    EXPECT_EQ(w->text(), QString::fromUtf8(b.text));
    EXPECT_EQ(w->geometry(), b.place) << b.id;
    EXPECT_EQ(w->m_drawStyle, 1);
  }
}

TEST(PageToolBarTest, BodyTextOfTheShownPage) {
  WorkFolder work;
  FrameFixture fixture;
  CBrowserPageDlg* page = fixture.frame->OpenPage("about:blank", 1, 1);
  ASSERT_NE(page, nullptr);
  bool loaded = false;
  QObject::connect(page->m_browser, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
  // The page is an about: URL with inline GBK HTML; GetBodyText returns only the paragraph,
  // without the script's contents.
  page->m_browser->Navigate(G("about:<html><body><p>第一行</p><script>var s='x';</script></body></html>"));
  ASSERT_TRUE(WaitFor([&] { return loaded; }, 20000));
  EXPECT_EQ(page->m_pageToolBar->GetBodyText(), G("第一行"));
}

TEST(PageToolBarTest, ReadAloudNames) {
  // Reset so that numbering starts at web1. Each fallback call takes the next number, as the three
  // cases web1..web3 show in order. A title is shortened like a file name, an empty title takes
  // the text's first 60 bytes, and a long title is cut to 60.
  CPageToolBarDlg::s_webNameCounter = 0;
  const std::string longTitle(70, 'a');
  const struct {
    std::string title, text, name;
  } cases[] = {
      {G("网页 标题!"), "ignored", G("网页标题")},
      {"", "", "web1"},
      {"", "", "web2"},
      {"!!!", "text", "web3"},  // a title that shortens to nothing does not fall back to the text
      {"", std::string(120, 'b'), std::string(60, 'b')},
      {longTitle, "", std::string(60, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(CPageToolBarDlg::ReadAloudName(c.title, c.text), c.name) << c.title;
  // The read-aloud file goes to the app folder under data\tmp, with "[阅读]" before the name and
  // ".html" after it.
  EXPECT_EQ(CPageToolBarDlg::ReadAloudPath("x"), GetAppFolder() + G("data\\tmp\\[阅读]x.html"));
}

TEST(PageToolBarTest, NetFavoriteUrlEncodesTitleAndUrl) {
  WorkFolder work;
  AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.1:8400");
  // GBK bytes are percent-escaped, space becomes %20 and + becomes %2B. In the url, ':', '/', '?'
  // and '&' are escaped but '=' is kept; the base comes from the BOOKSTORE_URL setting.
  EXPECT_EQ(CPageToolBarDlg::NetFavoriteUrl(G("我的 书A+B"), "http://a/b?c=1&d"),
            "http://127.0.0.1:8400/mynet/add.asp?t_t=%CE%D2%B5%C4%20%CA%E9A%2BB&t_u=http%3A%2F%2Fa%2Fb%3Fc=1%26d");
  // Once data/main.htm has a [MYNET_ADD_URL] template, every T_URL and T_TITLE in it is replaced.
  // The title "T_URL" comes out as T%5FURL and is not replaced again, while the url "x y" fills
  // u=.
  work.WriteGbk("data/main.htm", "[MYNET_ADD_URL]\r\nhttp://127.0.0.1:9/fav?u=T_URL&t=T_TITLE&again=T_TITLE\r\n");
  EXPECT_EQ(CPageToolBarDlg::NetFavoriteUrl("T_URL", "x y"), "http://127.0.0.1:9/fav?u=x%20y&t=T%5FURL&again=T%5FURL");
}

TEST(AddFavoriteDlgTest, Choices) {
  const struct {
    // choice: 1 local, 2 net, 0 closed. The timer uses dlg as its context and fires inside
    // DoModal's loop.
    int button;  // 0: the close box
    int choice;
    int result;
  } cases[] = {
      {pagetoolid::IDC_LOCAL_FAVORITE, 1, QDialog::Accepted},
      {pagetoolid::IDC_NET_FAVORITE, 2, QDialog::Accepted},
      {0, 0, QDialog::Rejected},
  };
  for (const auto& c : cases) {
    CAddFavoriteDlg dlg;
    EXPECT_EQ(dlg.objectName(), "1131");
    QTimer::singleShot(20, &dlg, [&dlg, &c] {
      if (c.button)
        dlg.findChild<QPushButton*>(QString::number(c.button))->click();
      else
        dlg.close();
    });
    EXPECT_EQ(dlg.DoModal(), c.result) << c.button;
    EXPECT_EQ(dlg.m_choice, c.choice) << c.button;
  }
}

}  // namespace
