// A browser page showing a book by scrolling: the template of the working folder filled
// with the reader's look, the page files under the program folder, the first one shown by
// the real engine.
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/page/BrowserPageDlg.h"
#include "reader/scroll/ScrollGlobals.h"
#include "tests/shell/ShellTestSupport.h"

#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(SourceDir() + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The page file as written (GBK), from the program folder.
std::string ReadPage(int doc, int page) {
  std::string bytes;
  platform::fs::ReadFile(GetAppFolder() + "data\\tmp\\" + std::to_string(doc) + "_" + std::to_string(page) + ".html",
                         bytes);
  return bytes;
}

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

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_scrollFont = LogFont();
    g_scrollFont.m_height = -30;
    g_scrollFont.SetFaceName(G("宋体"));
    g_scrollTextColor = 0x000000FF;
    g_scrollBackColor = 0x00E0F0FF;
    g_scrollLineHeight = 36;
    g_scrollPauseMs = 0;
    g_scrollStepPx = -5;
    m_page.resize(600, 400);
    m_page.OnInitDialog();
    m_page.show();
  }
  void TearDown() override {
    for (const std::string& name : platform::fs::ListFolder(GetAppFolder() + "data\\tmp\\", "*.html"))
      platform::fs::RemoveFile(GetAppFolder() + "data\\tmp\\" + name);
  }
  WorkFolder m_work;
  MessageBoxRecorder m_messages;
  CBrowserPageDlg m_page;
};

TEST_F(ScrollViewTest, BuildsThePagesAndShowsTheFirst) {
  m_work.WriteBytes("data/scroll.html", ReadSourceFile("tests/scroll/data/scroll.html"));
  const int doc = g_scrollDocNo + 1;
  bool loaded = false;
  QObject::connect(m_page.m_browser, &CWebBrowser2::DocumentComplete, [&] { loaded = true; });
  // 12 KB of text in 10 KB pages: two files.
  const std::string text = G("第一章 <开端>\n") + std::string(12 * 1024, 'x');
  ASSERT_EQ(m_page.OpenScrollView(10, G("书<名>"), text), 0);

  EXPECT_EQ(g_scrollDocNo, doc);
  EXPECT_EQ(g_scrollPauseMs, 100);
  EXPECT_EQ(g_scrollStepPx, 2);
  EXPECT_EQ(U(m_page.GetTabCaption()), "书<名>_滚动显示");
  EXPECT_TRUE(m_messages.texts.empty());

  const std::string first = ReadPage(doc, 1);
  for (const std::string& piece :
       {G("<title>书&lt;名&gt;</title>"), std::string("color: #FF0000; background: #FFF0E0;"),
        G("font-family: \"宋体\""), std::string("line-height: 36px;"),
        std::string("var folivoPause = 100, folivoStep = 2,"),
        G("第一章") + "&nbsp;&lt;" + G("开端") + "&gt;<br>xx"})
    EXPECT_NE(first.find(piece), std::string::npos) << U(piece);
  // The font height measured on the page: at least the 30 pixels the font asks for.
  const size_t size = first.find("font-size: ");
  ASSERT_NE(size, std::string::npos);
  const int px = std::stoi(first.substr(size + 11));
  EXPECT_GE(px, 30);
  EXPECT_LT(px, 60);
  EXPECT_NE(ReadPage(doc, 2).find(std::string(1024, 'x')), std::string::npos);
  EXPECT_TRUE(ReadPage(doc, 3).empty());

  ASSERT_TRUE(WaitFor([&] { return loaded; }, 30000));
  EXPECT_NE(m_page.m_browser->GetLocationURL().find("/data/tmp/" + std::to_string(doc) + "_1.html"),
            std::string::npos)
      << m_page.m_browser->GetLocationURL();
  // The engine reads the GBK page and finds the three script functions of the template.
  EXPECT_EQ(RunJs(*m_page.m_browser, "document.title").toString(), QString::fromUtf8("书<名>"));
  EXPECT_EQ(RunJs(*m_page.m_browser,
                  "typeof Folivo_Play + typeof Folivo_Stop + typeof Folivo_SetOption")
                .toString(),
            "functionfunctionfunction");
}

TEST_F(ScrollViewTest, AMissingTemplateSaysSoAndWritesNothing) {
  AppSettings::SetOverride("[MAKER_SITE]", "http://maker.example/");
  const int doc = g_scrollDocNo + 1;
  EXPECT_EQ(m_page.OpenScrollView(10, G("书"), G("正文")), 1);
  AppSettings::ClearOverrides();

  ASSERT_EQ(m_messages.texts.size(), 1u);
  EXPECT_EQ(m_messages.texts[0],
            "找不到相关文件,请重启后再试,如多次重试仍不正常,请从官网下载最新版本.\r\n官网网址 http://maker.example/");
  EXPECT_EQ(g_scrollDocNo, doc);
  EXPECT_EQ(U(m_page.GetTabCaption()), "书_滚动显示");
  EXPECT_TRUE(ReadPage(doc, 1).empty());
  // The speed is left as it was: nothing was filled.
  EXPECT_EQ(g_scrollPauseMs, 0);
  Pump(200);
  const std::string url = m_page.m_browser->GetLocationURL();
  EXPECT_TRUE(url.empty() || url == "about:blank") << url;
}

}  // namespace
