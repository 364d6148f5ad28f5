// The keyword dialog that turns a "KEY:" hand-over into a search.
#include "novels/search/KeywordSearchDlg.h"
#include "novels/search/BookSearchConfig.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "tests/browser/QtApp.h"
#include "tests/support/TestEnv.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Only an upper-case "KEY:" followed by at least one character gives a keyword, and that rest is
// kept with its spaces; an empty rest, "key:", any other text or an empty line give the default
// GBK("明朝").
TEST(KeywordSearchDlgTest, KeywordFromTheCommandLine) {
  struct Case {
    std::string line, keyword;
  };
  for (const Case& c : {Case{"KEY:" + GBK("三国"), GBK("三国")}, Case{"KEY:", GBK("明朝")},
                        Case{"key:abc", GBK("明朝")}, Case{"KEY: a b ", " a b "},
                        Case{"hide", GBK("明朝")}, Case{"", GBK("明朝")}})
    EXPECT_EQ(CKeywordSearchDlg::KeywordFromCommandLine(c.line), c.keyword) << c.line;
}

// Every message box is recorded and answered IDOK, so a refusal appears in m_messages without
// blocking the test; TearDown clears the hooks.
class KeywordDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    platform::dialogs::Hooks hooks;
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      m_messages.push_back(call.text);
      return platform::dialogs::IDOK;
    };
    platform::dialogs::SetHooks(hooks);
  }
  void TearDown() override {
    platform::dialogs::SetHooks({});
  }
  std::vector<std::string> m_messages;
};

// The singleShot(0) callback runs only after DoModal has entered its loop, so it acts on the shown
// dialog. The edit holds the rest after "KEY:" untrimmed; Return and Escape neither search nor
// close, and OnButtonSearch hands the trimmed text to m_search and ends the dialog with IDOK.
TEST_F(KeywordDialogTest, ShowsTheKeywordUntrimmedAndSearchesItTrimmed) {
  CKeywordSearchDlg dlg;
  dlg.m_commandLine = "KEY:  " + GBK("三国 演义") + " ";
  std::vector<std::string> searched;
  dlg.m_search = [&](const std::string& k) { searched.push_back(k); };
  auto* edit = dlg.findChild<QLineEdit*>("1093");
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(edit->text(), QStringLiteral("  三国 演义 "));
    // Enter and Escape neither search nor close.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(searched.empty());
    dlg.OnButtonSearch();
  });
  EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDOK);
  EXPECT_EQ(searched, std::vector<std::string>{GBK("三国 演义")});
}

// With no command line the edit starts with the default keyword. A text of spaces only shows one
// message and changes neither the dialog nor the text; reject then makes DoModal return IDCANCEL.
TEST_F(KeywordDialogTest, ABlankKeywordIsRefusedAndTheDialogStays) {
  CKeywordSearchDlg dlg;
  std::vector<std::string> searched;
  dlg.m_search = [&](const std::string& k) { searched.push_back(k); };
  auto* edit = dlg.findChild<QLineEdit*>("1093");
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(edit->text(), QStringLiteral("明朝"));
    edit->setText(QStringLiteral("   "));
    dlg.OnButtonSearch();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("   "));
    dlg.reject();
  });
  EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDCANCEL);
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("请输入搜索关键字")});
  EXPECT_TRUE(searched.empty());
}

// Without main.htm the width is 0 and the URL "about:blank". The cases show the width rules: "-5"
// becomes 10, "abc" 0, "320px" 320 from its leading digits and "0" stays 0; main.htm is rewritten
// before each call, so it is read again each time.
TEST(BookSearchConfigTest, WidthAndUrl) {
  TestEnv env;
  const std::string old = platform::fs::GetCurrentFolder();
  env.WriteFile("drive_c/app/data/keep", "");
  platform::fs::SetCurrentFolder("C:\\app\\");
  EXPECT_EQ(GetBookSearchWidth(), 0);
  EXPECT_EQ(GetBookSearchUrl(), "about:blank");
  struct Case {
    const char* value;
    int width;
  };
  for (const Case& c : {Case{"-5", 10}, Case{"abc", 0}, Case{"320px", 320}, Case{"0", 0}}) {
    env.WriteFile("drive_c/app/data/main.htm", std::string("[BOOKSEARCH_WIDTH]\r\n") + c.value +
                                                   "\r\n[BOOKSEARCH_URL]\r\nhttp://127.0.0.1:8400/bs.asp\r\n");
    EXPECT_EQ(GetBookSearchWidth(), c.width) << c.value;
  }
  EXPECT_EQ(GetBookSearchUrl(), "http://127.0.0.1:8400/bs.asp");
  platform::fs::SetCurrentFolder(old);
}

}  // namespace
