// Chapter-list adapters on the fixture pages of the local service, as the sites serve them.
#include "foundation/config/AppSettings.h"
#include "novels/sites/ChapterListParser.h"
#include "novels/sites/ChapterLink.h"
#include "novels/sites/ListUrlRewriter.h"
#include "novels/sites/SiteTable.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads a page from the local service's web root as raw bytes. A missing file gives an empty
// string.
std::string Fixture(const std::string& relative) {
  std::ifstream in(SourceDir() + "/tools/localservice/www/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parsed titles are GBK, so they are turned into UTF-8 to compare with the literals.
std::string U(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

// Follows the same path as a download: the page is converted, then the adapter that FindSite picks
// for the list URL runs on it.
CChapterListParser Parse(const std::string& listUrl, const std::string& fixture,
                         const std::string& name = "") {
  CChapterListParser parser(listUrl, name);
  parser.m_strPage = CChapterListParser::ConvertPage(Fixture(fixture));
  parser.Run(sites::FindSite(listUrl));
  return parser;
}

// count is the expected number of rows, and the URLs are those of the first and last rows after
// parsing.
struct SiteCase {
  const char* site;
  const char* listUrl;
  const char* fixture;
  int count;
  const char* firstTitle;  // UTF-8
  const char* firstUrl;
  const char* lastUrl;
};

class SiteAdapters : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteAdapters, FindTheChaptersOfTheFixtureNovel) {
  const SiteCase& c = GetParam();
  // Dispatch is checked first, so a wrong site shows up as such rather than as a wrong list.
  ASSERT_STREQ(sites::SiteName(sites::FindSite(c.listUrl)), c.site);
  CChapterListParser p = Parse(c.listUrl, c.fixture, platform::Utf8ToGbk("星河旅人"));
  ASSERT_EQ(p.m_list.Count(), c.count);
  EXPECT_EQ(U(p.m_list.Row(0).title), c.firstTitle);
  EXPECT_EQ(p.m_list.Row(0).url, c.firstUrl);
  EXPECT_EQ(p.m_list.Row(c.count - 1).url, c.lastUrl);
  // Every parsed row starts with the four-blank mark.
  for (const ChapterRow& r : p.m_list.Rows()) EXPECT_EQ(r.mark, "    ");
}

// Site A's page ends with an anchor without "</a>": it is skipped. Site I's links stand
// as they are written (the port placeholder of the raw fixture included).
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SiteAdapters,
    ::testing::Values(
        SiteCase{"A", "http://127.0.0.11:8400/book/1", "127.0.0.11/book/1/index.html", 5, "第一章 启程",
                 "http://127.0.0.11:8400/book/1/1.html", "http://127.0.0.11:8400/book/1/5.html"},
        SiteCase{"B", "http://127.0.0.12:8400/12_345/", "127.0.0.12/12_345/index.html", 5, "第一章 启程",
                 "http://127.0.0.12:8400/12_345/9.html", "http://127.0.0.12:8400/12_345/1000.html"},
        SiteCase{"C", "http://127.0.0.13:8400/c/list.htm", "127.0.0.13/c/list.htm", 5, "第一章 启程",
                 "http://127.0.0.13:8400/c/7/1.htm", "http://127.0.0.13:8400/c/7/5.htm"},
        SiteCase{"D", "http://127.0.0.14:8400/b/88/index.html", "127.0.0.14/b/88/index.html", 5, "第一章 启程",
                 "http://127.0.0.14:8400/b/88/1.html", "http://127.0.0.14:8400/b/88/10.html"},
        SiteCase{"E", "http://127.0.0.15:8400/html/3/", "127.0.0.15/html/3/index.html", 3, "第一章 启程",
                 "http://127.0.0.15:8400/html/3/1.html", "http://127.0.0.15:8400/html/3/3.html"},
        SiteCase{"F", "http://127.0.0.16:8400/files/article/html/5/5", "127.0.0.16/files/article/html/5/5/index.html",
                 5, "第一章 启程", "http://127.0.0.16:8400/files/article/html/5/5/1.html",
                 "http://127.0.0.16:8400/files/article/html/5/5/5.html"},
        SiteCase{"F", "http://127.0.0.17:8400/html/5/", "127.0.0.17/html/5/index.html", 5, "第一章 启程",
                 "http://127.0.0.17:8400/html/5/1.html", "http://127.0.0.17:8400/html/5/5.html"},
        SiteCase{"G", "http://127.0.0.18:8400/files/article/7/index.html", "127.0.0.18/files/article/7/index.html",
                 5, "第一章 启程", "http://127.0.0.18:8400/files/article/7/1.html",
                 "http://127.0.0.18:8400/files/article/7/5.html"},
        SiteCase{"H", "http://127.0.0.19:8400/book/77/", "127.0.0.19/book/77/index.html", 5, "第一章 启程",
                 "http://127.0.0.19:8400/book/77/1.html", "http://127.0.0.19:8400/book/77/5.html"},
        SiteCase{"I", "http://127.0.0.20:8400/read/9/", "127.0.0.20/read/9/index.html", 5, "第一章 启程",
                 "http://127.0.0.20:@PORT@/read/9/1.html", "http://127.0.0.20:@PORT@/read/9/5.html"},
        SiteCase{"J", "http://127.0.0.21:8400/kui/3/index.html", "127.0.0.21/kui/3/index.html", 5, "第一章 启程",
                 "http://127.0.0.21:8400/kui/3/1.html", "http://127.0.0.21:8400/kui/3/5.html"}),
    [](const auto& info) { return std::string(info.param.site) + std::to_string(info.index); });

TEST(SiteDispatch, MatchesHostTextsInTableOrder) {
  struct {
    const char* url;
    const char* site;
  } cases[] = {
      {"http://127.0.0.14:8400", ""},                  // site D needs the '/' behind its host
      {"http://127.0.0.14:8400/x", "D"},
      {"http://127.0.0.18:8400/book/", ""},            // site G only under /files
      {"http://127.0.0.18:8400/files/1/", "G"},
      {"http://127.0.0.31:8400/t-1.shtml", "forum A"},
      {"http://example.invalid/?u=127.0.0.11:8400", "A"},  // plain substring match
      {"http://127.0.0.99:8400/", ""},
  };
  // A URL that matches no site gives an empty name.
  for (const auto& c : cases) EXPECT_STREQ(sites::SiteName(sites::FindSite(c.url)), c.site) << c.url;
  EXPECT_TRUE(sites::IsForumUrl("http://127.0.0.32:8400/a/1.html"));
  EXPECT_FALSE(sites::IsForumUrl("http://127.0.0.11:8400/a/1.html"));
}

TEST(SiteDispatch, FollowsTheHostSettings) {
  // Host texts come from the settings. After the override the new host matches and the old one no
  // longer does, so matching uses the current value.
  AppSettings::SetOverride("[SITE_J]", "novels.example:81");
  EXPECT_STREQ(sites::SiteName(sites::FindSite("http://novels.example:81/k/")), "J");
  EXPECT_STREQ(sites::SiteName(sites::FindSite("http://127.0.0.21:8400/k/")), "");
  AppSettings::ClearOverrides();
}

TEST(AdapterB, SortsByTheNumberOfTheLink) {
  CChapterListParser p("http://127.0.0.12:8400/12_345", "");
  p.m_strPage =
      "<div id=\"list\"><dd><a href=\"/12_345/678.html\" title=\"six\">x</a>"
      "<dd><a href=\"/12_345/9.html\" title=\"nine\">y</a></div>";
  // Rows are ordered by the number in the link, not by page order, so 9 comes before 678. Links
  // starting with '/' are joined to the host.
  EXPECT_EQ(p.ParseChapterListB(), 2);
  EXPECT_EQ(p.m_list.Row(0).title, "nine");
  EXPECT_EQ(p.m_list.Row(0).url, "http://127.0.0.12:8400/12_345/9.html");
  EXPECT_EQ(p.m_list.Row(1).url, "http://127.0.0.12:8400/12_345/678.html");

  // Without the "list" div nothing is found, even though an anchor is present.
  p.m_strPage = "<div id=\"nolist\"><dd><a href=\"/12_345/9.html\" title=\"nine\"></div>";
  EXPECT_EQ(p.ParseChapterListB(), 0);
}

// 100,000 chapters in falling order, with pairs of equal numbers: sorted by number, equal
// numbers in page order; a raised stop flag ends the parse with nothing.
TEST(AdapterB, LongListsSortStablyAndSeeTheStopFlag) {
  // Numbers 50,000 down to 1, two anchors each ("a" then "b"), make 100,000 rows in falling order.
  std::string page = "<div id=\"list\">";
  for (int i = 50000; i >= 1; --i)
    for (const char* part : {"a", "b"})
      page += "<dd><a href=\"/12_345/" + std::to_string(i) + ".html\" title=\"" + std::to_string(i) + part + "\">x</a>";
  page += "</div>";
  CChapterListParser p("http://127.0.0.12:8400/12_345/", "");
  p.m_strPage = page;
  ASSERT_EQ(p.ParseChapterListB(), 100000);
  for (int i = 0; i < 100000; ++i)
    ASSERT_EQ(p.m_list.Row(i).title, std::to_string(i / 2 + 1) + (i % 2 ? "b" : "a")) << i;

  // With the stop flag raised before the parse, the result is 0.
  std::atomic<int> stop{1};
  CChapterListParser stopped("http://127.0.0.12:8400/12_345/", "", &stop);
  stopped.m_strPage = page;
  EXPECT_EQ(stopped.ParseChapterListB(), 0);
}

TEST(AdapterB, ChapterLinkKeepsTheTextAfterItsFirstSlash) {
  struct {
    const char* link;
    const char* kept;
    int number;
  } cases[] = {{"12_345/678.html", "678.html", 678}, {"/9.html", "/9.html", 0}, {"x.html", "x.html", 0},
               {"a/b/12.html", "b/12.html", 0}};
  // The text after the first slash is kept; a slash at the start keeps everything. A number is
  // read only when the kept text begins with digits: "678.html" gives 678, while "/9.html" and
  // "b/12.html" give 0.
  for (const auto& c : cases) {
    CChapterLink link;
    link.Set(c.link, "t");
    EXPECT_EQ(link.m_link, c.kept);
    EXPECT_EQ(link.m_number, c.number) << c.link;
  }
}

TEST(AdapterD, PlacesRowsByNumberWithTheNumberAsItemData) {
  // Rows are placed by the number in each link, giving 1, 2, 3, 5, 10, and that number is kept as
  // the row's item data.
  CChapterListParser p = Parse("http://127.0.0.14:8400/b/88/index.html", "127.0.0.14/b/88/index.html");
  ASSERT_EQ(p.m_list.Count(), 5);
  const long numbers[] = {1, 2, 3, 5, 10};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p.m_list.Row(i).itemData, numbers[i]);
  // The link outside the list block is not a chapter.
  for (const ChapterRow& r : p.m_list.Rows()) EXPECT_NE(r.url, "http://127.0.0.14:8400/b/88//");
}

