// The older search panels offscreen: a peer's file is saved only when it came whole or was
// kept, under a name that stays in the save folder; a web download over an existing file
// reads the transfer's result, not the file; the book search fills its list on a worker.
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "novels/olderui/CategoryPageDlg.h"
#include "novels/olderui/SearchDownloadDlg.h"
#include "novels/olderui/ShareSearchDlg.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"
#include "tests/browser/QtApp.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

namespace {

class OlderPanelsTest : public ::testing::Test {
 protected:
  // Started from the build folder, before a test moves into its program folder.
  static void SetUpTestSuite() { s_service = new LocalService(); }
  // Deletes the shared local service after the last test of the suite.
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }
  // Each test works in its own app folder with a fresh save folder; message boxes are recorded and
  // answered with m_answer, and shell calls are stubbed to succeed so no folder is opened.
  void SetUp() override {
    TestApp();
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/app/data");
    std::filesystem::current_path(m_env.Root() + "/app");
    m_folder = platform::fs::FromPosix(m_env.Root() + "/out") + "\\";
    CreatePathFolders(m_folder);
    platform::dialogs::SetHooks({[this](const platform::dialogs::MessageBoxCall& call) {
                                   m_messages.push_back(call.text);
                                   return int(m_answer);
                                 },
                                 {}});
    platform::shell::SetHook([](const platform::shell::ExecuteCall&) { return true; });
  }
  void TearDown() override {
    platform::dialogs::SetHooks({});
    platform::shell::SetHook({});
    std::filesystem::current_path(m_oldCwd);
  }
  // A share panel whose receive call always returns the given result, whatever it is asked.
  std::unique_ptr<CShareSearchDlg> SharePanel(CShareSearchDlg::ReceiveResult result) {
    auto panel = std::make_unique<CShareSearchDlg>(nullptr, m_client);
    panel->m_strSaveFolder = m_folder;
    panel->m_receive = [result](const std::string&, const std::string&, const std::string&) { return result; };
    return panel;
  }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
  std::string m_folder;
  CP2PClient m_client;
  std::vector<std::string> m_messages;
  // IDNO declines the open-folder question unless a test changes it.
  int m_answer = platform::dialogs::IDNO;
  static LocalService* s_service;
};

LocalService* OlderPanelsTest::s_service = nullptr;

TEST_F(OlderPanelsTest, PeerFileIsSavedOnlyWholeOrKept) {
  // The peer name carries .. and mixed separators, and only its leaf, book.txt, is written into
  // the save folder.
  const std::string record = P2PPeerRecord{"..\\dir/book.txt", "127.0.0.1", 9}.Format();
  const std::string saved = m_env.Root() + "/out/book.txt";
  const struct {
    CShareSearchDlg::ReceiveResult result;
    bool savedExpected;
  } cases[] = {
      {{0, 0, 0, 1, 0, "partial", ""}, false},  // timed out with part of the file
      {{1, 0, 0, 1, 0, "partial", ""}, false},  // stopped
      {{1, 1, 0, 1, 0, "kept", ""}, true},      // stopped and kept
      {{0, 0, 1, 1, 0, "whole", ""}, true},
  };
  for (const auto& c : cases) {
    // Each case starts with no saved file and no messages, so earlier cases cannot satisfy its
    // checks.
    std::filesystem::remove(saved);
    m_messages.clear();
    SharePanel(c.result)->DownloadPeerFile(record);
    EXPECT_EQ(std::filesystem::exists(saved), c.savedExpected) << c.result.received;
    if (c.savedExpected) {
      EXPECT_EQ(m_env.ReadFile("out/book.txt"), c.result.received);
      EXPECT_EQ(m_messages, std::vector<std::string>{GBK("下载完成,是否打开下载文件夹?")});
    } else {
      EXPECT_TRUE(m_messages.empty());
    }
  }
  m_messages.clear();
  // a\.. leaves no usable name, so the save-error message is shown.
  SharePanel({0, 0, 1, 1, 0, "whole", ""})->DownloadPeerFile(P2PPeerRecord{"a\\..", "127.0.0.1", 9}.Format());
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("保存文件出错,请检查保存目录是否正确")});
}

