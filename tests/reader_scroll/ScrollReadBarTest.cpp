// The scroll-reading bar on a browser page: made by the scroll view over the pages of the
// test template, its row of controls, the page list and arrows, start and stop, and the
// speed options reaching the shown page's script.
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "reader/scroll/ScrollOptionsDlg.h"
#include "reader/scroll/ScrollPagingDlg.h"
#include "reader/scroll/ScrollReadBarDlg.h"
#include "res/ReaderIds.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/page/BrowserPageDlg.h"
#include "reader/scroll/ScrollGlobals.h"
#include "foundation/widgets/ImageButton.h"
#include "tests/shell/ShellTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads a source-tree file in binary so the template is copied byte for byte.
std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(SourceDir() + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// runJavaScript answers through a callback, so this waits with WaitFor, for up to 20000 ms, until
// the callback has stored the value. If it has not come by then, the returned QVariant is empty.
QVariant RunJs(CWebBrowser2& browser, const QString& script) {
  QVariant result;
  bool done = false;
  browser.page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitFor([&] { return done; }, 20000);
  return result;
}

// Controls carry the decimal text of their resource id as their object name.
QWidget* Child(QWidget& parent, int id) { return parent.findChild<QWidget*>(QString::number(id)); }

class ScrollReadBarTest : public ::testing::Test {
 protected:
  // The scroll globals get a fixed font and small pause and step before the page is built. The
  // test template is placed at data/scroll.html of the work folder for the scroll view to use.
  void SetUp() override {
    g_scrollFont = LogFont();
    g_scrollFont.m_height = -16;
    g_scrollLineHeight = 20;
    g_scrollPauseMs = 50;
    g_scrollStepPx = 3;
    m_work.WriteBytes("data/scroll.html", ReadSourceFile("tests/scroll/data/scroll.html"));
    m_page.resize(900, 400);
    m_page.OnInitDialog();
    m_page.show();
  }
  void TearDown() override {
    // Restores the plain exec runner that some tests replace, and deletes the page files left in
    // data\tmp so the next test starts without them.
    CScrollReadBarDlg::s_runOptionsDlg = [](CScrollOptionsDlg& dlg) { return dlg.exec(); };
    for (const std::string& name : platform::fs::ListFolder(GetAppFolder() + "data\\tmp\\", "*.html"))
      platform::fs::RemoveFile(GetAppFolder() + "data\\tmp\\" + name);
  }
  // Opens a scroll view of `kb` kilobytes of text in 10 KB pages and waits for page 1.
  CScrollReadBarDlg* OpenBook(int kb) {
    // The connection is made before OpenScrollView so that a DocumentComplete emitted during the
    // call is not missed. It is removed afterwards because `loaded` lives only in this call.
    bool loaded = false;
    auto c = QObject::connect(m_page.m_browser, &CWebBrowser2::DocumentComplete, [&] { loaded = true; });
    // The first argument is the page size in KB, and the text is kb * 1024 bytes of 'x'.
    EXPECT_EQ(m_page.OpenScrollView(10, G("书"), std::string(kb * 1024, 'x')), 0);
    EXPECT_TRUE(WaitFor([&] { return loaded; }, 30000));
    QObject::disconnect(c);
    return m_page.m_scrollBar;
  }
  // The page file number the browser shows, once it got there.
  bool WaitForPage(int page) {
    const std::string tail = "/data/tmp/" + std::to_string(g_scrollDocNo) + "_" + std::to_string(page) + ".html";
    return WaitFor([&] {
      const std::string url = m_page.m_browser->GetLocationURL();
      return url.size() >= tail.size() && url.compare(url.size() - tail.size(), tail.size(), tail) == 0;
    }, 30000);
  }
  WorkFolder m_work;
  MessageBoxRecorder m_messages;
  CBrowserPageDlg m_page;
};

TEST_F(ScrollReadBarTest, TheScrollViewGivesThePageItsBarAboveTheBrowser) {
  CScrollReadBarDlg* bar = OpenBook(45);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_pOwnerPage, &m_page);
  EXPECT_EQ(bar->parentWidget(), &m_page);
  EXPECT_TRUE(bar->isVisible());
  // The bar takes a 30-pixel strip at the top, and the browser fills the remaining 370 of the
  // 400-pixel height.
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 900, 30));
  EXPECT_EQ(m_page.m_browser->geometry(), QRect(0, 30, 900, 370));

  // One row from x = 5, y = 4, three pixels apart, in this order; the list is 150 wide.
  int x = 5;
  for (int id : {scrollid::IDC_SCROLL_OPTIONS, scrollid::IDC_START_SCROLL, scrollid::IDC_STOP_SCROLL,
                 scrollid::IDC_PREV_PAGE, scrollid::IDC_PAGE_LIST, scrollid::IDC_NEXT_PAGE,
                 scrollid::IDC_FULL_SCREEN}) {
    QWidget* w = Child(*bar, id);
    ASSERT_NE(w, nullptr) << id;
    EXPECT_EQ(w->pos(), QPoint(x, 4)) << id;
    EXPECT_LE(w->y() + w->height(), 30) << id;
    x += w->width() + 3;
  }
  EXPECT_EQ(bar->m_pageList->width(), 150);
  EXPECT_EQ(bar->m_btnFullScreen->text(), QString::fromUtf8("全屏显示"));

  // 45 KB in 10 KB pages: five files, the first selected, the arrows usable.
  EXPECT_EQ(bar->m_docNo, g_scrollDocNo);
  // 45 KB in 10 KB pages rounds up to 5 pages.
  EXPECT_EQ(bar->m_pageCount, 5);
  ASSERT_EQ(bar->m_pageList->count(), 5);
  EXPECT_EQ(bar->m_pageList->itemText(4), QString::fromUtf8("第 5 页(共5页)"));
  EXPECT_EQ(bar->m_pageList->currentIndex(), 0);
  // With more than one page both arrows are usable, and Stop stays off until scrolling starts.
  EXPECT_TRUE(bar->m_btnPrev->isEnabled());
  EXPECT_TRUE(bar->m_btnNext->isEnabled());
  EXPECT_TRUE(bar->m_btnStart->isEnabled());
  EXPECT_FALSE(bar->m_btnStop->isEnabled());
}

