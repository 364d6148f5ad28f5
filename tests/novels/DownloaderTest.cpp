// The download loop against the local service: both save formats, the three modes, a
// failed, a stopped and a paying-members chapter, and what each leaves on disk.
#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/ChapterDownloader.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "novels/sites/ChapterListParser.h"
#include "novels/sites/SiteTable.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/novels/NovelTestSupport.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <mutex>
#include <thread>

namespace {

// Converts UTF-8 literals to GBK, the encoding the downloader's titles, statuses and file names
// use.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// Records every mark by row and every status in order. onMark runs while the mutex is held, so a
// hook must not call back into this view.
class RecordingView : public IDownloadView {
 public:
  void SetMark(int row, const std::string& mark) override {
    std::lock_guard<std::mutex> lock(mutex);
    // The vector grows to fit the row, so rows never marked hold empty strings, and its size is
    // one past the highest row marked.
    if (row >= static_cast<int>(marks.size())) marks.resize(static_cast<size_t>(row) + 1);
    marks[static_cast<size_t>(row)] = mark;
    if (onMark) onMark(row, mark);
  }
  void SetStatus(const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex);
    statuses.push_back(text);
  }
  std::mutex mutex;
  std::vector<std::string> marks;
  std::vector<std::string> statuses;
  std::function<void(int, const std::string&)> onMark;
};

// Each test gets a fresh TestEnv, service and client. SetUp points the site table at this
// service's port, and TearDown clears those overrides so the next test starts clean.
class Downloader : public ::testing::Test {
 protected:
  void SetUp() override { noveltest::PointSitesAt(svc.Port()); }
  void TearDown() override { AppSettings::ClearOverrides(); }

  // Fetches the list page over GET and converts it, then parses it with the site entry chosen by
  // the URL. Tests also call it again to learn the titles chapter files are named after.
  std::vector<ChapterRow> LoadRows(const std::string& listUrl) {
    CHttpGetClient client;
    std::string page;
    client.GetText(listUrl, page);
    CChapterListParser parser(listUrl, G("星河旅人"));
    parser.m_strPage = CChapterListParser::ConvertPage(page);
    parser.Run(sites::FindSite(listUrl));
    return parser.m_list.Rows();
  }

  DownloadJob Job(const std::string& listUrl, const std::string& mode, bool oneFile) {
    DownloadJob job;
    job.rows = LoadRows(listUrl);
    job.listUrl = listUrl;
    job.folder = "D:\\novels\\";
    job.name = G("星河旅人");
    job.mode = mode;
    job.oneFile = oneFile;
    return job;
  }

  // m_pauseMs is set to 0 so the loop does not wait between chapters. The result is the number of
  // chapters saved.
  int Run(DownloadJob job, RecordingView& view) {
    CChapterDownloader d(std::move(job), client, stop, view);
    d.m_pauseMs = 0;
    return d.DownloadChapters();
  }

  // Returns an empty string when the single file does not exist.
  std::string NovelFile() {
    std::string text;
    platform::fs::ReadFile(CNovelFiles::NovelFilePath("D:\\novels\\", G("星河旅人")), text);
    return text;
  }

  // Targets of every request the service logged, in order. Tests compare its size with a count
  // taken before a run to count that run's fetches.
  std::vector<std::string> Fetched() {
    std::vector<std::string> targets;
    for (const auto& r : svc.Requests()) targets.push_back(r.target);
    return targets;
  }

  // Expected text of chapter n: the heading built from title n-1 and row index n-1, the long
  // advert, then the golden text. The short advert follows only when that text is longer than 500
  // bytes.
  static std::string Block(int chapter) {
    const char* titles[] = {"第一章 启程", "第二章 雨夜", "第三章 灯塔", "第四章 归途", "第五章 远方"};
    std::string text = noveltest::Golden(chapter);
    return noveltexts::Heading(G(titles[chapter - 1]), chapter - 1) + noveltexts::LongAdvert() + text +
           (text.size() > 500 ? noveltexts::ShortAdvert() : "");
  }

  TestEnv env;
  LocalService svc;
  CHttpGetClient client;
  // The stop flag handed to the downloader. A detached thread sets it in the stop test.
  std::atomic<int> stop{0};
};

