// The forum parsers on the local service's forum pages and on small pages made here:
// thread name, page counts, page rows, the host's posts and their cleaning.
#include "foundation/html/HtmlCleaner.h"
#include "novels/download/NovelTexts.h"
#include "novels/forums/ForumPageParserA.h"
#include "novels/forums/ForumPageParserB.h"
#include "novels/forums/ForumThread.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace {

std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }
std::string U(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

// A fixture page as the forum serves it, converted to GBK as the list builders read it.
std::string Page(const std::string& relative) {
  std::ifstream in(SourceDir() + "/tools/localservice/www/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // FixCharset turns the page into GBK, and m_text then holds the cleaned bytes.
  CHtmlCleaner cleaner;
  cleaner.SetText(ss.str());
  cleaner.FixCharset();
  return cleaner.m_text;
}

// Unconverted bytes, for the Extract functions that take a page as served.
std::string RawPage(const std::string& relative) {
  std::ifstream in(SourceDir() + "/tools/localservice/www/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each host post that forum A's extractor keeps ends with this line between CRLFs.
const std::string kSeparator = "\r\n━━━━━━━━━━━━━━━━━━━━\r\n";

// ---- thread names ----

TEST(ForumThreadName, TitleAuthorAndTheSafeName) {
  // Forum A's title comes from <title> up to '_', and the author from the author meta. The thread
  // name joins them as title(author).
  const std::string a = Page("127.0.0.31/post-novel-1001-1.shtml");
  EXPECT_EQ(U(CForumPageParserA().GetTitle(a)), "雾港来信");
  EXPECT_EQ(U(CForumPageParserA().GetAuthor(a)), "青灯客");
  EXPECT_EQ(U(CForumThread::ThreadNameA(a)), "雾港来信(青灯客)");
  // Forum B's author is a link; its title holds 開, whose trail byte is '_'.
  const std::string b = Page("127.0.0.32/thread/0/2024.shtml");
  EXPECT_EQ(U(CForumPageParserB().GetAuthor(b)), "墨川");
  EXPECT_EQ(U(CForumThread::ThreadNameB(b)), "星夜開卷(墨川)");
}

// GetTitle steps through GBK characters to the first '_' that is a character of its own. It
// decodes entities, turns tabs and &nbsp; into spaces and trims. A title with no such '_' gives
// "".
TEST(ForumThreadName, TitleRule) {
  struct {
    const char* page;  // UTF-8
    const char* title;
  } cases[] = {
      {"<html><title>雾港_论坛</title>", "雾港"},
      {"<html><title>開場白_論壇</title>", "開場白"},            // 0xE9 0x5F is one character
      {"<html><title>羅盤與腳印</title>", ""},                  // only trail bytes look like '_'
      {"<html><title> a&lt;b&gt;\tc&nbsp;_x</title>", "a<b> c"},  // entities, controls, trim
      {"<title>雾港_论坛</title>", ""},                         // not after the first character
      {"<html>no title_here", ""},
  };
  // Each page is converted to GBK first, since the parser works on GBK bytes.
  for (const auto& c : cases) EXPECT_EQ(U(CForumPageParserA().GetTitle(G(c.page))), c.title) << c.page;
  // With neither title nor author, the name is just the parentheses.
  EXPECT_EQ(CForumThread::ThreadNameA(G("<html>nothing")), "()");
}

// ---- page counts and rows ----

TEST(ForumPages, PageCountOfForumA) {
  // GetPageCount reads the last argument of goPage(...), allowing spaces. It gives -1 for no
  // argument, an empty last argument, a missing ")" or no jumper, and INT_MAX for a number too
  // large for int.
  struct {
    const char* jumper;
    int count;
  } cases[] = {
      {"onsubmit=\"return goPage(this,12)\"", 12},
      {"onsubmit=\"return goPage(this, 7 )\"", 7},
      {"onsubmit=\"return goPage(5)\"", 5},
      {"onsubmit=\"return goPage(a,b,30)\"", 30},
      {"onsubmit=\"return goPage()\"", -1},
      {"onsubmit=\"return goPage(this, )\"", -1},
      {"onsubmit=\"return goPage(this,12\"", -1},
      {"<form>", -1},
      {"onsubmit=\"return goPage(this,99999999999999999999)\"", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(CForumPageParserA().GetPageCount(std::string("<p>") + c.jumper), c.count) << c.jumper;
  EXPECT_EQ(CForumPageParserA().GetPageCount(Page("127.0.0.31/post-novel-1001-1.shtml")), 3);
  // The count is returned as claimed; the bound applies only when rows are built.
  EXPECT_EQ(CForumPageParserA().GetPageCount(Page("127.0.0.31/post-novel-1002-1.shtml")), 99999999);
}

TEST(ForumPages, RowsOfForumA) {
  CChapterList rows;
  // Twelve rows titled by page number from 1, each marked with four spaces. Each URL is the part
  // before the last '-' plus "-N.shtml".
  const std::string twelve = "<p>onsubmit=\"return goPage(this,12)\"";
  ASSERT_EQ(CForumThread::BuildPagesA(twelve, "http://f/post-novel-9-1.shtml", nullptr, rows), 12);
  EXPECT_EQ(U(rows.Row(0).title), "第1页");
  EXPECT_EQ(rows.Row(0).mark, "    ");
  EXPECT_EQ(rows.Row(11).url, "http://f/post-novel-9-12.shtml");
  // Without '-' the whole URL is the base; without a count, one page.
  ASSERT_EQ(CForumThread::BuildPagesA("<p>", "http://f/thread", nullptr, rows), 1);
  EXPECT_EQ(rows.Row(0).url, "http://f/thread-1.shtml");
  // A negative count also gives a single row.
  ASSERT_EQ(CForumThread::BuildPagesA("<p>onsubmit=\"return goPage(this,-4)\"", "http://f/a-1", nullptr, rows), 1);
}

// GetLastPage reads the number in the path segment before the file name of the last-page link. Too
// few '/', a non-numeric segment or no last-page link gives 0.
TEST(ForumPages, LastPageAndRowsOfForumB) {
  struct {
    const char* links;  // UTF-8
    int last;
  } cases[] = {
      {"<a href=\"/t/37/5555.shtml\">尾页</a>", 37},
      {"<a href=\"http://h/t/8/5555.shtml\">下一页</a> <a href=\"http://h/t/9/5555.shtml\">尾页</a>", 9},
      {"<a href=\"5555.shtml\">尾页</a>", 0},       // one '/' too few
      {"<a href=\"/x/5555.shtml\">尾页</a>", 0},     // not a number
      {"<a href=\"/t/37/5555.shtml\">下一页</a>", 0}, // no last-page link
  };
  for (const auto& c : cases) EXPECT_EQ(CForumPageParserB().GetLastPage(G(c.links)), c.last) << c.links;
  EXPECT_EQ(CForumPageParserB().GetLastPage(Page("127.0.0.32/thread/0/2024.shtml")), 2);

  CChapterList rows;
  // Forum B numbers pages from 0 in the URL, so last page 37 gives 38 rows, titled from 1.
  ASSERT_EQ(CForumThread::BuildPagesB(G(cases[0].links), "http://h/t/0/5555.shtml", nullptr, rows), 38);
  EXPECT_EQ(U(rows.Row(0).title), "第1页");
  EXPECT_EQ(rows.Row(0).url, "http://h/t/0/5555.shtml");
  EXPECT_EQ(U(rows.Row(37).title), "第38页");
  EXPECT_EQ(rows.Row(37).url, "http://h/t/37/5555.shtml");
  // Without a last-page link the thread is one row, at the given URL.
  ASSERT_EQ(CForumThread::BuildPagesB("<p>", "http://h/t/0/5555.shtml", nullptr, rows), 1);
  EXPECT_EQ(rows.Row(0).url, "http://h/t/0/5555.shtml");
}

TEST(ForumPages, SplitPageUrl) {
  struct {
    const char* url;
    const char* folder;
    const char* last;
  } cases[] = {
      {"http://h/t/0/9.shtml", "http://h/t/", "/9.shtml"},
      {"9.shtml", "", ""},
      {"t/9.shtml", "", "/9.shtml"},
      {"/9.shtml", "", "/9.shtml"},
  };
  for (const auto& c : cases) {
    std::string folder = "x", last = "x";
    CForumPageParserB().SplitPageUrl(c.url, folder, last);
    EXPECT_EQ(folder, c.folder) << c.url;
    EXPECT_EQ(last, c.last) << c.url;
  }
}

// A page that claims millions of pages gets at most CForumThread::kMaxPages rows, and a
// raised stop flag ends the rows at once.
TEST(ForumPages, CountsAreCappedAndTheStopFlagIsHonoured) {
  CChapterList rows;
  EXPECT_EQ(CForumThread::BuildPagesA(Page("127.0.0.31/post-novel-1002-1.shtml"), "http://f/p-1", nullptr, rows),
            CForumThread::kMaxPages);
  // Forum A rows stop at page 5000.
  EXPECT_EQ(rows.Row(CForumThread::kMaxPages - 1).url, "http://f/p-5000.shtml");
  const std::string huge = G("<a href=\"/t/2147483647/1.shtml\">尾页</a>");
  EXPECT_EQ(CForumThread::BuildPagesB(huge, "http://h/t/0/1.shtml", nullptr, rows), CForumThread::kMaxPages);
  // Forum B's INT_MAX claim stops at folder 4999, since its URLs count from 0.
  EXPECT_EQ(rows.Row(CForumThread::kMaxPages - 1).url, "http://h/t/4999/1.shtml");

  // With the stop flag already raised, both builders return 0 rows.
  std::atomic<int> stop{1};
  EXPECT_EQ(CForumThread::BuildPagesA(Page("127.0.0.31/post-novel-1002-1.shtml"), "http://f/p-1", &stop, rows), 0);
  EXPECT_EQ(CForumThread::BuildPagesB(huge, "http://h/t/0/1.shtml", &stop, rows), 0);
}

// ---- host posts of forum A ----

std::string APost(const std::string& info, const std::string& body, const std::string& inBlock = "") {
  // One forum A post block: info, content and footer divs, with inBlock placed before the info
  // div.
  return "<div class=\"atl-item\">" + inBlock + "<div class=\"atl-info\">" + info +
         "</div><div class=\"bbs-content clearfix\">" + body + "</div><div class=\"atl-con-ft clearfix\"></div>";
}

// A page with title "T_x" and, when author is given, the author meta, converted to GBK.
std::string APage(const char* author, const std::string& posts) {
  std::string head = "<html><title>T_x</title>";
  if (author) head += std::string("<meta name=\"author\" content=\"") + author + "\">";
  return G(head + posts);
}

// The host is recognised by the author name in the info, by a host badge, or by a host icon even
// inside an HTML comment. A two-byte info, a missing author meta and the author "none" all keep
// the post. An unended block before a whole post still yields that post.
TEST(ForumHostPostsA, WhichPostsAreTheHosts) {
  const std::string host = "<span>作者：青灯</span> <span>10:00</span>";
  const std::string other = "<span>作者：路人</span>";
  struct {
    const char* what;
    const char* author;
    std::string posts;
    std::vector<const char*> kept;  // bodies of the posts kept, in order
  } cases[] = {
      {"by name", "青灯", APost(host, "甲甲") + APost(other, "乙乙") + APost(host, "丙丙"), {"甲甲", "丙丙"}},
      {"host badge", "青灯", APost("<strong class=\"host\">楼主</strong> 马甲", "甲甲") + APost(other, "乙乙"), {"甲甲"}},
      {"host icon", "青灯", APost("马甲", "甲甲", "<!-- <div class=\"host-ico\">楼主</div> -->") + APost(other, "乙乙"),
       {"甲甲"}},
      {"empty info", "青灯", APost("ab", "甲甲") + APost(other, "乙乙"), {"甲甲"}},
      {"no author meta", nullptr, APost(other, "甲甲") + APost(host, "乙乙"), {"甲甲", "乙乙"}},
      {"author none", "none", APost(other, "甲甲"), {"甲甲"}},
      {"a block without its end", "青灯", "<div class=\"atl-item\">" + APost(host, "甲甲"), {"甲甲"}},
  };
  for (const auto& c : cases) {
    const std::string result = U(CForumPageParserA().ExtractHostPosts(APage(c.author, c.posts)));
    for (const char* body : c.kept) {
      // Every kept post ends with its body and the separator.
      size_t at = result.find(std::string(body) + kSeparator);
      // Each kept body is followed directly by the separator.
      EXPECT_NE(at, std::string::npos) << c.what << ": " << body;
    }
    size_t separators = 0;
    // Counting separators proves that no other post was kept.
    for (size_t p = 0; (p = result.find(kSeparator, p)) != std::string::npos; p += kSeparator.size()) ++separators;
    EXPECT_EQ(separators, c.kept.size()) << c.what << "\n" << result;
  }
  // With no host post on the page, the result is a fixed notice instead of an empty string.
  EXPECT_EQ(U(CForumPageParserA().ExtractHostPosts(APage("青灯", APost(other, "乙乙")))),
            "当前页无楼主发言数据,请选择下一页");
}

// A megabyte of post blocks that never end behind one whole post: the one post, found in
// time in proportion to the page.
TEST(ForumHostPostsA, MegabyteOfUnendedBlocks) {
  // More than a megabyte of unended block openings follows the single complete host post.
  std::string unended;
  while (unended.size() < (1u << 20)) unended += "<div class=\"atl-item\">x";
  const std::string result =
      U(CForumPageParserA().ExtractHostPosts(APage("青灯", APost("<span>作者：青灯</span>", "甲甲") + unended)));
  // The info line, CRLF, the body indented by four spaces, then the separator; nothing comes from
  // the unended blocks.
  EXPECT_EQ(result, "作者：青灯\r\n    甲甲" + kSeparator);
}

TEST(ForumHostPostsA, PostTextIsCleaned) {
  // The info's tags are removed and its line break becomes two spaces. In the body, <br> and <p>
  // break lines, entities are decoded, leading whitespace and blank lines are dropped, and each
  // line is indented by four spaces.
  const std::string page = APage("青灯", APost("<span>作者：<a href=\"/u\">青灯</a></span>\r\n<span>10:00</span>",
                                               "\r\n　　雾起了<br>　　&ldquo;灯&rdquo;亮了&hellip;<p>\r\n  <b>再</b>见\r\n"));
  EXPECT_EQ(U(CForumPageParserA().ExtractHostPosts(page)),
            "作者：青灯  10:00\r\n    雾起了\r\n    “灯”亮了…\r\n    再见" + kSeparator);

  std::string info, body;
  CForumPageParserA().ExtractPostText(G("<div class=\"atl-info\">ab</div><div class=\"bbs-content\">x<br>yz</div>"),
                                      info, body);
  EXPECT_EQ(info, "");  // two bytes are not an info line
  // Each body line, the last one included, ends with CRLF here.
  EXPECT_EQ(body, "    x\r\n    yz\r\n");
}

TEST(ForumHostPostsA, FixturePagesKeepTheStartersPostsOnly) {
  const std::string page1 = U(CForumThread::ExtractPageA(RawPage("127.0.0.31/post-novel-1001-1.shtml")));
  // Page 1 opens with the starter's first post, and the reply text is absent.
  EXPECT_EQ(page1.find("作者：青灯客 时间：2024-03-01 20:11\r\n    雾港的灯塔每晚亮起三次"), 0u) << page1;
  EXPECT_NE(page1.find("    信封上没有邮戳，只写着“灯塔守夜人收”。"), std::string::npos);
  EXPECT_EQ(page1.find("沙发"), std::string::npos);
  const std::string page2 = U(CForumThread::ExtractPageA(RawPage("127.0.0.31/post-novel-1001-2.shtml")));
  // Page 2's first kept post has an info line that begins with the host badge text.
  EXPECT_EQ(page2.find("楼主 时间：2024-03-03 21:30\r\n    旧城的钟楼"), 0u) << page2;
  EXPECT_EQ(page2.find("收藏了"), std::string::npos);
  const std::string page3 = U(CForumThread::ExtractPageA(RawPage("127.0.0.31/post-novel-1001-3.shtml")));
  EXPECT_EQ(page3.find("作者：守夜人"), 0u) << page3;
  EXPECT_EQ(page3.find("完结撒花"), std::string::npos);
}

// ---- host posts of forum B ----

TEST(ForumHostPostsB, CleanPostText) {
  // Forum B cleaning wraps each post in the long advert before it and CRLF, forty '=' and CRLF
  // after it.
  const std::string advert = U(noveltexts::LongAdvert());
  const std::string trailer = "\r\n" + std::string(40, '=') + "\r\n";
  struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"<p>　　第一行</p><P>　第二　行 </P>", "    第一行\r\n    第二行\r\n"},
      {"甲<br>乙<BR>丙<div>丁</div><DIV>戊</DIV>", "    甲\r\n    乙\r\n    丙\r\n    丁\r\n    戊\r\n"},
      {"<span>&lt;别回头&gt;</span>&nbsp;", "    <别回头>\r\n"},
      {"<p>　　</p>", ""},
  };
  // <p>, <P>, <br>, <BR>, <div> and <DIV> break lines. Full-width spaces are removed anywhere in a
  // line, trailing spaces are trimmed, entities are decoded and other tags dropped. An empty
  // paragraph gives no line, but the advert and trailer remain.
  for (const auto& c : cases)
    EXPECT_EQ(U(CForumPageParserB().CleanPostText("", G(c.text))), advert + c.lines + trailer) << c.text;
}

TEST(ForumHostPostsB, FirstPostAndTheHostsReplies) {
  const std::string advert = U(noveltexts::LongAdvert());
  const std::string trailer = "\r\n" + std::string(40, '=') + "\r\n";
  // Thread page 0 yields two host posts, each cleaned and wrapped separately.
  EXPECT_EQ(U(CForumThread::ExtractPageB(RawPage("127.0.0.32/thread/0/2024.shtml"))),
            advert + "    星夜里，老书店的门总是虚掩着。\r\n    陈默推门进去，柜台上放着一本没有书名的书。\r\n" + trailer +
                advert + "    他翻开第一页，纸上只有一行字：<别回头>。\r\n" + trailer);
  const std::string page1 = U(CForumThread::ExtractPageB(RawPage("127.0.0.32/thread/1/2024.shtml")));
  // On page 1 the host's reply is kept and another reply is dropped.
  EXPECT_NE(page1.find("    没鸽，今晚继续。\r\n    陈默在空地上捡到一枚铜书签。\r\n"), std::string::npos);
  EXPECT_EQ(page1.find("鸽了？"), std::string::npos);

  // Replies only, a reply whose end is missing, and a page without either.
  const std::string host = "<i><b class=\"ico_klz\">楼主</b>";
  // The host mark inside a list item selects replies. The second reply has no closing </li> and is
  // dropped, so only the first appears.
  EXPECT_EQ(U(CForumPageParserB().ExtractHostPosts(G("<ul><li>" + host + "<div class=\"inner\">甲</div></li>"
                                                     "<li>" + host + "<div class=\"inner\">乙</div>"))),
            advert + "    甲\r\n" + trailer);
  // Unlike forum A, a page without posts gives an empty string.
  EXPECT_EQ(CForumPageParserB().ExtractHostPosts(G("<html>没有帖子</html>")), "");
}

}  // namespace
