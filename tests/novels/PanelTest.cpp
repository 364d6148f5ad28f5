// The download panel driven offscreen against the local service: loading a list,
// downloading in each mode, stopping, and closing the panel while its worker runs.
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "novels/panel/ResultViewers.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "foundation/widgets/ImageButton.h"
#include "tests/novels/NovelTestSupport.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unistd.h>

namespace {

std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
// Widget texts are turned back into GBK so they compare directly with G() literals.
std::string Text(const QLabel* l) { return platform::QStringToGbk(l->text()); }
std::string Text(const QLineEdit* e) { return platform::QStringToGbk(e->text()); }

// Each test gets its own environment and local service. Message boxes are captured instead of
// shown, and one QApplication serves the whole suite.
class Panel : public ::testing::Test {
 protected:
  // Qt allows only one application object, so it is made once and kept for the process. argc and
  // argv are static because QApplication keeps references to them beyond its constructor.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char arg0[] = "novels_panel_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }

  void SetUp() override {
    // The site hosts must point at this test's service port before the panel reads them.
    noveltest::PointSitesAt(svc.Port());
    platform::dialogs::Hooks hooks;
    // The hook may be called from the panel's worker thread, so the captured texts are guarded by
    // the mutex. Each box is answered with 1 without being shown.
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      std::lock_guard<std::mutex> lock(mutex);
      messages.push_back(call.text);
      return 1;
    };
    platform::dialogs::SetHooks(hooks);
    panel = std::make_unique<CNovelDownloadDlg>();
    // With no pause between chapter fetches, downloads finish quickly.
    panel->m_pauseMs = 0;
    panel->resize(760, 600);
  }

  void TearDown() override {
    // The panel goes first, so its worker has ended before the hooks, viewers and site overrides
    // it might use are cleared.
    panel.reset();
    platform::dialogs::SetHooks({});
    novelpanel::SetResultViewers({}, {});
    AppSettings::ClearOverrides();
  }

  std::string Record(const std::string& address, const std::string& path, const std::string& extra = "") {
    // A record is tab-separated: the novel name, the list URL, an empty field, then the extra
    // field. The extra field shows up in the page title after '|'.
    return G("星河旅人") + "\t" + svc.Url(address, path) + "\t\t" + extra;
  }

  void Load(const std::string& record) {
    // LoadChapterList starts a worker. Waiting for it means the checks after Load see the finished
    // list.
    panel->LoadChapterList(record, "D:\\out\\");
    panel->WaitForWorker();
  }

  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> lock(mutex);
    return messages;
  }

  std::vector<std::string> Fetched() {
    std::vector<std::string> targets;
    // Only the request targets are kept, in arrival order, so fetches can be counted and their
    // order checked.
    for (const auto& r : svc.Requests()) targets.push_back(r.target);
    return targets;
  }

  // Column 0 holds a row's download mark.
  std::string Mark(int row) { return panel->m_list->GetItemText(row, 0); }

  std::string NovelFile() {
    std::string text;
    // In one-file mode the novel is saved under its name in the save folder. A missing file reads
    // as an empty string.
    platform::fs::ReadFile("D:\\out\\" + G("星河旅人") + ".txt", text);
    return text;
  }

  // Runs the event loop until pred holds or the time is up.
  template <class Pred>
  bool WaitFor(Pred pred, int ms = 10000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > until) return false;
      // Events run in 10 ms slices, so updates the worker queues reach the widgets while the
      // predicate is polled.
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  // These are declared before panel. Members are destroyed in reverse order, so a panel still
  // alive at destruction goes before the service it fetches from.
  TestEnv env;
  LocalService svc;
  std::unique_ptr<CNovelDownloadDlg> panel;
  std::mutex mutex;
  std::vector<std::string> messages;
};

