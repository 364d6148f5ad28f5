// The list-preparation data tool: scrambling refuses to write from a missing source, the
// category list's threshold, the hot list's names and limits, and the dialog's worker
// (one at a time, joined when the dialog closes).
#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "novels/catalogue/ListPrepTool.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2pui/UdpCommandDlg.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/P2PIds.h"
#include "tests/browser/QtApp.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

// Each test runs with the app folder of a temporary root as its working directory and a Qt
// application available. TearDown removes any message-box hooks a test installed.
class DataToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/app/data");
    std::filesystem::current_path(m_env.Root() + "/app");
  }
  void TearDown() override {
    platform::dialogs::SetHooks({});
    std::filesystem::current_path(m_oldCwd);
  }
  void Write(const std::string& relative, const std::string& bytes) { m_env.WriteFile("app/" + relative, bytes); }
  std::string Read(const std::string& relative) { return m_env.ReadFile("app/" + relative); }
  bool Exists(const std::string& relative) { return std::filesystem::exists(m_env.Root() + "/app/" + relative); }
  // Loads a file through CTextLineReader with the key stored under keyName and returns the
  // restored text, showing that a scrambled file reads back as its source.
  std::string Unscrambled(const std::string& relative, const std::string& keyName) {
    CTextLineReader reader;
    reader.LoadFile(relative, AppSettings::Get(keyName));
    return reader.m_text;
  }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
  CP2PClient m_client;
  CNovelCatalogue m_catalogue;
  // Declared after the client and catalogue it is built from.
  CListPrepTool m_tool{m_client, m_catalogue};
};

TEST_F(DataToolTest, ScramblingWritesNothingFromAMissingSource) {
  // The outputs already exist but their sources do not, so kInputMissing must leave both
  // untouched.
  Write("data/fil.dat", "live filter");
  Write("data/xs2.ini", "live list");
  EXPECT_EQ(m_tool.ScrambleFilter(), CListPrepTool::kInputMissing);
  EXPECT_EQ(m_tool.ScrambleNovelList(), CListPrepTool::kInputMissing);
  EXPECT_EQ(Read("data/fil.dat"), "live filter");
  EXPECT_EQ(Read("data/xs2.ini"), "live list");

  Write("data/filter.ini", "[filter_list_begin]\r\nabc\r\n");
  Write("data/xs1.ini", GBK("三国\thttp://x/\tv2\t\r\n"));
  // With sources present, both report kDone. fil.dat differs from its source on disk but reads
  // back as it with the filter key; xs2.ini reads back with the data key.
  EXPECT_EQ(m_tool.ScrambleFilter(), CListPrepTool::kDone);
  EXPECT_EQ(m_tool.ScrambleNovelList(), CListPrepTool::kDone);
  EXPECT_NE(Read("data/fil.dat"), "[filter_list_begin]\r\nabc\r\n");
  EXPECT_EQ(Unscrambled("data\\fil.dat", "[FILTER_XOR_KEY]"), "[filter_list_begin]\r\nabc\r\n");
  EXPECT_EQ(Unscrambled("data\\xs2.ini", "[DATA_XOR_KEY]"), GBK("三国\thttp://x/\tv2\t\r\n"));
}

TEST_F(DataToolTest, SourcesThatAreNoFilesWriteNothing) {
  // A folder reads as nothing, a pipe would hold the tool: neither replaces a live list.
  std::filesystem::create_directories(m_env.Root() + "/app/data/filter.ini");
  // A named pipe as the list source: opening it for reading would wait for a writer.
  ASSERT_EQ(mkfifo((m_env.Root() + "/app/data/xs1.ini").c_str(), 0600), 0);
  std::filesystem::create_directories(m_env.Root() + "/app/data/hot_xs_src.ini");
  Write("data/fil.dat", "live filter");
  Write("data/xs2.ini", "live list");
  Write("data/hotxs.ini", "live hot list");
  EXPECT_EQ(m_tool.ScrambleFilter(), CListPrepTool::kInputMissing);
  EXPECT_EQ(m_tool.ScrambleNovelList(), CListPrepTool::kInputMissing);
  std::atomic<bool> stop{false};
  // A folder as the hot-list source also gives kInputMissing, and neither hot-list file is
  // written.
  EXPECT_EQ(m_tool.BuildHotList({}, stop), CListPrepTool::kInputMissing);
  EXPECT_EQ(Read("data/fil.dat"), "live filter");
  EXPECT_EQ(Read("data/xs2.ini"), "live list");
  EXPECT_EQ(Read("data/hotxs.ini"), "live hot list");
  EXPECT_FALSE(Exists("data/hotxs_nopass.ini"));
}

TEST_F(DataToolTest, CategoriesCountedMoreThanFiftyTimesAreWritten) {
  for (int i = 0; i < 50; ++i) m_catalogue.m_categories.Add(GBK("武侠"));
  for (int i = 0; i < 51; ++i) m_catalogue.m_categories.Add(GBK("玄幻"));
  // Only categories counted more than 50 times are written, so 51 qualifies and 50 does not. The
  // line is name, *KADRON*, name, *, count, CRLF.
  m_tool.WriteCategories();
  EXPECT_EQ(Read("xsclass.ini"), GBK("玄幻*KADRON*玄幻*51\r\n"));
}

