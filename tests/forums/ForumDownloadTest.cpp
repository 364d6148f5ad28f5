// Forum threads downloaded end to end through the download panel, offscreen, against the
// forums of the local service: forum A serves UTF-8, forum B GBK.
#include "foundation/config/AppSettings.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "novels/forums/ForumThread.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "shell/page/BrowserPageDlg.h"
#include "foundation/widgets/ImageButton.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Expectations are written in UTF-8 and compared after converting to or from the GBK the panel
// works in.
std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }
std::string U(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

// The raw bytes of a page as the local service serves it, used to compute what a saved file must
// hold.
std::string Fixture(const std::string& relative) {
  std::ifstream in(SourceDir() + "/tools/localservice/www/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ForumDownload : public ::testing::Test {
 protected:
  // Creates the QApplication once per process. argc and argv are static because Qt refers to them
  // for the application's whole lifetime.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char arg0[] = "forums_download_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }

  void SetUp() override {
    // Both forum hosts map to loopback addresses on the service's port. The service records each
    // request's address, which Fetched reports.
    const std::string port = ":" + std::to_string(svc.Port());
    AppSettings::SetOverride("[FORUM_A]", "127.0.0.31" + port);
    AppSettings::SetOverride("[FORUM_B]", "127.0.0.32" + port);
    platform::dialogs::Hooks hooks;
    // Every message box is recorded instead of shown, and answered with 1.
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      messages.push_back(call.text);
      return 1;
    };
    platform::dialogs::SetHooks(hooks);
    // The page owns its panel, as in the program; the panel tells it the thread's name.
    page = std::make_unique<CBrowserPageDlg>();
    // Since the page owns the panel, panel is a non-owning pointer, and page.reset() in TearDown
    // ends both.
    panel = new CNovelDownloadDlg(page.get());
    page->m_downloadPanel = panel;
    panel->m_pPage = page.get();
    panel->m_pauseMs = 0;
  }

  void TearDown() override {
    // The page, and with it the panel, goes first, so any message box raised while it is destroyed
    // still reaches the hook.
    page.reset();
    platform::dialogs::SetHooks({});
    AppSettings::ClearOverrides();
  }

  void Load(const std::string& address, const std::string& path) {
    // The record is the name, the URL and two empty fields, separated by tabs, with "D:\\out\\" as
    // the output folder. WaitForWorker blocks until the list has been built.
    panel->LoadChapterList(G("论坛小说") + "\t" + svc.Url(address, path) + "\t\t", "D:\\out\\");
    panel->WaitForWorker();
  }

  // Requests made from index `from` on, each as address plus target, so a test sees only what its
  // own download fetched.
  std::vector<std::string> Fetched(size_t from) {
    std::vector<std::string> targets;
    std::vector<LocalService::Request> all = svc.Requests();
    for (size_t i = from; i < all.size(); ++i) targets.push_back(all[i].address + all[i].target);
    return targets;
  }

  TestEnv env;
  LocalService svc;
  std::unique_ptr<CBrowserPageDlg> page;
  CNovelDownloadDlg* panel = nullptr;
  std::vector<std::string> messages;
};

TEST_F(ForumDownload, ForumAThreadOnePagePerChapterFile) {
  Load("127.0.0.31", "/post-novel-1001-1.shtml");
  // The thread's page jumper gives three pages, one row each. Column 2 holds the page URL and
  // column 3 starts at "0".
  ASSERT_EQ(panel->GetChapterCount(), 3);
  EXPECT_EQ(U(panel->m_list->GetItemText(0, 1)), "第1页");
  EXPECT_EQ(panel->m_list->GetItemText(2, 2), svc.Url("127.0.0.31", "/post-novel-1001-3.shtml"));
  EXPECT_EQ(panel->m_list->GetItemText(2, 3), "0");
  // The thread's name replaced the record's and reached the page's caption.
  EXPECT_EQ(U(panel->m_strName), "雾港来信(青灯客)");
  EXPECT_EQ(U(page->m_title), "[下载小说]雾港来信(青灯客)");
  EXPECT_EQ(U(platform::QStringToGbk(panel->m_listStatus->text())), " 初始化数据完成 , 点击 开始下载小说");
  EXPECT_TRUE(panel->m_filePerChapter->isChecked());
  EXPECT_TRUE(panel->m_browsePage->isVisibleTo(panel));
  EXPECT_TRUE(panel->m_start->isEnabled());
  EXPECT_TRUE(panel->m_viewResult->isEnabled());
  EXPECT_EQ(panel->m_bParsing, 0);
  EXPECT_TRUE(messages.empty());

  const size_t before = svc.Requests().size();
  panel->StartDownload("down_all");
  panel->WaitForWorker();
  // Each row is fetched once, in row order.
  EXPECT_EQ(Fetched(before), (std::vector<std::string>{"127.0.0.31/post-novel-1001-1.shtml",
                                                       "127.0.0.31/post-novel-1001-2.shtml",
                                                       "127.0.0.31/post-novel-1001-3.shtml"}));
  const std::string folder = "D:\\out\\" + panel->m_strName + "\\";
  for (int i = 1; i <= 3; ++i) {
    std::string saved;
    // One file per page, named with the five-digit row number and the row title, inside a folder
    // named after the thread.
    ASSERT_TRUE(platform::fs::ReadFile(folder + G("[0000" + std::to_string(i) + "]第" + std::to_string(i) + "页.txt"),
                                       saved));
    // No heading, no advert: the host's posts as the extractor gives them.
    EXPECT_EQ(saved, CForumThread::ExtractPageA(Fixture("127.0.0.31/post-novel-1001-" + std::to_string(i) + ".shtml")));
  }
}

TEST_F(ForumDownload, ForumBThreadIntoOneFile) {
  Load("127.0.0.32", "/thread/0/2024.shtml");
  ASSERT_EQ(panel->GetChapterCount(), 3);
  EXPECT_EQ(panel->m_list->GetItemText(1, 2), svc.Url("127.0.0.32", "/thread/1/2024.shtml"));
  EXPECT_EQ(U(panel->m_strName), "星夜開卷(墨川)");

  // With the one-file option the whole thread goes to a single file named after the thread.
  panel->m_oneFile->setChecked(true);
  panel->StartDownload("down_all");
  panel->WaitForWorker();
  std::string saved;
  ASSERT_TRUE(platform::fs::ReadFile("D:\\out\\" + panel->m_strName + ".txt", saved));
  // The file starts with the bracketed thread name and the long advert. Then comes each page's
  // extracted text, followed by the chapter end text.
  std::string expected = G("《") + panel->m_strName + G("》") + noveltexts::LongAdvert() + "\r\n";
  for (int i = 0; i < 3; ++i)
    expected += CForumThread::ExtractPageB(Fixture("127.0.0.32/thread/" + std::to_string(i) + "/2024.shtml")) +
                noveltexts::ChapterEnd();
  // Compared in UTF-8 so a failure prints readable text.
  EXPECT_EQ(U(saved), U(expected));
  // This text from the fixture thread must not reach the file.
  EXPECT_EQ(saved.find(G("坐等更新")), std::string::npos);
}

// A thread whose page jumper claims 99,999,999 pages gets the bounded number of rows.
TEST_F(ForumDownload, ClaimedPageCountIsBounded) {
  Load("127.0.0.31", "/post-novel-1002-1.shtml");
  ASSERT_EQ(panel->GetChapterCount(), CForumThread::kMaxPages);
  // The last row points at page 5000, so the rows are pages 1 to kMaxPages.
  EXPECT_EQ(panel->m_list->GetItemText(CForumThread::kMaxPages - 1, 2),
            svc.Url("127.0.0.31", "/post-novel-1002-5000.shtml"));
  // Parsing has finished despite the huge claimed count.
  EXPECT_EQ(panel->m_bParsing, 0);
}

}  // namespace