TEST_F(Panel, LoadsTheListAndDownloadsAllIntoOneFile) {
  Load(Record("127.0.0.11", "/book/1/", "extra"));
  ASSERT_EQ(panel->GetChapterCount(), 5);
  EXPECT_EQ(panel->m_list->GetItemText(0, 1), G("第一章 启程"));
  EXPECT_EQ(panel->m_list->GetItemText(4, 2), svc.Url("127.0.0.11", "/book/1/5.html"));
  // Column 3 of a freshly loaded row holds "0".
  EXPECT_EQ(panel->m_list->GetItemText(0, 3), "0");
  EXPECT_TRUE(panel->m_start->isEnabled());
  EXPECT_TRUE(panel->m_viewResult->isEnabled());
  EXPECT_TRUE(panel->m_oneFile->isChecked());
  EXPECT_TRUE(panel->m_oneFile->isEnabled());
  EXPECT_EQ(Text(panel->m_listStatus), G(" 加载完成(5章节) , 点击 开始下载小说"));
  EXPECT_EQ(panel->GetPageTitle(), G("[下载小说]星河旅人|extra"));
  // The save folder as the user knows it here, a Linux path.
  EXPECT_EQ(Text(panel->m_saveFolderEdit), G("下载保存位置:") + platform::fs::DisplayPath("D:\\out\\"));
  // Drive letters map to folders under the test environment.
  EXPECT_EQ(platform::fs::DisplayPath("D:\\out\\"), env.Drive('D') + "/out/");
  EXPECT_EQ(panel->m_bParsing, 0);

  panel->StartDownload("down_all");
  EXPECT_FALSE(panel->m_start->isEnabled());
  EXPECT_TRUE(panel->m_stop->isEnabled());
  // While the worker downloads, CanClose gives 0; once it has ended, the same question gives 1.
  EXPECT_EQ(panel->CanClose(0), 0);
  panel->WaitForWorker();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Mark(i), CNovelFiles::MarkDone());
  EXPECT_EQ(Text(panel->m_downloadStatus), G("下载小说完成"));
  EXPECT_TRUE(panel->m_start->isEnabled());
  EXPECT_FALSE(panel->m_stop->isEnabled());
  EXPECT_EQ(panel->CanClose(1), 1);
  const std::string file = NovelFile();
  // rfind(header, 0) == 0 checks that the file starts with the header.
  EXPECT_EQ(file.rfind(CNovelFiles::Header(G("星河旅人")), 0), 0u);
  // Each saved chapter is the heading, the long advert, the text and the chapter end. The fifth
  // chapter uses index 4.
  EXPECT_NE(file.find(noveltexts::Heading(G("第五章 远方"), 4) + noveltexts::LongAdvert() + noveltest::Golden(5) +
                      noveltexts::ChapterEnd()),
            std::string::npos);

  std::string opened;
  // The viewer hook records the path instead of opening a real viewer.
  novelpanel::SetResultViewers([&](QWidget*, const std::string& path) { opened = path; }, {});
  panel->OnButtonViewResult();
  EXPECT_EQ(opened, "D:\\out\\" + G("星河旅人") + ".txt");
}

TEST_F(Panel, ChapterFilesFromAChosenChapterThenTheFailedOneAgainAsNew) {
  Load(Record("127.0.0.11", "/book/2/"));
  panel->m_filePerChapter->setChecked(true);
  // Selecting from row 1 marks row 0 done without fetching it. Row 1's link is missing on the
  // server, and rows 2 to 4 are saved, which makes three files.
  panel->StartDownload("down_select", 1);
  panel->WaitForWorker();
  EXPECT_EQ(Mark(0), CNovelFiles::MarkDone());  // skipped, never fetched
  EXPECT_EQ(Mark(1), "    ");                   // missing on the server
  const std::string folder = "D:\\out\\" + G("星河旅人") + "\\";
  EXPECT_EQ(platform::fs::ListFolder(folder, "*.txt").size(), 3u);
  const std::vector<std::string> first = Fetched();
  EXPECT_EQ(std::count(first.begin(), first.end(), "/book/2/1.html"), 0);

  // Requests are counted first, so only the second run's fetches are examined.
  size_t before = svc.Requests().size();
  // "down_new" re-marks the rows that have no chapter file: row 0 loses its mark at once. Then
  // only rows 0 and 1 are fetched, in row order.
  panel->StartDownload("down_new");
  EXPECT_EQ(Mark(0), "    ");  // no file of chapter 1 yet
  panel->WaitForWorker();
  std::vector<std::string> fetched = Fetched();
  ASSERT_EQ(fetched.size() - before, 2u);
  EXPECT_EQ(fetched[before], "/book/2/1.html");
  EXPECT_EQ(fetched[before + 1], "/book/2/missing.html");
}

