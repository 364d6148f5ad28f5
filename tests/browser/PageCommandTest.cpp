// The command URLs of the service's pages, through a fake page that records what the
// commands ask of the program.
#include "shell/page/PageCommand.h"

#include "foundation/config/AppSettings.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the raw command URLs, with closing and pageUrl set per case.
struct FakePage : CPageCommandSink {
  bool closing = false;
  std::string pageUrl = "http://127.0.0.1:8400/main/tj.asp";
  std::vector<std::string> calls;

  bool IsClosing() const override { return closing; }
  std::string PageUrl() const override { return pageUrl; }
  void OpenRecommendedNovel(const std::string& url, bool inNewPage) override {
    calls.push_back(std::string(inNewPage ? "novel-new:" : "novel:") + url);
  }
  void LaunchTool(const std::string& name, const std::string& id, const std::string& exe) override {
    calls.push_back("tool:" + name + "|" + id + "|" + exe);
  }
  void ShowMessage(const std::string& text) override { calls.push_back("message:" + text); }
  int RunSearchCommand(const std::string& url) override {
    calls.push_back("search:" + url);
    return 0;
  }
  int RunDownloadCommand(const std::string& url) override {
    calls.push_back("download:" + url);
    return 0;
  }
};

// The program folder of a test: a folder of drive C: that is the current folder, so
// data\main.htm is read from it.
class PageCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldFolder = platform::fs::GetCurrentFolder();
    m_env.WriteFile("drive_c/app/data/keep", "");
    platform::fs::SetCurrentFolder("C:\\app\\");
    AppSettings::SetOverride("[SERVICE_URL]", "http://127.0.0.1:8400");
  }
  void TearDown() override {
    AppSettings::ClearOverrides();
    platform::fs::SetCurrentFolder(m_oldFolder);
  }
  void WriteMainConfig(const std::string& text) { m_env.WriteFile("drive_c/app/data/main.htm", text); }

  TestEnv m_env;
  std::string m_oldFolder;
};

// Every case adds its command words after this "?".
const std::string kService = "http://127.0.0.1:8400/main/x.asp?";

// Dispatch returns true, cancelling, only for a recognized command and calls at most one sink
// method: open_tj_xs wins over cmd=, open_blank asks for a new page, and folivo_search picks
// search with d=down or download with d=xscontent, both needing key=. Cancels with false gives the
// same answer without running anything; with true it cancels every one of these URLs.
TEST_F(PageCommandTest, DispatchRunsTheFirstCommandWordAndCancels) {
  struct Case {
    std::string url;
    bool cancel;
    std::string call;  // "" = none
  };
  const std::string tool = kService + "cmd=webbo_cmd|exe|Web**TAB**webbo**TAB**webbo.exe";
  const std::vector<Case> cases = {
      {kService + "open_tj_xs&n=a&u=b", true, "novel:" + kService + "open_tj_xs&n=a&u=b"},
      {kService + "open_tj_xs&open_blank&n=a&u=b", true,
       "novel-new:" + kService + "open_tj_xs&open_blank&n=a&u=b"},
      // Both words: only the novel command runs.
      {kService + "open_tj_xs&n=a&u=b&cmd=webbo_cmd|exe|x**TAB**y**TAB**z", true,
       "novel:" + kService + "open_tj_xs&n=a&u=b&cmd=webbo_cmd|exe|x**TAB**y**TAB**z"},
      {tool, true, "tool:Web|webbo|webbo.exe"},
      {kService + "c=folivo_search&d=down&key=abc", true,
       "search:" + kService + "c=folivo_search&d=down&key=abc"},
      {kService + "c=folivo_search&d=xscontent&key=abc", true,
       "download:" + kService + "c=folivo_search&d=xscontent&key=abc"},
      // Command words are case-sensitive and must be whole.
      {kService + "OPEN_TJ_XS&n=a&u=b", false, ""},
      {kService + "c=folivo_search&d=down", false, ""},
      {"http://127.0.0.11:8400/book/1/", false, ""},
  };
  for (const Case& c : cases) {
    FakePage page;
    EXPECT_EQ(CPageCommand::Dispatch(c.url, page), c.cancel) << c.url;
    // The page answers the engine with Cancels before the command runs.
    EXPECT_EQ(CPageCommand::Cancels(c.url, false), c.cancel) << c.url;
    EXPECT_TRUE(CPageCommand::Cancels(c.url, true)) << c.url;
    std::vector<std::string> expected;
    if (!c.call.empty()) expected.push_back(c.call);
    EXPECT_EQ(page.calls, expected) << c.url;
  }
}