TEST_F(DataToolTest, HotNamesAreDistinctLongEnoughAndAtMost3000) {
  std::vector<std::string> names;
  // Names are the second '*'-separated field. Repeats ("ab" twice), one-byte names ("c") and lines
  // starting with "//" are dropped, while an empty third field ("de") is allowed.
  EXPECT_TRUE(CListPrepTool::CollectHotNames("1*ab*x\r\n2*ab*y\r\n3*c*z\r\n//*cm*\r\n4*de*\r\n", names));
  EXPECT_EQ(names, (std::vector<std::string>{"ab", "de"}));

  std::string many;
  for (int i = 0; i < 3001; ++i) many += "x*n" + std::to_string(i) + "*\r\n";
  names.clear();
  // 3001 distinct names exceed the limit of 3000, so collection fails; BuildHotList then returns
  // kTooMany and writes neither file.
  EXPECT_FALSE(CListPrepTool::CollectHotNames(many, names));
  Write("data/hot_xs_src.ini", many);
  std::atomic<bool> stop{false};
  EXPECT_EQ(m_tool.BuildHotList({}, stop), CListPrepTool::kTooMany);
  EXPECT_FALSE(Exists("data/hotxs_nopass.ini"));
  EXPECT_FALSE(Exists("data/hotxs.ini"));
}

TEST_F(DataToolTest, HotListExportsEveryNameFromEverySource) {
  Write("data/hot_xs_src.ini", GBK("1*三国*\r\n2*水浒*\r\n"));
  CCatalogueSource source;
  source.m_strSpec = "v2,data\\a-txt-.dat";
  source.m_list.LoadText(GBK("三国演义\thttp://a/1/\t历史\r\n水浒传\thttp://a/2/\t历史\r\n"), nullptr);
  m_catalogue.m_sources.push_back(source);
  std::vector<std::string> progress;
  std::atomic<bool> stop{false};
  // The callback gets each hot name's index and text in source order. The plain file holds the
  // catalogue titles the names matched.
  EXPECT_EQ(m_tool.BuildHotList([&](int i, const std::string& name) { progress.push_back(std::to_string(i) + name); },
                                stop),
            CListPrepTool::kDone);
  EXPECT_EQ(progress, (std::vector<std::string>{"0" + GBK("三国"), "1" + GBK("水浒")}));
  const std::string text = Read("data/hotxs_nopass.ini");
  EXPECT_NE(text.find(GBK("三国演义")), std::string::npos);
  EXPECT_NE(text.find(GBK("水浒传")), std::string::npos);
  // hotxs.ini is the plain file scrambled with the data key.
  EXPECT_EQ(Unscrambled("data\\hotxs.ini", "[DATA_XOR_KEY]"), text);

  // With stop already set, BuildHotList returns kStopped and writes no hotxs.ini.
  stop = true;
  std::filesystem::remove(m_env.Root() + "/app/data/hotxs.ini");
  EXPECT_EQ(m_tool.BuildHotList({}, stop), CListPrepTool::kStopped);
  EXPECT_FALSE(Exists("data/hotxs.ini"));
}

TEST_F(DataToolTest, DialogRunsOneBuildAtATimeAndJoinsItWhenClosed) {
  std::mutex lock;
  std::vector<std::string> messages;
  std::atomic<bool> release{false};
  // The hook stands in for message boxes: it records the text, then holds the worker until release
  // is set, which keeps the build running.
  platform::dialogs::SetHooks({[&](const platform::dialogs::MessageBoxCall& call) {
                                 {
                                   std::lock_guard<std::mutex> guard(lock);
                                   messages.push_back(call.text);
                                 }
                                 while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 return int(platform::dialogs::IDOK);
                               },
                               {}});
  CUdpCommandDlg dlg(m_client, m_catalogue);
  dlg.show();
  // Buttons are found by an object name that is their id number.
  auto* build = dlg.findChild<QPushButton*>(QString::number(p2pid::IDC_UDP_BUILD_HOT_LIST));
  ASSERT_NE(build, nullptr);
  build->click();
  // The click starts the worker and disables the button until it ends.
  EXPECT_TRUE(dlg.HotListRunning());
  EXPECT_FALSE(build->isEnabled());
  dlg.OnButtonBuildHotList();  // refused while the first runs
  // The worker is let go from inside the close's wait, and its end notice is queued before the
  // wait looks again: the notice joins the worker first, and the close must not join it twice.
  QTimer::singleShot(0, &dlg, [&] {
    release = true;
    while (dlg.HotListRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  // reject closes the dialog and waits for the worker; the zero-delay timer runs inside that wait.
  dlg.reject();
  EXPECT_FALSE(dlg.HotListRunning());
  // There is only one message, so the refused second build showed none.
  EXPECT_EQ(messages, std::vector<std::string>{GBK("完成")});  // empty catalogue: empty lists
  EXPECT_EQ(Read("data/hotxs_nopass.ini"), "");
  // With an empty catalogue the plain list is empty, and hotxs.ini is still written.
  EXPECT_TRUE(Exists("data/hotxs.ini"));
}

TEST_F(DataToolTest, MissingFilterSourceIsReportedByTheDialog) {
  std::vector<std::string> messages;
  platform::dialogs::SetHooks({[&](const platform::dialogs::MessageBoxCall& call) {
                                 messages.push_back(call.text);
                                 return int(platform::dialogs::IDOK);
                               },
                               {}});
  CUdpCommandDlg dlg(m_client, m_catalogue);
  // With no filter.ini the dialog reports the missing file; with xs1.ini present, the novel list
  // reports done.
  dlg.OnButtonScrambleFilter();
  Write("data/xs1.ini", "x");
  dlg.OnButtonScrambleNovelList();
  EXPECT_EQ(messages, (std::vector<std::string>{GBK("找不到文件 data\\filter.ini,未写入任何文件"), GBK("完成")}));
  // The missing filter source left no fil.dat behind.
  EXPECT_FALSE(Exists("data/fil.dat"));
}

}  // namespace