// A save folder that cannot be made (a file holds its name): the user is told which file
// failed, the status never says the download finished and the rows stay to be fetched.
TEST_F(Panel, AFailedSaveIsShownWithTheFileName) {
  Load(Record("127.0.0.11", "/book/1/"));
  platform::fs::RemoveFolderTree("D:\\out");
  // A file where the folder should be makes creating the folder, and so saving, fail.
  ASSERT_TRUE(platform::fs::WriteFileAtomic("D:\\out", "not a folder"));
  panel->StartDownload("down_all");
  panel->WaitForWorker();
  const std::string shown = platform::fs::DisplayPath("D:\\out\\" + G("星河旅人") + ".txt");
  EXPECT_EQ(Text(panel->m_downloadStatus), G("保存文件失败: ") + shown);
  // The message may arrive through the event loop, so the loop runs until it is captured.
  ASSERT_TRUE(WaitFor([&] { return !Messages().empty(); }));
  EXPECT_NE(Messages()[0].find(shown), std::string::npos);
  // No chapter was saved, so every row keeps its to-do mark.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Mark(i), CNovelFiles::MarkTodo()) << i;
  EXPECT_TRUE(panel->m_start->isEnabled());
}

TEST_F(Panel, StopButtonLeavesTheChapterInFlightUnmarked) {
  Load(Record("127.0.0.11", "/book/2/"));
  panel->StartDownload("down_all");
  // Waiting until row 3 is in flight means rows 0 to 2 are done when the stop lands mid-chapter.
  ASSERT_TRUE(WaitFor([&] { return Mark(3) == CNovelFiles::MarkFetching(); }));
  panel->OnButtonStopDownload();
  ASSERT_TRUE(WaitFor([&] { return !panel->IsWorkerRunning(); }));
  // The in-flight row and the rows after it go back to blank, while the chapters finished before
  // the stop are still written to the file.
  EXPECT_EQ(Mark(3), "    ");
  EXPECT_EQ(Mark(4), "    ");
  EXPECT_TRUE(panel->m_start->isEnabled());
  EXPECT_FALSE(panel->m_stop->isEnabled());
  EXPECT_EQ(panel->m_bDownloading, 0);
  EXPECT_NE(NovelFile().find(noveltexts::Heading(G("第三章 灯塔"), 2)), std::string::npos);
}

TEST_F(Panel, NewRecordDisablesStartAndViewUntilItsListStands) {
  Load(Record("127.0.0.11", "/book/1/"));
  ASSERT_TRUE(panel->m_start->isEnabled());
  // This list page is served slowly. Checked without waiting, the panel shows a single "...."
  // placeholder row, with start and view turned off.
  panel->LoadChapterList(Record("127.0.0.11", "/book/3/"), "D:\\out\\");  // a list that trickles in
  EXPECT_FALSE(panel->m_start->isEnabled());
  EXPECT_FALSE(panel->m_viewResult->isEnabled());
  EXPECT_EQ(panel->GetChapterCount(), 1);
  EXPECT_EQ(panel->m_list->GetItemText(0, 0), "....");
  // While only the list page is being fetched, the panel agrees to close.
  EXPECT_EQ(panel->CanClose(1), 1);  // fetching the list page: the panel agrees
  panel->WaitForWorker();
  EXPECT_TRUE(panel->m_start->isEnabled());
  EXPECT_EQ(panel->GetChapterCount(), 5);
}

TEST_F(Panel, SecondRecordStopsTheDownloadWhichStillWritesItsFile) {
  Load(Record("127.0.0.11", "/book/2/"));
  panel->StartDownload("down_all");
  ASSERT_TRUE(WaitFor([&] { return Mark(3) == CNovelFiles::MarkFetching(); }));
  // Loading a second record stops the running download. The five rows now belong to the new novel,
  // while the first novel's file still holds its finished chapters.
  Load(Record("127.0.0.19", "/book/77/"));
  EXPECT_EQ(panel->GetChapterCount(), 5);
  EXPECT_EQ(panel->m_bDownloading, 0);
  // The stopped download's outcome does not stand beside the new novel.
  EXPECT_EQ(Text(panel->m_downloadStatus), "");
  EXPECT_NE(NovelFile().find(noveltexts::Heading(G("第三章 灯塔"), 2)), std::string::npos);
}