TEST_F(OlderPanelsTest, SearchFillsBothListsFromItsWorker) {
  // Makes a local-service URL that carries the given reply text, percent-encoded, in its query.
  const auto textUrl = [&](const std::string& text) {
    return s_service->Url("/transfer/text?t=" + QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString());
  };
  const std::string reply = "[PROCESS_OK]\r\n[RESULT_BEGIN]\r\nid7\tname\tx\tx\t99\tx\tx\tx\tx\ttitle\tdesc\t\r\n[RESULT_END]\r\n";
  // Both configured URLs keep their KEY placeholder for the search to fill with the keyword.
  m_env.WriteFile("app/data/main.htm", "[SEARCH_BOOK_SUBMIT_KEY_URL]\r\nhttp://s/submit?k=KEY\r\n[SEARCH_BOOK_SEARCH_URL]\r\n" +
                                           textUrl(reply) + "&k=KEY\r\n");
  const std::string record = P2PPeerRecord{"a.txt", "127.0.0.1", 9}.Format();
  std::vector<std::string> asked;
  auto panel = SharePanel({});
  // The P2P search goes through m_receive in SearchBook mode, and returns a search state of 1 with
  // one peer row.
  panel->m_receive = [&](const std::string& mode, const std::string& argument, const std::string& caption) {
    asked.push_back(mode + "|" + argument + "|" + caption);
    CShareSearchDlg::ReceiveResult result;
    result.searchState = 1;
    result.searchResult = record + "\t120\t\r\n";
    return result;
  };
  panel->m_editKeyword->setText(QString::fromUtf8("三国"));
  panel->OnButtonSearch();
  // Joins the worker, then lets its queued list updates run.
  panel->WaitForWorker();
  QTest::qWait(10);
  ASSERT_EQ(panel->m_webList->topLevelItemCount(), 1);
  EXPECT_EQ(platform::QStringToGbk(panel->m_webList->topLevelItem(0)->text(0)), "title");
  EXPECT_EQ(platform::QStringToGbk(panel->m_webStatus->toPlainText()), GBK(" 找到1个结果\n WEB搜索完成"));
  ASSERT_EQ(panel->m_p2pList->topLevelItemCount(), 1);
  EXPECT_EQ(platform::QStringToGbk(panel->m_p2pList->topLevelItem(0)->text(0)), record);
  EXPECT_EQ(asked, std::vector<std::string>{"SearchBook|" + GBK("三国") + "|" + GBK("小说搜索(PP搜索)三国")});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(OlderPanelsTest, WebDownloadOverAnOldFileReadsTheTransferResult) {
  LocalService& service = *s_service;
  const auto reply = [&](const std::string& base) {
    const std::string text = "[PROCESS_OK]\r\n[BASE_URL]\r\n" + base + "\r\n[ZIP]\r\nx\tbook\tf9\t\r\n";
    return service.Url("/transfer/text?t=" + QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString());
  };
  // An older file is already at the target and the overwrite question is answered yes.
  m_env.WriteFile("out/book.txt", "old text");
  m_answer = platform::dialogs::IDYES;
  for (const bool damaged : {true, false}) {
    // Both passes ask the local zip endpoint for an archive of new text; the damaged pass adds a
    // cut parameter.
    const std::string base = service.Url(std::string("/transfer/zip?text=new%20text") + (damaged ? "&cut=10" : "") + "&x=");
    m_env.WriteFile("app/data/main.htm", "[SEARCH_BOOK_DOWN_FILE_URL]\r\n" + reply(base) + "&id=ID\r\n");
    auto panel = SharePanel({});
    // One web row, as a search would have left it.
    panel->m_webRows = CShareSearch::ParseWebReply("[PROCESS_OK]\r\n[RESULT_BEGIN]\r\nid\tt\tx\t\r\n[RESULT_END]\r\n").rows;
    ASSERT_EQ(panel->m_webRows.size(), 1u);
    m_messages.clear();
    panel->DownloadWebRow(0);
    // When damaged, the old text is untouched and the failure message follows, so the outcome
    // comes from the transfer result, not from the file that already exists.
    EXPECT_EQ(m_env.ReadFile("out/book.txt"), damaged ? "old text" : "new text");
    EXPECT_EQ(m_messages, (std::vector<std::string>{GBK("该文件己存在,是否覆盖原文件?"),
                                                     damaged ? GBK("下载失败,可能是网络连接出错,请稍候再试.")
                                                             : GBK("下载完成,是否打开下载文件夹?")}));
  }
}

}  // namespace