TEST(AdapterD, LooksBackAtMostFiftyRows) {
  CChapterList list;
  // Sixty rows numbered 100 to 159 are inserted in rising order.
  for (int i = 100; i < 160; ++i) list.InsertChapterByNumber("t", "http://h/b/" + std::to_string(i) + ".html");
  list.InsertChapterByNumber("early", "http://h/b/5.html");
  // Rows 0..9 are out of reach: the early chapter goes before the first larger number among
  // the last fifty rows, which is row 10.
  EXPECT_EQ(list.Row(10).title, "early");
  EXPECT_EQ(list.Row(10).itemData, 5);
}

TEST(AdapterC, IsContentUrlIsItsOwnOnlyChapter) {
  // An "iscontent=1" URL is a chapter page itself: one row named after the novel, with the URL
  // unchanged, whatever anchors the page holds.
  CChapterListParser p("http://127.0.0.13:8400/c/7/1.htm?iscontent=1", "name");
  p.m_strPage = "<td class=mystd><a href=7/2.htm>x</a>";
  EXPECT_EQ(p.Run(SiteId::C), 1);
  EXPECT_EQ(p.m_list.Row(0).title, "name");
  EXPECT_EQ(p.m_list.Row(0).url, "http://127.0.0.13:8400/c/7/1.htm?iscontent=1");
}