TEST_F(ScrollReadBarTest, ArrowsWrapAroundThePageFiles) {
  CScrollReadBarDlg* bar = OpenBook(45);
  ASSERT_NE(bar, nullptr);
  // Each arrow press selects the wrapped list index and loads that page's file.
  bar->m_btnPrev->click();  // page 1 -> page 5
  EXPECT_EQ(bar->m_pageList->currentIndex(), 4);
  EXPECT_TRUE(WaitForPage(5)) << m_page.m_browser->GetLocationURL();
  bar->m_btnNext->click();  // page 5 -> page 1
  EXPECT_EQ(bar->m_pageList->currentIndex(), 0);
  EXPECT_TRUE(WaitForPage(1)) << m_page.m_browser->GetLocationURL();
  bar->m_pageList->setCurrentIndex(2);
  // OnSelchangePage loads the file of the selected item: index 2 is page 3.
  bar->OnSelchangePage();
  EXPECT_TRUE(WaitForPage(3)) << m_page.m_browser->GetLocationURL();
}

TEST_F(ScrollReadBarTest, ABookOfOnePageKeepsTheArrowsOffAndALaterViewReusesTheBar) {
  CScrollReadBarDlg* first = OpenBook(45);
  // A second scroll view on the same page reuses the existing bar and rebuilds its list for the
  // new book, which at 3 KB fits one page.
  CScrollReadBarDlg* bar = OpenBook(3);
  EXPECT_EQ(bar, first);
  EXPECT_EQ(m_page.findChildren<CScrollReadBarDlg*>().size(), 1);
  ASSERT_EQ(bar->m_pageList->count(), 1);
  EXPECT_EQ(bar->m_pageList->itemText(0), QString::fromUtf8("第 1 页(共1页)"));
  EXPECT_FALSE(bar->m_btnPrev->isEnabled());
  EXPECT_FALSE(bar->m_btnNext->isEnabled());
}