// A closing page cancels any URL, a command or not, and no sink method is called.
TEST_F(PageCommandTest, WhileClosingEveryNavigationIsCancelledAndNothingRuns) {
  for (const std::string& url : {kService + "open_tj_xs&n=a&u=b", std::string("http://127.0.0.11/")}) {
    FakePage page;
    page.closing = true;
    EXPECT_TRUE(CPageCommand::Dispatch(url, page));
    EXPECT_TRUE(page.calls.empty());
  }
}

TEST_F(PageCommandTest, RecommendedNovelRecord) {
  struct Case {
    std::string url;
    bool found;
    std::string record;
  };
  const std::string list = "http://127.0.0.11:8400/book/1/";
  const std::vector<Case> cases = {
      {"x?open_tj_xs&n=<b>" + GBK("书名") + "</b>&u=" + list, true, GBK("书名") + "\t" + list},
      // The browser hands tags and GBK bytes over escaped.
      {"x?open_tj_xs&n=%3Cb%3E%CA%E9%C3%FB%3C/b%3E&u=" + list, true, GBK("书名") + "\t" + list},
      // A '&' ends a value; the list URL keeps its escapes for the site.
      {"x?open_tj_xs&n=a&b&u=http://h/l?q=%D6%D0&z", true, "a\thttp://h/l?q=%D6%D0"},
      {"x?open_tj_xs&n=abc", false, ""},
      {"x?open_tj_xs&u=" + list, false, ""},
  };
  for (const Case& c : cases) {
    std::string record;
    EXPECT_EQ(CPageCommand::RecommendedNovelRecord(c.url, record), c.found) << c.url;
    if (c.found) {
      EXPECT_EQ(record, c.record) << c.url;
    }
  }
}

// After cmd=webbo_cmd comes "|exe|", kind matched in any case and '|' also taken escaped as %7C,
// then name, id and file joined by **TAB**; the name is unescaped and a missing file is left
// empty. Another kind or no tail shows the message; an id or file with "..", a slash, a backslash
// or a colon, escaped or not, runs nothing. The page must be on a service host, and so must the
// command URL, yet Dispatch cancels in every case.
TEST_F(PageCommandTest, ToolCommands) {
  struct Case {
    std::string pageUrl;
    std::string tail;  // after "cmd=webbo_cmd"
    std::string call;  // "" = nothing runs
  };
  const std::string service = "http://127.0.0.1:8400/tools.asp";
  const std::string message = "message:" + GBK("不能运行此功能,请下载最新版本");
  const std::vector<Case> cases = {
      {service, "|exe|Web**TAB**webbo**TAB**webbo.exe", "tool:Web|webbo|webbo.exe"},
      {service, "|EXE|Web**TAB**webbo**TAB**webbo.exe", "tool:Web|webbo|webbo.exe"},
      {service, "|%CE%E4**TAB**webbo**TAB**webbo.exe", message},  // the line is not the kind
      {service, "|exe|%CD%F8%D2%B3**TAB**webbo**TAB**webbo.exe",
       "tool:" + GBK("网页") + "|webbo|webbo.exe"},
      {service, "|exe|Web**TAB**webbo", "tool:Web|webbo|"},
      {service, "%7Cexe%7CWeb**TAB**webbo**TAB**webbo.exe", "tool:Web|webbo|webbo.exe"},
      {service, "|dll|Web**TAB**webbo**TAB**webbo.exe", message},
      {service, "", message},
      // Ids and file names from a page are plain names only.
      {service, "|exe|W**TAB**..\\x**TAB**a.exe", ""},
      {service, "|exe|W**TAB**a/b**TAB**a.exe", ""},
      {service, "|exe|W**TAB**webbo**TAB**c:a.exe", ""},
      {service, "|exe|W**TAB**webbo**TAB**..", ""},
      {service, "|exe|W**TAB**%2E%2E%2Fx**TAB**a.exe", ""},
      // Only pages of the service may start tools.
      {"http://127.0.0.11:8400/book/1/", "|exe|Web**TAB**webbo**TAB**webbo.exe", ""},
      {"http://127.0.0.1.example/x", "|exe|Web**TAB**webbo**TAB**webbo.exe", ""},
      {"about:blank", "|exe|Web**TAB**webbo**TAB**webbo.exe", ""},
  };
  for (const Case& c : cases) {
    FakePage page;
    page.pageUrl = c.pageUrl;
    const std::string url = "http://127.0.0.1:8400/t.asp?cmd=webbo_cmd" + c.tail;
    EXPECT_TRUE(CPageCommand::Dispatch(url, page)) << c.tail;
    std::vector<std::string> expected;
    if (!c.call.empty()) expected.push_back(c.call);
    EXPECT_EQ(page.calls, expected) << c.pageUrl << " " << c.tail;
  }
  // A command URL of another host, even from a service page, starts nothing.
  FakePage page;
  CPageCommand::Dispatch("http://127.0.0.11:8400/t?cmd=webbo_cmd|exe|W**TAB**webbo**TAB**w.exe", page);
  EXPECT_TRUE(page.calls.empty());
}

