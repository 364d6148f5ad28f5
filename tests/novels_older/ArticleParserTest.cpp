// The paged-article parser: title, page counts at the edges of the int range, the three
// kinds of body and the shifted text of marked pages.
#include "foundation/config/AppSettings.h"
#include "novels/older/ArticlePageParser.h"
#include "platform/GbkText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The text between <title> and </title> has its tab turned into a blank and its outer blanks
// trimmed, and it is cut at a dash only when the dash is not first; with no closing tag the title
// is empty.
TEST(ArticleParserTest, TitleIsCutBeforeItsFirstDash) {
  CArticlePageParser parser;
  const struct {
    std::string page, title;
  } cases[] = {
      {"<title> 三国\t演义-站名 </title>", GBK("三国 演义")},
      {"<title>-开头</title>", GBK("-开头")},
      {"<title>无标题", ""},
  };
  for (const auto& c : cases) {
    parser.SetPage("http://x/a.html", platform::Utf8ToGbk(c.page));
    EXPECT_EQ(parser.GetTitle(), c.title) << c.page;
  }
}

// 2147483647 still fits and gives INT_MAX; one more, or any longer number, gives 0, as does a page
// with no count.
TEST(ArticleParserTest, PageCountsBeyondTheIntRangeAreZero) {
  CArticlePageParser parser;
  const struct {
    const char* count;
    int expected;
  } cases[] = {{"12", 12}, {"2147483647", INT_MAX}, {"2147483648", 0}, {"9999999999", 0}, {"12345678901", 0}};
  for (const auto& c : cases) {
    parser.SetPage("http://x/a.html", GBK("<li><a>共") + c.count + GBK("页:</a>"));
    EXPECT_EQ(parser.GetPageCount(), c.expected) << c.count;
  }
  parser.SetPage("http://x/a.html", "no count");
  EXPECT_EQ(parser.GetPageCount(), 0);
}

TEST(ArticleParserTest, BodyByKindOfSite) {
  CArticlePageParser parser;
  const std::string site = "http://" + AppSettings::Get("[ARTICLE_SITE]") + "/a/1.html";
  // On the configured site the n_bd div is read up to <script>: &nbsp; becomes a blank, <br/>
  // becomes a line break, other tags are dropped, and a missing end gives nothing.
  parser.SetPage(site, "<div class=\"n_bd\">one&nbsp;two<br/>three<b>x</b><script>tail</script></div>");
  EXPECT_EQ(parser.GetBody(), "one two\r\nthreex");
  parser.SetPage(site, "<div class=\"n_bd\">no end");
  EXPECT_EQ(parser.GetBody(), "");

  // In an FFAX address the body lies between <divart> marks; a line break becomes two blanks and
  // <p> becomes a break.
  parser.SetPage("http://y/FFAX/1.html", "<divart>a\r\nb<p>c</divart>");
  EXPECT_EQ(parser.GetBody(), "a  b\r\nc");
  parser.SetPage("http://y/FFAX/1.html", "no marks");
  EXPECT_EQ(parser.GetBody(), "");

  parser.SetPage("http://z/1.html", "<div class=\"n_bd\">first line<br>second line<script>x<div class=\"dede_pages\">");
  EXPECT_EQ(parser.GetBody(), "first line\r\nsecond line");
  parser.SetPage("http://z/1.html", "<div class=\"n_bd\">short<div class=\"dede_pages\">");
  EXPECT_EQ(parser.GetBody(), "");
}

TEST(ArticleParserTest, ShiftedTextIsLoweredAndTheShiftByteBecomesZero) {
  AppSettings::SetOverride("[ARTICLE_SHIFT]", "3");
  // With shift 3, the bytes d, b and c each drop by 3 to a, _ and `, a byte equal to the shift
  // becomes '0', and 0x01 wraps to 0xfe.
  EXPECT_EQ(CArticlePageParser::DecodeShiftedText(std::string("dbc\x03\x01", 5)), std::string("a_`0\xfe", 5));
  AppSettings::ClearOverrides();
}

}  // namespace