TEST_F(ScrollReadBarTest, StartAndStopToggleAndDriveThePage) {
  CScrollReadBarDlg* bar = OpenBook(45);
  ASSERT_NE(bar, nullptr);
  bar->m_btnStart->click();
  EXPECT_FALSE(bar->m_btnStart->isEnabled());
  EXPECT_TRUE(bar->m_btnStop->isEnabled());
  // folivoTimer is a variable of the page script, non-null while the page is scrolling.
  EXPECT_TRUE(WaitFor([&] { return RunJs(*m_page.m_browser, "folivoTimer != null").toBool(); }, 20000));
  bar->m_btnStop->click();
  EXPECT_TRUE(bar->m_btnStart->isEnabled());
  EXPECT_FALSE(bar->m_btnStop->isEnabled());
  EXPECT_TRUE(WaitFor([&] { return RunJs(*m_page.m_browser, "folivoTimer == null").toBool(); }, 20000));
}

TEST_F(ScrollReadBarTest, StartWithoutAnOwningPageDoesNothing) {
  CScrollReadBarDlg bar;
  // Without an owning page, Start leaves both buttons as they were. ApplyScrollOptions returns 1
  // yet still sets values below 1 to 100 and 2.
  bar.OnButtonStartScroll();
  EXPECT_TRUE(bar.m_btnStart->isEnabled());
  EXPECT_FALSE(bar.m_btnStop->isEnabled());
  g_scrollPauseMs = -1;
  g_scrollStepPx = 0;
  EXPECT_EQ(bar.ApplyScrollOptions(), 1);
  EXPECT_EQ(g_scrollPauseMs, 100);
  EXPECT_EQ(g_scrollStepPx, 2);
}

TEST_F(ScrollReadBarTest, OptionsDialogMovesItsValuesIntoTheGlobals) {
  g_scrollPauseMs = 70;
  g_scrollStepPx = 4;
  CScrollOptionsDlg dlg;
  EXPECT_EQ(dlg.m_editPause->objectName(), QString::number(scrollid::IDC_PAUSE_MS));
  EXPECT_EQ(dlg.m_editPause->text(), "70");
  EXPECT_EQ(dlg.m_editStep->text(), "4");
  dlg.m_editPause->setText("250");
  dlg.m_editStep->setText("-3");
  // OnOK parses both edits into the globals and accepts the dialog.
  dlg.OnOK();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // No bounds in the dialog itself.
  EXPECT_EQ(g_scrollPauseMs, 250);
  EXPECT_EQ(g_scrollStepPx, -3);
}

TEST_F(ScrollReadBarTest, OptionsOfZeroReachThePageAsTheDefaults) {
  CScrollReadBarDlg* bar = OpenBook(12);
  ASSERT_NE(bar, nullptr);
  // s_runOptionsDlg stands in for the modal exec. Here it types a pause of 0 and an empty step,
  // then presses OK.
  CScrollReadBarDlg::s_runOptionsDlg = [](CScrollOptionsDlg& dlg) {
    dlg.m_editPause->setText("0");
    dlg.m_editStep->setText("");
    dlg.OnOK();
    return dlg.result();
  };
  bar->m_btnOptions->click();
  // The 0 pause and the empty step, read as 0, become the defaults 100 and 2 before they are
  // stored and sent to the page.
  EXPECT_EQ(g_scrollPauseMs, 100);
  EXPECT_EQ(g_scrollStepPx, 2);
  // The page script's own variables confirm that the values reached the shown page.
  EXPECT_TRUE(WaitFor([&] {
    return RunJs(*m_page.m_browser, "folivoPause + ',' + folivoStep").toString() == "100,2";
  }, 20000));

  // The next time the dialog shows the stored values; closing it changes nothing.
  QString shown;
  CScrollReadBarDlg::s_runOptionsDlg = [&](CScrollOptionsDlg& dlg) {
    shown = dlg.m_editPause->text() + "," + dlg.m_editStep->text();
    dlg.m_editPause->setText("5");
    // Returning Rejected makes the bar ignore the edited pause, so the stored 100 stays.
    return static_cast<int>(QDialog::Rejected);
  };
  bar->m_btnOptions->click();
  EXPECT_EQ(shown, "100,2");
  EXPECT_EQ(g_scrollPauseMs, 100);
}