// IsServiceUrl compares only the host, in any letter case and ignoring scheme, port and user, with
// SERVICE_URL, SETUP_URL and the URL lines of main.htm sections such as MAIN_URL_V4,
// FILE_LIST_BEGIN and LY_URL, where lines that are not URLs are skipped. The host must match
// whole, so a longer host that merely begins with the address fails, and so does an address that
// only appears in the query.
TEST_F(PageCommandTest, ServiceHostsComeFromTheSettingsAndTheMainConfig) {
  WriteMainConfig("[MAIN_URL_V4]\r\nhttp://127.0.0.5:8400/main/tj.asp\r\n[OTHER]\r\nnot a url\r\n"
                  "[FILE_LIST_BEGIN]\r\nhttp://127.0.0.6/x\r\n[LY_URL]\r\n// note\r\nhttp://127.0.0.7/\r\n");
  AppSettings::SetOverride("[SETUP_URL]", "http://LOCALHOST:9000/setup/");
  struct Case {
    std::string url;
    bool service;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8400/", true},  {"http://127.0.0.1:1234/x", true},
      {"http://127.0.0.5/a?b", true},    {"http://localhost/", true},
      {"http://user@127.0.0.5:1/", true}, {"http://127.0.0.6/x", true},
      {"https://127.0.0.7/", true},
      {"http://127.0.0.11:8400/", false}, {"http://127.0.0.1.evil/", false},
      {"http://evil/?u=http://127.0.0.1/", false}, {"about:blank", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CPageCommand::IsServiceUrl(c.url), c.service) << c.url;
}

// A key value ends at '&' and is unescaped to GBK; a missing key gives false. In the download
// record lower-case **tab** becomes a tab, **rrr** and **nnn** become \r and \n, while upper-case
// **TAB** stays as it is.
TEST_F(PageCommandTest, SearchAndDownloadValuesAreDecoded) {
  std::string keyword;
  EXPECT_TRUE(CPageCommand::SearchKeywordFromUrl("x?c=folivo_search&d=down&key=%C4%E3%BA%C3&y", keyword));
  EXPECT_EQ(keyword, GBK("你好"));
  EXPECT_FALSE(CPageCommand::SearchKeywordFromUrl("x?c=folivo_search&d=down&k=1", keyword));

  std::string record;
  EXPECT_TRUE(CPageCommand::DownloadRecordFromUrl(
      "x?c=folivo_search&d=xscontent&key=%CA%E9**tab**http://h/l/**TAB****rrr****nnn**", record));
  EXPECT_EQ(record, GBK("书") + "\thttp://h/l/**TAB**\r\n");
  EXPECT_FALSE(CPageCommand::DownloadRecordFromUrl("x?c=folivo_search&d=xscontent&", record));
}

// The built-in so.asp?k= page is used until main.htm gives an S_U151202 pattern; the "class|"
// prefix is dropped, strict encoding escapes '-' as %2D and a space as %20, and every ***KEY*** in
// the pattern is replaced.
TEST_F(PageCommandTest, SearchPageUrl) {
  // Built-in page; "class|" goes, the keyword is encoded strictly.
  EXPECT_EQ(CPageCommand::SearchPageUrl("class|" + GBK("中") + " a-1"),
            "http://127.0.0.1:8400/so/so.asp?k=%D6%D0%20a%2D1");
  WriteMainConfig("[S_U151202]\r\nhttp://127.0.0.1:8400/s.asp?a=***KEY***&b=***KEY***\r\n");
  EXPECT_EQ(CPageCommand::SearchPageUrl("x y"), "http://127.0.0.1:8400/s.asp?a=x%20y&b=x%20y");
}

}  // namespace