TEST(AdapterC, TitlesStayAsTheSiteWroteThem) {
  CChapterListParser p("http://127.0.0.13:8400/c/list.htm", "");
  // The tab in the href becomes a blank, the title's path characters stay as written, and the
  // trailing unclosed anchor adds no row.
  p.m_strPage = "<td class=mystd><a href=7/\t1.htm>..\\a/b:c</a><td class=mystd><a href=x";
  EXPECT_EQ(p.Run(SiteId::C), 1);
  EXPECT_EQ(p.m_list.Row(0).title, "..\\a/b:c");
  EXPECT_EQ(p.m_list.Row(0).url, "http://127.0.0.13:8400/c/7/ 1.htm");
}

TEST(AdapterE, WithoutItsBlockFindsNothing) {
  CChapterListParser p("http://127.0.0.15:8400/html/3/", "");
  p.m_strPage = "<li><a href=\"/1.html\">one</a></li><div>";
  // Without its block, adapter E returns 0 and empties m_strPage.
  EXPECT_EQ(p.Run(SiteId::E), 0);
  EXPECT_EQ(p.m_strPage, "");
}

TEST(AnchorScan, StopKeepsTheRowsFoundSoFar) {
  std::atomic<int> stop{1};
  CChapterListParser p("http://127.0.0.11:8400/book/1/", "", &stop);
  p.m_strPage = CChapterListParser::ConvertPage(Fixture("127.0.0.11/book/1/index.html"));
  // A raised flag gives 0. Lowered again, a second run on the same parser finds all five chapters.
  EXPECT_EQ(p.Run(SiteId::A), 0);
  stop = 0;
  EXPECT_EQ(p.Run(SiteId::A), 5);
}