TEST_F(ScrollReadBarTest, FullScreenTogglesTheFrameAndTheCaptionFollowsIt) {
  FrameFixture fixture;
  CScrollReadBarDlg bar;
  // Each press flips the frame's full-screen flag and sets the caption to the action that would
  // undo it.
  bar.OnButtonFullScreen();
  EXPECT_EQ(bar.m_btnFullScreen->text(), QString::fromUtf8("正常显示"));
  EXPECT_EQ(fixture.frame->m_fullScreen, 1);
  bar.OnButtonFullScreen();
  EXPECT_EQ(bar.m_btnFullScreen->text(), QString::fromUtf8("全屏显示"));
  EXPECT_EQ(fixture.frame->m_fullScreen, 0);

  // Full screen set elsewhere: the caption follows on the next resize.
  bar.show();
  fixture.frame->SetFullScreen(1);
  // A resize makes the bar read the frame's flag again and update its caption.
  bar.resize(bar.width() + 10, 30);
  EXPECT_EQ(bar.m_btnFullScreen->text(), QString::fromUtf8("正常显示"));
  fixture.frame->SetFullScreen(0);
  bar.resize(bar.width() + 10, 30);
  EXPECT_EQ(bar.m_btnFullScreen->text(), QString::fromUtf8("全屏显示"));
}

TEST_F(ScrollReadBarTest, PageSizeDialogTakesTenToOneThousandTwentyFourKilobytes) {
  CScrollPagingDlg dlg;
  dlg.m_title = G("书");
  dlg.m_sizeBytes = 3500;
  // The info label shows the title and the size, and the size edit starts at 100.
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_info->text(), QString::fromUtf8("文章: 书\r\n大小: 3K(3500bytes)"));
  EXPECT_EQ(dlg.m_editSize->text(), "100");
  struct Case { const char* typed; bool taken; };
  // Only whole numbers from 10 to 1024 are taken. Anything else, text with no number included,
  // shows the one message, leaves the dialog unaccepted and leaves m_pageSizeKb unchanged.
  for (const Case& c : {Case{"9", false}, Case{"2000", false}, Case{"abc", false}, Case{"10", true},
                        Case{"1024", true}}) {
    m_messages.texts.clear();
    // The result and m_pageSizeKb are reset before each case, so an earlier accepted case cannot
    // hide a rejection.
    dlg.setResult(0);
    dlg.m_pageSizeKb = 0;
    dlg.m_editSize->setText(c.typed);
    dlg.OnOK();
    if (c.taken) {
      EXPECT_TRUE(m_messages.texts.empty()) << c.typed;
      EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed;
      EXPECT_EQ(dlg.m_pageSizeKb, std::atoi(c.typed));
    } else {
      EXPECT_EQ(m_messages.texts, std::vector<std::string>{"页面的大小必须为10-1024之间"}) << c.typed;
      EXPECT_NE(dlg.result(), QDialog::Accepted) << c.typed;
      EXPECT_EQ(dlg.m_pageSizeKb, 0) << c.typed;
    }
  }
}

}  // namespace