TEST_F(Panel, SiteF2BookPageIsResolvedOrReportedUnsupported) {
  // The book page is fetched, its list link is found, and then the list is fetched. The last two
  // requests show this order.
  Load(Record("127.0.0.17", "/book/5.html"));
  EXPECT_EQ(panel->GetChapterCount(), 5);
  EXPECT_EQ(panel->m_list->GetItemText(0, 2), svc.Url("127.0.0.17", "/html/5/1.html"));
  std::vector<std::string> fetched = Fetched();
  ASSERT_GE(fetched.size(), 2u);
  EXPECT_EQ(fetched[fetched.size() - 2], "/book/5.html");
  EXPECT_EQ(fetched.back(), "/html/5/");

  // The same message is shown for a book page with no list link and for one that times out.
  const std::string unsupported =
      G("当前版本不支持下载本小说,请去官网下载最新版软件 ") + AppSettings::Get("[MAKER_SITE]");
  Load(Record("127.0.0.17", "/book/6.html"));  // no list link on the page
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], unsupported);
  EXPECT_EQ(panel->m_list->GetItemText(0, 0), "....");
  EXPECT_FALSE(panel->m_start->isEnabled());

  // A 300 ms timeout lets the stalled page give up well within ten seconds.
  panel->m_bookPageTimeoutMs = 300;
  auto begin = std::chrono::steady_clock::now();
  Load(Record("127.0.0.17", "/book/stall.html"));  // a book page that never answers
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], unsupported);
}

TEST_F(Panel, ClosingWhileTheListLoadsOrParsesOrChaptersDownload) {
  panel->LoadChapterList(Record("127.0.0.11", "/book/3/"), "D:\\out\\");
  EXPECT_EQ(panel->CanClose(1), 1);
  auto begin = std::chrono::steady_clock::now();
  panel.reset();  // the page frees its panel: the fetch is stopped and waited for
  // Taking under two seconds shows the slow list fetch was stopped, not waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));

  panel = std::make_unique<CNovelDownloadDlg>();
  panel->m_bParsing = 1;  // as while an adapter runs
  // While a parse runs, CanClose refuses and raises m_bStop so the parser ends early. Once
  // m_bParsing drops, the same call agrees.
  EXPECT_EQ(panel->CanClose(1), 0);
  EXPECT_EQ(panel->m_bStop, 1);
  panel->m_bParsing = 0;
  EXPECT_EQ(panel->CanClose(1), 1);

  // A new panel is built here, after SetUp, so its pause has to be cleared again.
  panel->m_pauseMs = 0;
  Load(Record("127.0.0.11", "/book/2/"));
  panel->StartDownload("down_all");
  ASSERT_TRUE(WaitFor([&] { return Mark(3) == CNovelFiles::MarkFetching(); }));
  EXPECT_EQ(panel->CanClose(1), 0);
  panel.reset();  // closing the main window destroys the page without asking
  EXPECT_NE(NovelFile().find(noveltexts::Heading(G("第三章 灯塔"), 2)), std::string::npos);
  std::vector<std::string> m = Messages();
  // Only the two refusals produced messages, one each and in this order; the closes that agreed
  // showed none.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], G("正在加载章节信息,请稍候关闭"));
  EXPECT_EQ(m[1], G("正在下载章节,请停止下载后再关闭"));
}