// A megabyte of anchors that never close behind whole ones: the whole ones, for the shared
// scanner and for the adapters with scans of their own (C, D).
TEST(AnchorScan, MegabyteOfUnclosedAnchors) {
  // Pieces are repeated until the text reaches at least 1 MiB.
  auto repeat = [](const std::string& piece) {
    std::string s;
    while (s.size() < (1u << 20)) s += piece;
    return s;
  };
  CChapterListParser a("http://127.0.0.11:8400/book/1/", "");
  // Only the first anchor closes. The megabyte of unclosed anchors after it must add no rows, and
  // the scan must still finish.
  a.m_strPage = "<li><a href=\"1.html\">one</a>" + repeat("<li><a href=\"2.html\">two");
  EXPECT_EQ(a.Run(SiteId::A), 1);
  a.m_strPage = "<li><a href=\"1.html\">one</a>" + repeat("<li><a href=\"2.html");
  EXPECT_EQ(a.Run(SiteId::A), 1);

  CChapterListParser c("http://127.0.0.13:8400/c/list.htm", "");
  c.m_strPage = "<td class=mystd><a href=1.htm>one</a>" + repeat("<td class=mystd><a href=2.htm>two");
  EXPECT_EQ(c.Run(SiteId::C), 1);

  CChapterListParser d("http://127.0.0.14:8400/b/88/index.html", "");
  d.m_strPage = GBK("<!--列表内容开始-->") + "<a href=\"1.html\">one</a>" + repeat("<a href=\"2.html\">two") +
                GBK("<!--列表内容结束-->");
  EXPECT_EQ(d.Run(SiteId::D), 1);
  EXPECT_EQ(d.m_list.Row(0).title, "one");
}

TEST(AnchorScan, AnchorWithoutCloseOrQuoteIsSkipped) {
  CChapterListParser p("http://127.0.0.21:8400/k/index.html", "");
  // An anchor whose text runs into '<' without "</a>" and an item with no link at all are both
  // skipped.
  p.m_strPage =
      "<div class=\"kui-item\"><a href=\"1.html\">one</a>"
      "<div class=\"kui-item\"><a href=\"2.html\">two<"
      "<div class=\"kui-item\">no link here";
  EXPECT_EQ(p.Run(SiteId::J), 1);
  EXPECT_EQ(p.m_list.Row(0).url, "http://127.0.0.21:8400/k/1.html");
}

TEST(ListUrlRewrite, SiteDPagesBecomeListPages) {
  // Site D's pages are rewritten from the URL alone, so the fetch callback returns nothing. Other
  // hosts pass through unchanged.
  CListUrlRewriter rewriter([](const std::string&) { return std::string(); });
  EXPECT_EQ(rewriter.Rewrite("http://127.0.0.14:8400/binfo/88.htm"), "http://127.0.0.14:8400/b/88/index.html");
  EXPECT_EQ(rewriter.Rewrite("http://127.0.0.14:8400/b/88.html"), "http://127.0.0.14:8400/b/88/index.htmll");
  EXPECT_EQ(rewriter.Rewrite("http://127.0.0.11:8400/binfo/88.htm"), "http://127.0.0.11:8400/binfo/88.htm");
}

TEST(ListUrlRewrite, SiteF2BookPageNamesItsList) {
  std::vector<std::string> fetched;
  // Only a site F2 book page is fetched, to find its list link (class "hst"). A page without the
  // link gives an empty URL, and a list URL is returned without a fetch, so exactly two fetches
  // happen.
  CListUrlRewriter rewriter([&](const std::string& url) {
    fetched.push_back(url);
    return url.find("5.html") != std::string::npos
               ? std::string("<p><a class=\"hst\" href=\"http://127.0.0.17:8400/html/5/\">list</a>")
               : std::string("<p>no list</p>");
  });
  EXPECT_EQ(rewriter.Rewrite("http://127.0.0.17:8400/book/5.html"), "http://127.0.0.17:8400/html/5/");
  EXPECT_EQ(rewriter.Rewrite("http://127.0.0.17:8400/book/6.html"), "");
  EXPECT_EQ(rewriter.Rewrite("http://127.0.0.17:8400/html/5/"), "http://127.0.0.17:8400/html/5/");
  EXPECT_EQ(fetched.size(), 2u);
}

}  // namespace
