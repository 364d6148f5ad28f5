// The older chapter download's own rules: markers, entities, "quanben", paying members,
// and the download modes (an empty answer starts nothing).
#include "foundation/config/AppSettings.h"
#include "novels/download/NovelTexts.h"
#include "novels/older/OldChapterDownload.h"
#include "platform/GbkText.h"

#include <gtest/gtest.h>

namespace {

TEST(OldChapterTest, TextBetweenTheSiteMarkersWithEntitiesAndQuanbenGone) {
  // One page covers every rule: named entities (one with no semicolon), a tag whose text stays,
  // and quanben in two letter cases.
  const std::string page = "<html><div id=\"content\">a&nbsp;b&gt;c&lt;d&nbspe<b>x</b>QuanBen tail quanben</div>";
  // The tag is dropped but its text x is kept, and both spellings of quanben are removed along
  // with the space before tail.
  EXPECT_EQ(oldchapters::ExtractText("http://other/1.html", page), "a b>c<d ex tail ");
  // With no closing marker the result is empty.
  EXPECT_EQ(oldchapters::ExtractText("http://other/1.html", "<div id=\"content\">no end"), "");
  const std::string siteJ = "http://" + AppSettings::Get("[SITE_J]") + "/kui/3/1.html";
  EXPECT_EQ(oldchapters::ExtractText(siteJ, GBK("x<!--章节内容开始-->text J《<b>more")), "text J");
  const std::string siteH = "http://" + AppSettings::Get("[SITE_H]") + "/book/77/4.html";
  // On this site a page carrying the VIP notice yields the shared VIP marker in place of chapter
  // text.
  EXPECT_EQ(oldchapters::ExtractText(siteH, GBK("您当前阅读的章节为VIP章节,请注册或登录后查看此章节剩余精彩内容")),
            noveltexts::kVipMarker);
  std::string chapter = page;
  // ExtractChapter puts the heading and then the long advert in front of the extracted text.
  EXPECT_EQ(oldchapters::ExtractChapter("H", "http://other/1.html", chapter),
            "H" + noveltexts::LongAdvert() + "a b>c<d ex tail ");
}

TEST(OldChapterTest, ModesAndTheEmptyAnswer) {
  DownloadJob job;
  job.rows = {{"x", "t", "u", 0}};
  // An empty answer returns false before the job is changed.
  EXPECT_FALSE(oldchapters::MakeJob("", job));
  EXPECT_EQ(job.rows[0].mark, "x");  // nothing touched
  EXPECT_TRUE(oldchapters::MakeJob("down_all", job));
  EXPECT_EQ(job.mode, "down_all");
  EXPECT_TRUE(oldchapters::MakeJob("down_select", job));
  EXPECT_NE(job.mode, "down_all");  // every chapter, appended to the single file
}

}  // namespace
