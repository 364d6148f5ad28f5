// The older forum download: mode choice, page addresses built by replacement, the
// starter's posts, thread and article downloads with names made safe, and the single
// file whose failed transfer reads as a failure.
#include "foundation/config/AppSettings.h"
#include "novels/download/NovelTexts.h"
#include "novels/older/OldForumDownload.h"
#include "novels/older/ReceivedFileName.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace {

// A view that stores each call so a test can check the last log line, the status and the banner
// after Run.
class RecordingView : public IOldForumView {
 public:
  void AddLog(const std::string& text) override { log.push_back(text); }
  void SetStatus(const std::string& text) override { status = text; }
  void FirstPageLoaded(const std::string& name) override { banner = name; }
  std::vector<std::string> log;
  std::string status, banner;
};

// Builds a forum page: a title ending in _forum, an author meta tag, a page jumper with the given
// count, a starter post (flagged by the commented-out 楼主 icon) and a reply that must be left out.
std::string ThreadPage(const std::string& title, const std::string& count, const std::string& post) {
  return "<html><title>" + title + "_forum</title><meta name=\"author\" content=\"host\">" +
         "<form onsubmit=\"return goPage(this," + count + ")\">" +
         "<div class=\"atl-item\" x><!-- <div class=\"host-ico\">" + GBK("楼主") +
         "</div> --><div class=\"bbs-content clearfix\">" + post + "</div><div class=\"atl-con-ft-l\">" +
         "<div class=\"atl-item\" y><div class=\"bbs-content\">reply</div><div class=\"atl-con-ft-l\"></html>";
}

class OldForumDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { m_folder = "D:\\out\\"; }
  // Known URLs return 0 with their page text and unknown ones return 1; each requested URL is
  // recorded so a test can count the fetches.
  COldForumDownload::Fetch Pages() {
    return [this](const std::string& url, std::string& page) {
      m_fetched.push_back(url);
      auto it = m_pages.find(url);
      if (it == m_pages.end()) return 1;
      page = it->second;
      return 0;
    };
  }
  // Returns whatever ReadFile put into an initially empty string.
  static std::string Read(const std::string& drivePath) {
    std::string bytes;
    platform::fs::ReadFile(drivePath, bytes);
    return bytes;
  }

  TestEnv m_env;
  std::string m_folder;
  std::map<std::string, std::string> m_pages;
  std::vector<std::string> m_fetched;
  // Stays 0, so no run in these tests is asked to stop.
  std::atomic<int> m_stop{0};
  RecordingView m_view;
};

TEST_F(OldForumDownloadTest, ModeByUrlAndCategory) {
  const std::string forumA = "http://" + AppSettings::Get("[FORUM_A]") + "/post-1-1.shtml";
  // A forum-site address gives a thread whatever the category.
  EXPECT_EQ(COldForumDownload::ChooseMode(forumA, GBK("其 它")), COldForumDownload::kForumThread);
  // An FFAX path with 其 它2 gives a marked article, a plain .html with 其 它 a paged article, and a
  // .txt with 其 它2 a single file; the same .txt with no category falls back to a thread.
  EXPECT_EQ(COldForumDownload::ChooseMode("http://x/FFAX/1.html", GBK("其 它2")), COldForumDownload::kMarkedArticle);
  EXPECT_EQ(COldForumDownload::ChooseMode("http://x/1.html", GBK("其 它")), COldForumDownload::kPagedArticle);
  EXPECT_EQ(COldForumDownload::ChooseMode("http://x/1.txt", GBK("其 它2")), COldForumDownload::kSingleFile);
  EXPECT_EQ(COldForumDownload::ChooseMode("http://x/1.txt", ""), COldForumDownload::kForumThread);
}

TEST_F(OldForumDownloadTest, PageAddressesAreFilledByReplacementAndCountsStayInRange) {
  // Only the page number is replaced, so the % sequences in the address pass through as they are
  // rather than being used as a format.
  EXPECT_EQ(COldForumDownload::ThreadPageUrl("http://f/post-%25d%s-1.shtml", 12), "http://f/post-%25d%s-12.shtml");
  // The article page number goes in as _3 just before .html.
  EXPECT_EQ(COldForumDownload::ArticlePageUrl("http://a/%d/%n.html", 3), "http://a/%d/%n_3.html");
  // A goPage call without the onsubmit jumper text is not read as a page count.
  EXPECT_EQ(COldForumDownload::ThreadPageCount("goPage(this, 7)"), 1);  // not the jumper
  EXPECT_EQ(COldForumDownload::ThreadPageCount("onsubmit=\"return goPage(this, 7)"), 7);
  EXPECT_EQ(COldForumDownload::ThreadPageCount("onsubmit=\"return goPage(this,2147483647)"), 2147483647);
  // The largest int is kept, and a count too large for an int gives 0.
  EXPECT_EQ(COldForumDownload::ThreadPageCount("onsubmit=\"return goPage(this,9999999999)"), 0);
  EXPECT_EQ(COldForumDownload::ThreadPageCount("no jumper"), 1);
}

TEST_F(OldForumDownloadTest, StarterPostsOnly) {
  const std::string posts = COldForumDownload::StarterPosts(ThreadPage("t", "1", "line1<br>line2"));
  // The starter post's <br> becomes CRLF, the reply is left out, and the block ends with a rule of
  // 40 '=' and CRLF, after the long advert.
  EXPECT_EQ(posts, noveltexts::LongAdvert() + "line1\r\nline2\r\n" + std::string(40, '=') + "\r\n");
}