TEST_F(Downloader, AllChaptersInOneFile) {
  RecordingView view;
  EXPECT_EQ(Run(Job(svc.Url("127.0.0.11", "/book/1/"), "down_all", true), view), 5);
  std::string expected = CNovelFiles::Header(G("星河旅人"));
  // The file is the header once, then each chapter's block and chapter end, in order.
  for (int c = 1; c <= 5; ++c) expected += Block(c) + noveltexts::ChapterEnd();
  EXPECT_EQ(NovelFile(), expected);
  for (const auto& m : view.marks) EXPECT_EQ(m, CNovelFiles::MarkDone());
  // The count of rows first, then the row's number.
  EXPECT_EQ(view.statuses.front(), G("下载章节: 5/1 第一章 启程"));
  EXPECT_EQ(view.statuses.back(), G("下载小说完成"));
}

TEST_F(Downloader, OneFilePerChapterAcrossCharsets) {
  // Site D serves UTF-8, site F2 UTF-8 with the service's marker, site J UTF-8 declared.
  for (const char* list : {"http://127.0.0.14:@/b/88/index.html", "http://127.0.0.17:@/html/5/",
                           "http://127.0.0.21:@/kui/3/index.html"}) {
    std::string url = list;
    // Each '@' is replaced by the running service's port.
    url.replace(url.find('@'), 1, std::to_string(svc.Port()));
    RecordingView view;
    EXPECT_EQ(Run(Job(url, "down_all", false), view), 5) << url;
    for (int c = 1; c <= 5; ++c) {
      // Reloaded so that each chapter's file path uses the title the parser gives that row.
      std::vector<ChapterRow> rows = LoadRows(url);
      std::string text;
      ASSERT_TRUE(platform::fs::ReadFile(
          CNovelFiles::ChapterFilePath("D:\\novels\\", G("星河旅人"), c - 1, rows[static_cast<size_t>(c - 1)].title), text));
      EXPECT_EQ(text, Block(c)) << url << " chapter " << c;
    }
  }
  EXPECT_FALSE(platform::fs::Exists("D:\\novels\\" + G("星河旅人") + ".txt"));
}

TEST_F(Downloader, NewChaptersAppendAfterTheSavedOnes) {
  const std::string list = svc.Url("127.0.0.11", "/book/1/");
  DownloadJob first = Job(list, "down_all", true);
  // Rows 3 and 4 are marked done beforehand, so this run saves only the first three chapters.
  first.rows[3].mark = first.rows[4].mark = CNovelFiles::MarkDone();  // an older, shorter list
  RecordingView v1;
  EXPECT_EQ(Run(first, v1), 3);

  DownloadJob next = Job(list, "", true);
  CNovelFiles::MarkDownloadedChapters(next.rows, next.folder, next.name, true);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(next.rows[static_cast<size_t>(i)].mark, i < 3 ? CNovelFiles::MarkDone() : "    ") << i;
  size_t before = svc.Requests().size();
  RecordingView v2;
  EXPECT_EQ(Run(next, v2), 2);
  std::vector<std::string> fetched = Fetched();
  // Exactly two fetches: the downloader skips rows already marked done.
  EXPECT_EQ(fetched.size() - before, 2u);
  EXPECT_EQ(fetched.back(), "/book/1/5.html");

  // Every download writes its header, so the appended part starts with one.
  const std::string header = CNovelFiles::Header(G("星河旅人"));
  std::string expected = header;
  for (int c = 1; c <= 3; ++c) expected += Block(c) + noveltexts::ChapterEnd();
  expected += header;
  for (int c = 4; c <= 5; ++c) expected += Block(c) + noveltexts::ChapterEnd();
  EXPECT_EQ(NovelFile(), expected);
}

TEST_F(Downloader, FromAChosenChapterOn) {
  DownloadJob job = Job(svc.Url("127.0.0.11", "/book/1/"), "", false);
  // Marking the rows before index 3 leaves rows 3 and 4, so 5 - 3 = 2 chapters are fetched and
  // saved as two files.
  CNovelFiles::MarkChaptersBefore(job.rows, 3);
  RecordingView view;
  EXPECT_EQ(Run(job, view), 2);
  std::vector<std::string> files = platform::fs::ListFolder("D:\\novels\\" + G("星河旅人") + "\\", "*.txt");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(Fetched().back(), "/book/1/5.html");
}