TEST_F(Panel, PreviewFetchesTheSelectedChapterThroughTheTransferDialog) {
  Load(Record("127.0.0.11", "/book/1/"));
  novelpanel::ChapterViewRequest shown;
  novelpanel::SetResultViewers({}, [&](const novelpanel::ChapterViewRequest& r) { shown = r; });
  // A click with no row selected does nothing. Calling the preview directly without a selection
  // tells the user to choose a chapter.
  panel->OnClickChapterList(1, 3);  // a click that selected no row does nothing
  panel->ShowChapterPreview(G("第二章 雨夜"), "");
  EXPECT_EQ(Messages(), std::vector<std::string>{G("请选择要显示的章节")});
  // The viewer was never reached, so shown keeps chapterIndex -1.
  EXPECT_EQ(shown.chapterIndex, -1);
  panel->m_list->SetRowSelected(1, true);
  panel->OnClickChapterList(1, 3);
  EXPECT_EQ(shown.caption, G("星河旅人_第二章 雨夜_显示章节内容"));
  EXPECT_EQ(shown.chapterIndex, 1);
  // Preview text is the reader advert, the title, the long advert and the chapter text: no section
  // number and no chapter end.
  EXPECT_EQ(shown.text, noveltexts::ReaderAdvert() + G("第二章 雨夜") + noveltexts::LongAdvert() + noveltest::Golden(2));
}

TEST_F(Panel, QuestionsOfThePage) {
  char cwd[4096];
  // GetPageWidth and GetCompanionUrl read data/main.htm relative to the working directory. The
  // test moves into the environment's root and restores the old directory at the end.
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(chdir(env.Root().c_str()), 0);
  struct {
    const char* value;
    int width;
  } widths[] = {{nullptr, 0}, {"abc", 0}, {"-5", 10}, {"300", 300}};
  for (const auto& w : widths) {
    // A null value writes an empty file, which has no width key at all.
    env.WriteFile("data/main.htm", w.value ? std::string("[KADRON_WIDTH_V3]\r\n") + w.value + "\r\n" : "");
    EXPECT_EQ(CNovelDownloadDlg::GetPageWidth(), w.width) << (w.value ? w.value : "(none)");
  }
  panel->m_strName = G("星河");
  // Without a URL key the companion page is "about:blank".
  EXPECT_EQ(panel->GetCompanionUrl(), "about:blank");
  env.WriteFile("data/main.htm", "[KADRON_URL]\r\nhttp://127.0.0.1:8400/c.asp?v=1\r\n");
  // The parameter "t" carries the name's GBK bytes, percent-encoded, and "c" carries the fourth
  // field. They are joined with '&' when the URL already has a query and with '?' when it has
  // none.
  EXPECT_EQ(panel->GetCompanionUrl(), "http://127.0.0.1:8400/c.asp?v=1&t=%D0%C7%BA%D3&c=");
  env.WriteFile("data/main.htm", "[KADRON_URL]\r\nhttp://127.0.0.1:8400/c.asp\r\n");
  panel->m_strField4 = "x y";
  // The blank in the field is encoded as "%20".
  EXPECT_EQ(panel->GetCompanionUrl(), "http://127.0.0.1:8400/c.asp?t=%D0%C7%BA%D3&c=x%20y");
  EXPECT_EQ(panel->GetPageTitle(), G("[下载小说]星河|x y"));
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(Panel, EnterAndEscapeNeitherCloseNorPress) {
  panel->show();
  Load(Record("127.0.0.11", "/book/1/"));
  QSignalSpy clicks(panel->m_start, &QPushButton::clicked);
  panel->m_start->setFocus();
  // Return and Enter on the focused start button must not click it, and Escape must not hide the
  // panel.
  QTest::keyClick(panel->m_start, Qt::Key_Return);
  QTest::keyClick(panel->m_start, Qt::Key_Enter);
  QTest::keyClick(panel.get(), Qt::Key_Escape);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(panel->isVisible());
  // The panel and its children carry numeric object names, which findChild uses to look them up.
  EXPECT_EQ(panel->objectName(), "1148");
  EXPECT_NE(panel->findChild<QWidget*>("1101"), nullptr);
  EXPECT_NE(panel->findChild<QWidget*>("1105"), nullptr);
  // The list keeps 8 px margins and leaves 164 px of height for the controls below it. The status
  // line sits 28 px above the bottom and is 20 px high.
  EXPECT_EQ(panel->m_list->geometry(), QRect(8, 8, 760 - 16, 600 - 164));
  EXPECT_EQ(panel->m_downloadStatus->geometry(), QRect(8, 600 - 28, 760 - 16, 20));
}

}  // namespace