namespace {

TEST_F(OlderPanelsTest, BookSearchFillsItsListAndOpensRows) {
  CNovelCatalogue catalogue;
  CCatalogueSource source;
  source.m_list.LoadText(GBK("三国演义\thttp://a/1/\t历史\r\n"), nullptr);
  catalogue.m_sources.push_back(source);
  CFilterWords filter;
  CNovelList hotA, hotB;
  // The panel searches a one-novel catalogue with an empty filter and empty hot lists.
  CSearchDownloadDlg panel(nullptr, {catalogue, filter, hotA, hotB});
  panel.m_strSaveFolder = m_folder;
  std::vector<CBookSearch::RowAction> opened;
  panel.m_openAction = [&](const CBookSearch::RowAction& action) { opened.push_back(action); };
  panel.OnButtonSearch();
  // An empty keyword is refused before any worker starts.
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("请输入搜索关键字")});
  panel.m_editKeyword->setText(QString::fromUtf8("三国"));
  panel.OnButtonSearch();
  panel.WaitForWorker();
  QTest::qWait(10);
  // One catalogue match plus the web-search row.
  ASSERT_EQ(panel.m_list->topLevelItemCount(), 2);
  EXPECT_EQ(panel.GetPageTitle(), GBK("[搜索小说]三国"));
  // Clicking column 0 opens nothing; clicking column 1 of the same row passes its action to
  // m_openAction.
  panel.OnResultClick(0, 0);
  EXPECT_TRUE(opened.empty());
  panel.OnResultClick(0, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].kind, CBookSearch::RowAction::kNovelDownload);

  // Timer 1 starts the same search with the keyword in the edit.
  m_messages.clear();
  panel.m_editKeyword->setText(QString::fromUtf8(" 水浒 "));
  panel.SetSearchTimer(1);
  // The page title changing to the new keyword shows that the timer fired and that the keyword was
  // trimmed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel.GetPageTitle() == GBK("[搜索小说]水浒"); }));
  panel.WaitForWorker();
  QTest::qWait(10);
  ASSERT_EQ(panel.m_list->topLevelItemCount(), 1);  // only the "搜索更多" row
  EXPECT_NE(platform::QStringToGbk(panel.m_list->topLevelItem(0)->text(0)).find(GBK("水浒")), std::string::npos);

  // Picture 1112 shows bitmap 176.
  auto* picture = panel.findChild<QLabel*>(QString::number(olderid::IDC_PICTURE));
  ASSERT_NE(picture, nullptr);
  // The picture control shows a 180 by 45 pixmap.
  EXPECT_EQ(picture->pixmap().size(), QSize(180, 45));
}

TEST_F(OlderPanelsTest, CategoryPageTitle) {
  CCategoryPageDlg page;
  // The title is the fixed prefix, followed by the category once one is set.
  EXPECT_EQ(page.GetPageTitle(), GBK("小说分类列表:"));
  page.m_strCategory = GBK("武侠");
  EXPECT_EQ(page.GetPageTitle(), GBK("小说分类列表:武侠"));
  // With no rows and no frame this is only checked not to crash.
  page.OnListDoubleClick(0);  // no row, no frame: nothing happens
}

}  // namespace