// Book 2 of site A: chapter 2 is missing on the server, chapter 4 arrives slowly.
TEST_F(Downloader, FailedChapterStaysUnmarkedAndIsFetchedAgainAsNew) {
  const std::string list = svc.Url("127.0.0.11", "/book/2/");
  RecordingView view;
  // Five rows, one missing on the server: four chapters saved, and row 1 keeps its four-space
  // mark.
  EXPECT_EQ(Run(Job(list, "down_all", false), view), 4);
  EXPECT_EQ(view.marks[1], "    ");
  const std::string folder = "D:\\novels\\" + G("星河旅人") + "\\";
  EXPECT_EQ(platform::fs::ListFolder(folder, "*.txt").size(), 4u);
  EXPECT_FALSE(platform::fs::Exists(folder + G("[00002]第二章 雨夜.txt")));

  DownloadJob again = Job(list, "", false);
  CNovelFiles::MarkDownloadedChapters(again.rows, again.folder, again.name, false);
  size_t before = svc.Requests().size();
  RecordingView v2;
  // Only row 1 is unmarked after the rescan. Its single request fails again, so nothing is saved.
  EXPECT_EQ(Run(again, v2), 0);
  std::vector<std::string> fetched = Fetched();
  ASSERT_EQ(fetched.size() - before, 1u);
  EXPECT_EQ(fetched.back(), "/book/2/missing.html");
}

TEST_F(Downloader, StopDuringAChapterKeepsItUnmarkedAndWritesTheOthers) {
  RecordingView view;
  // When row 3, the slow chapter, is marked as fetching, a thread waits 300 ms and then sets both
  // the downloader's flag and the client's, so the stop lands in the middle of that transfer.
  view.onMark = [&](int row, const std::string& mark) {
    if (row == 3 && mark == CNovelFiles::MarkFetching()) {
      // Stop once the slow chapter has started to arrive.
      std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = 1;
        client.SetStop(1);
      }).detach();
    }
  };
  // Row 1 is missing on the server and row 3 is stopped, so only rows 0 and 2 are written.
  EXPECT_EQ(Run(Job(svc.Url("127.0.0.11", "/book/2/"), "down_all", true), view), 2);
  EXPECT_EQ(view.marks[3], "    ");
  EXPECT_EQ(view.marks.size(), 4u);  // row 4 was never touched
  std::string expected = CNovelFiles::Header(G("星河旅人")) + Block(1) + noveltexts::ChapterEnd() + Block(3) +
                         noveltexts::ChapterEnd();
  EXPECT_EQ(NovelFile(), expected);
}

TEST_F(Downloader, FullDownloadStoppedBeforeItsFirstChapterKeepsTheFile) {
  const std::string path = CNovelFiles::NovelFilePath("D:\\novels\\", G("星河旅人"));
  CreatePathFolders(path);
  // An earlier download's file, written before the run.
  ASSERT_TRUE(platform::fs::WriteFileAtomic(path, "the earlier download"));
  // With stop already set, the down_all run saves nothing and leaves that file as it was.
  stop = 1;
  RecordingView view;
  EXPECT_EQ(Run(Job(svc.Url("127.0.0.11", "/book/1/"), "down_all", true), view), 0);
  EXPECT_EQ(NovelFile(), "the earlier download");
  // An appending download still adds its header, as every download does.
  RecordingView v2;
  EXPECT_EQ(Run(Job(svc.Url("127.0.0.11", "/book/1/"), "", true), v2), 0);
  EXPECT_EQ(NovelFile(), "the earlier download" + CNovelFiles::Header(G("星河旅人")));
}

TEST_F(Downloader, ChapterForPayingMembersEndsTheDownload) {
  RecordingView view;
  // On site .19, book 77 ends the download at its paying-members chapter. Three chapters are
  // written and rows 3 and 4 are both marked done. The last request is 4.html, so the fifth
  // chapter is never fetched.
  EXPECT_EQ(Run(Job(svc.Url("127.0.0.19", "/book/77/"), "down_all", true), view), 3);
  EXPECT_EQ(view.marks[3], CNovelFiles::MarkDone());
  EXPECT_EQ(view.marks[4], CNovelFiles::MarkDone());
  EXPECT_EQ(Fetched().back(), "/book/77/4.html");
  std::string expected = CNovelFiles::Header(G("星河旅人"));
  for (int c = 1; c <= 3; ++c) expected += Block(c) + noveltexts::ChapterEnd();
  EXPECT_EQ(NovelFile(), expected);
}