TEST_F(OldForumDownloadTest, ThreadPagesGoToFilesNamedByTheSafeTitle) {
  const std::string first = "http://" + AppSettings::Get("[FORUM_A]") + "/post-9-1.shtml";
  // The title carries path separators, dots and a colon, all of which are stripped to leave
  // evilname.
  m_pages[first] = ThreadPage("..\\..\\evil:name", "3", "p1");
  // Page 2 has a title and an author but no posts.
  m_pages[COldForumDownload::ThreadPageUrl(first, 2)] = "<html><title>x_f</title><meta name=\"author\" content=\"host\">";
  COldForumDownload download({"", GBK("原名"), first, m_folder, false}, Pages(), {}, m_stop, m_view);
  download.Run();
  const std::string name = "evilname";
  EXPECT_EQ(download.Name(), name);
  EXPECT_EQ(m_view.banner, name);
  // Each page goes to a five-digit, zero-padded numbered file in a folder named by the safe title,
  // and starts with the title and the author in brackets.
  EXPECT_EQ(Read("D:\\out\\" + name + "\\[00001]" + name + ".txt"), name + "(host)\r\n" + COldForumDownload::StarterPosts(m_pages[first]));
  EXPECT_EQ(Read("D:\\out\\" + name + "\\[00002]" + name + ".txt"), name + GBK("(host)\r\n\r\n本页内容为空\r\n"));
  // Page 3 is missing: its empty title and author end the thread.
  EXPECT_EQ(m_fetched.size(), 3u);
  EXPECT_FALSE(platform::fs::Exists("D:\\out\\" + name + "\\[00003]" + name + ".txt"));
  EXPECT_EQ(m_view.status, GBK("下载小说完成"));
  EXPECT_EQ(m_view.log.back(), GBK("下载完成"));
  // For a thread, the result path is the folder, with a trailing backslash.
  EXPECT_EQ(download.ResultPath(), "D:\\out\\" + name + "\\");
}

TEST_F(OldForumDownloadTest, ArticlePagesGatherIntoOneFile) {
  // The first page gives the title, shown in 《》, and the count 共2页; the second page's address is
  // made by ArticlePageUrl.
  m_pages["http://z/7.html"] =
      GBK("<title>文章-站</title><li><a>共2页:</a><div class=\"n_bd\">first page text<div class=\"dede_pages\">");
  m_pages["http://z/7_2.html"] = "<div class=\"n_bd\">second page text<div class=\"dede_pages\">";
  COldForumDownload download({GBK("其 它"), "x", "http://z/7.html", m_folder, true}, Pages(), {}, m_stop, m_view);
  download.Run();
  EXPECT_EQ(Read(download.ResultPath()),
            GBK("《文章》\r\n第1页\r\nfirst page text\r\n第2页\r\nsecond page text"));
}

TEST_F(OldForumDownloadTest, SingleFileFailureIsReportedAndUnsafeNamesAreRefused) {
  std::vector<std::string> targets;
  bool succeed = false;
  // Records each target path and returns the current value of succeed, so one lambda serves both
  // the failing run and the successful run.
  auto transfer = [&](const std::string&, const std::string& path, const std::string&) {
    targets.push_back(path);
    return succeed;
  };
  COldForumDownload failed({GBK("其 它2"), "n", "http://x/dl/a.txt", m_folder, true}, Pages(), transfer, m_stop, m_view);
  failed.Run();
  EXPECT_EQ(m_view.status, GBK("下载失败"));
  EXPECT_EQ(m_view.log.back(), GBK("下载失败"));

  succeed = true;
  COldForumDownload done({GBK("其 它2"), "n", "http://x/dl/a.txt", m_folder, true}, Pages(), transfer, m_stop, m_view);
  done.Run();
  EXPECT_EQ(m_view.status, GBK("下载小说完成"));
  // Both runs target the save folder plus the leaf of the URL.
  EXPECT_EQ(targets, (std::vector<std::string>{"D:\\out\\a.txt", "D:\\out\\a.txt"}));

  // An address whose leaf is .. gives no usable name, so the transfer is not called and the run
  // reports failure.
  COldForumDownload unsafe({GBK("其 它2"), "n", "http://x/dl/..", m_folder, true}, Pages(), transfer, m_stop, m_view);
  unsafe.Run();
  EXPECT_EQ(targets.size(), 2u);
  EXPECT_EQ(m_view.status, GBK("下载失败"));
}

TEST(ReceivedFileNameTest, CutAtBothSeparatorsAndRefusedWhenUnusable) {
  const struct {
    std::string in, out;
  } cases[] = {{"a\\b\\c.txt", "c.txt"}, {"a/b/../c.txt", "c.txt"}, {"..\\..\\x.txt", "x.txt"}, {"dir\\", ""},
               {".", ""},           {"a\\..", ""},           {"C:x.txt", ""},           {"", ""},
               {GBK("书\\三国.txt"), GBK("三国.txt")},
               // '/' is never a trail byte: behind a lone high byte it still separates.
               {"dir\\..\xA5/../evil.txt", "evil.txt"},       {"\xA5/..", ""}};
  // The leaf after the last backslash or slash is kept, and names that end in a separator, are dot
  // names or carry a drive colon give an empty result.
  for (const auto& c : cases) EXPECT_EQ(SafeLeafName(c.in), c.out) << c.in;
}

}  // namespace