TEST_F(Downloader, SiteTitlesCannotNameFilesOutsideTheNovelFolder) {
  DownloadJob job = Job(svc.Url("127.0.0.13", "/c/list.htm"), "down_all", false);
  job.rows.resize(2);
  // The results below show path separators, dots and the colon dropped from titles: "..\\..\\evil"
  // is saved as "evil" and "a/../b:c" as "abc".
  job.rows[0].title = "..\\..\\evil";
  job.rows[1].title = "a/../b:c";
  RecordingView view;
  EXPECT_EQ(Run(job, view), 2);
  const std::string folder = "D:\\novels\\" + G("星河旅人") + "\\";
  EXPECT_TRUE(platform::fs::IsFile(folder + "[00001]evil.txt"));
  EXPECT_TRUE(platform::fs::IsFile(folder + "[00002]abc.txt"));
  EXPECT_EQ(platform::fs::ListFolder("D:\\", "*", true).size(), 1u);  // the novels folder alone
  std::string text;
  platform::fs::ReadFile(folder + "[00001]evil.txt", text);
  EXPECT_EQ(text, noveltest::Golden(1));  // site C: the text alone
}

// Names beyond what a Linux file name holds (about 81 Chinese characters) are saved under
// the file system layer's shortened name and found again there by "only new chapters".
TEST_F(Downloader, LongNovelNamesAndChapterTitlesAreSavedAndFoundAgain) {
  std::string longName, longTitle;
  for (int i = 0; i < 120; ++i) longName += G("长");
  for (int i = 0; i < 120; ++i) longTitle += G("章");
  // In each mode the novel is saved first, then MarkDownloadedChapters must find every chapter
  // again under the shortened names.
  for (bool oneFile : {true, false}) {
    const std::string list = svc.Url("127.0.0.11", "/book/1/");
    DownloadJob job = Job(list, "down_all", oneFile);
    job.name = longName;
    job.rows[1].title = longTitle;
    RecordingView view;
    EXPECT_EQ(Run(job, view), 5) << oneFile;
    EXPECT_EQ(view.statuses.back(), G("下载小说完成")) << oneFile;
    std::string text;
    const std::string saved = oneFile ? CNovelFiles::NovelFilePath(job.folder, longName)
                                      : CNovelFiles::ChapterFilePath(job.folder, longName, 1, longTitle);
    ASSERT_TRUE(platform::fs::ReadFile(saved, text)) << oneFile;
    EXPECT_NE(text.find(noveltexts::Heading(longTitle, 1)), std::string::npos) << oneFile;

    DownloadJob again = Job(list, "", oneFile);
    again.name = longName;
    again.rows[1].title = longTitle;
    CNovelFiles::MarkDownloadedChapters(again.rows, again.folder, again.name, oneFile);
    for (const ChapterRow& r : again.rows) EXPECT_EQ(r.mark, CNovelFiles::MarkDone()) << oneFile;
  }
}

// A save that fails is reported with the file's name, never as a finished download, and
// leaves the chapters it did not write unmarked.
TEST_F(Downloader, AFailedSingleFileIsReportedAndItsChaptersStayUnmarked) {
  const std::string path = CNovelFiles::NovelFilePath("D:\\novels\\", G("星河旅人"));
  // A folder at the file's own path makes the save fail.
  CreatePathFolders(path + "\\");  // a folder where the file should go
  ASSERT_TRUE(platform::fs::IsFolder(path));
  RecordingView view;
  CChapterDownloader d(Job(svc.Url("127.0.0.11", "/book/1/"), "down_all", true), client, stop, view);
  d.m_pauseMs = 0;
  // Nothing counts as saved, and every row keeps MarkTodo.
  EXPECT_EQ(d.DownloadChapters(), 0);
  EXPECT_EQ(d.FailedPath(), path);
  for (const auto& m : view.marks) EXPECT_EQ(m, CNovelFiles::MarkTodo());
  EXPECT_EQ(view.statuses.back(), G("保存文件失败: ") + platform::fs::DisplayPath(path));
  for (const auto& s : view.statuses) EXPECT_NE(s, G("下载小说完成"));
}

TEST_F(Downloader, AFailedChapterFileStopsTheDownloadAndStaysUnmarked) {
  DownloadJob job = Job(svc.Url("127.0.0.11", "/book/1/"), "down_all", false);
  const std::string second = CNovelFiles::ChapterFilePath(job.folder, job.name, 1, job.rows[1].title);
  // Only the second chapter's path is blocked by a folder. The first chapter is saved, then the
  // loop stops, so the marks hold just two rows.
  CreatePathFolders(second + "\\");
  ASSERT_TRUE(platform::fs::IsFolder(second));
  RecordingView view;
  CChapterDownloader d(job, client, stop, view);
  d.m_pauseMs = 0;
  EXPECT_EQ(d.DownloadChapters(), 1);
  EXPECT_EQ(d.FailedPath(), second);
  EXPECT_EQ(view.marks, (std::vector<std::string>{CNovelFiles::MarkDone(), CNovelFiles::MarkTodo()}));
  EXPECT_EQ(view.statuses.back(), G("保存文件失败: ") + platform::fs::DisplayPath(second));
}

// A chapter file is replaced through a temporary file: a write cut short (a full disk,
// here a file size limit) leaves the earlier download's file whole.
TEST_F(Downloader, AShortWriteKeepsTheEarlierChapterFile) {
  DownloadJob job = Job(svc.Url("127.0.0.11", "/book/1/"), "down_all", false);
  const std::string first = CNovelFiles::ChapterFilePath(job.folder, job.name, 0, job.rows[0].title);
  CreatePathFolders(first);
  ASSERT_TRUE(platform::fs::WriteFileAtomic(first, "the earlier download"));
  job.rows.resize(1);
  RecordingView view;
  CChapterDownloader d(job, client, stop, view);
  d.m_pauseMs = 0;
  // The file size limit drops to 64 bytes for the run only. SIGXFSZ is ignored so that a write
  // past the limit fails with an error instead of killing the test process. The old limit comes
  // back right after each run so the test's own writes are not cut short.
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  const int saved = d.DownloadChapters();
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(view.marks[0], CNovelFiles::MarkTodo());
  std::string text;
  ASSERT_TRUE(platform::fs::ReadFile(first, text));
  EXPECT_EQ(text, "the earlier download");
  // One entry means the earlier file is still there and no temporary file was left beside it.
  EXPECT_EQ(platform::fs::ListFolder(CNovelFiles::ChapterFolder(job.folder, job.name), "*").size(), 1u);

  // An appending single-file download cut short leaves the file as it was before it.
  const std::string single = CNovelFiles::NovelFilePath(job.folder, job.name);
  ASSERT_TRUE(platform::fs::WriteFileAtomic(single, "the earlier download"));
  DownloadJob append = Job(svc.Url("127.0.0.11", "/book/1/"), "", true);
  append.rows.resize(1);
  RecordingView v2;
  CChapterDownloader d2(append, client, stop, v2);
  d2.m_pauseMs = 0;
  setrlimit(RLIMIT_FSIZE, &small);
  // The append run writes its header and chapter under the same 64-byte limit.
  const int appended = d2.DownloadChapters();
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(appended, 0);
  EXPECT_EQ(d2.FailedPath(), single);
  // The failed append leaves the file exactly as it was before the run.
  EXPECT_EQ(NovelFile(), "the earlier download");
}

TEST(NovelFiles, NewChaptersOfTheSingleFileStopAtTheFirstMissingHeading) {
  TestEnv env;
  std::vector<ChapterRow> rows(7);
  std::string text = "header";
  for (int i = 0; i < 7; ++i) {
    rows[static_cast<size_t>(i)].title = "c" + std::to_string(i);
    // Headings are written for rows 0 to 4 and 6; row 5 is left out.
    if (i != 5) text += noveltexts::Heading(rows[static_cast<size_t>(i)].title, i) + "...";
  }
  CreatePathFolders("D:\\n\\x.txt");
  platform::fs::WriteFileAtomic("D:\\n\\x.txt", text);
  CNovelFiles::MarkDownloadedChapters(rows, "D:\\n\\", "x", true);
  // Only rows 0 to 4 are marked done. Row 6 keeps its empty mark even though its heading is in the
  // file, because the scan stops at the first missing heading.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(rows[static_cast<size_t>(i)].mark, i < 5 ? CNovelFiles::MarkDone() : "") << i;
}

}  // namespace
