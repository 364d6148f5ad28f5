// The scroll-reading page builder: template markers, escaping, slicing and page files.
#include "reader/scroll/ScrollPageBuilder.h"

#include "foundation/digest/ByteBuffer.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// G turns the UTF-8 literals into GBK bytes, so expected strings compare byte for byte with the
// builder's GBK output.
std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

// One look shared by the template cases; its values reappear in the expected strings: pause 250,
// step 3, line height 28 and font size 22.
ScrollPageLook SampleLook() {
  ScrollPageLook look;
  look.pauseMs = 250;
  look.stepPx = 3;
  look.lineHeight = 28;
  look.fontSizePx = 22;
  look.fontFamily = G("宋体");
  // Colours are held with red in the low byte, so 0x000000FF prints as #FF0000 and 0x00336699 as
  // #996633.
  look.textColor = 0x000000FF;  // pure red
  look.backColor = 0x00336699;
  return look;
}

// Each case fills a template from SampleLook and a title. The title has < and > escaped but keeps
// & and quotes as they are, and the text marker is left for WritePages to fill page by page.
TEST(ScrollPageBuilder, FillsEveryMarkerButTheText) {
  struct Case {
    std::string templ, title, expected;
  } cases[] = {
      {"p=***---SCROLL_SLEEP_TIME---***;s=***---SCROLL_STEP---***;l=***---SCROLL_LINE_HEIGHT---***",
       "", "p=250;s=3;l=28"},
      {"***---SCROLL_FONT_SIZE---***px ***---SCROLL_FONT_FAMILY---***", "", "22px " + G("宋体")},
      {"***---SCROLL_COLOR---*** on ***---SCROLL_BACKGROUND_COLOR---***", "", "#FF0000 on #996633"},
      // every occurrence, and the text marker left for the pages
      {"***---SCROLL_STEP---***|***---SCROLL_STEP---***|***---SCROLL_HTML_TEXT---***", "",
       "3|3|***---SCROLL_HTML_TEXT---***"},
      {"<title>***---SCROLL_HTML_TITLE---***</title>", G("<b>书</b> & \"x\""),
       "<title>&lt;b&gt;" + G("书") + "&lt;/b&gt; & \"x\"</title>"},
      // the title is filled before the text, so a text marker in it becomes page text too
      {"T:***---SCROLL_HTML_TITLE---***", "a***---SCROLL_HTML_TEXT---***", "T:a***---SCROLL_HTML_TEXT---***"},
      {"no markers", "t", "no markers"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CScrollPageBuilder::FillTemplate(c.templ, SampleLook(), c.title), c.expected) << c.templ;
}

// FormatColor takes the low byte as red, the middle as green and the high as blue: 0x000A0B0C
// gives 0C, 0B, 0A, that is "#0C0B0A".
TEST(ScrollPageBuilder, FormatsColoursAsRedGreenBlue) {
  EXPECT_EQ(CScrollPageBuilder::FormatColor(0x000000FF), "#FF0000");
  EXPECT_EQ(CScrollPageBuilder::FormatColor(0x00FF0000), "#0000FF");
  EXPECT_EQ(CScrollPageBuilder::FormatColor(0x000A0B0C), "#0C0B0A");
}

// A space becomes &nbsp; and each LF becomes <br>. CR is dropped, so "\r\r" gives nothing. < and >
// are escaped, while & and tab pass through. The buffer must also have room for at least 5120
// bytes beyond the slice.
TEST(ScrollPageBuilder, EscapesASlice) {
  struct Case {
    std::string slice, expected;
  } cases[] = {
      {"", ""},
      {"a b", "a&nbsp;b"},
      {"one\r\ntwo\n", "one<br>two<br>"},
      {"<p>x</p>", "&lt;p&gt;x&lt;/p&gt;"},
      {"&amp;\tx", "&amp;\tx"},
      {G("中 文，好"), G("中") + "&nbsp;" + G("文，好")},
      {"\r\r", ""},
  };
  // One buffer serves every case, so each expected value holds only that slice's output:
  // EscapeSlice replaces what the buffer held.
  CByteBuffer out;
  for (const Case& c : cases) {
    CScrollPageBuilder::EscapeSlice(c.slice, out);
    EXPECT_EQ(std::string(out.GetData(), out.GetLength()), c.expected) << c.slice;
    EXPECT_GE(out.GetCapacity(), static_cast<int>(c.slice.size()) + 5120);
  }
}

// TakeLeadingBytes returns about count bytes from the front and leaves the rest in text. A
// two-byte character that straddles the cut goes wholly into the head, a count of zero or below
// still takes one character, and a count past the end takes everything.
TEST(ScrollPageBuilder, TakesWholeCharacters) {
  const std::string zhong = G("中");
  struct Case {
    std::string text;
    int count;
    std::string head, rest;
  } cases[] = {
      {"abcdef", 3, "abc", "def"},
      {"ab" + zhong + "c", 3, "ab" + zhong, "c"},  // a character across the cut goes wholly first
      {"ab" + zhong + "c", 2, "ab", zhong + "c"},
      {"abc", 10, "abc", ""},
      {"", 5, "", ""},
      {zhong + zhong, 0, zhong, zhong},  // at least one character
      {"abc", -4, "a", "bc"},
      {"a\xB0", 1, "a", "\xB0"},
      {"a\xB0", 2, "a\xB0", ""},  // a lead byte at the end is taken alone
  };
  for (const Case& c : cases) {
    // A copy, because TakeLeadingBytes shortens the string it is given.
    std::string text = c.text;
    EXPECT_EQ(CScrollPageBuilder::TakeLeadingBytes(text, c.count), c.head) << c.text << " " << c.count;
    EXPECT_EQ(text, c.rest) << c.text << " " << c.count;
  }
}

// WritePages writes to "data\\tmp\\<doc>_<page>.html" under Folder(), and the fixture reads those
// files back through the drive C: folder that TestEnv provides.
class ScrollPagesTest : public ::testing::Test {
 protected:
  // The program folder as a drive path, inside the test's drive C:.
  std::string Folder() const { return "C:\\prog\\"; }
  std::filesystem::path Tmp() const { return std::filesystem::path(m_env.Drive('C')) / "prog/data/tmp"; }
  std::string Page(int doc, int page) const { return m_env.ReadFile("drive_c/prog/data/tmp/" + Name(doc, page)); }
  static std::string Name(int doc, int page) {
    return std::to_string(doc) + "_" + std::to_string(page) + ".html";
  }
  // The page text between the brackets of the template "[...]".
  static std::string TextOf(const std::string& page) { return page.substr(1, page.size() - 2); }
  TestEnv m_env;
};

// The size 10 means 10240 bytes per page. Page 1 would end inside 中 at bytes 10239–10240, so it
// takes 10241 bytes. Page 2 takes 10240 and page 3 the remaining 25000 − 20481 = 4519.
TEST_F(ScrollPagesTest, SlicesByKilobytesKeepingCharactersWhole) {
  ASSERT_TRUE(std::filesystem::exists(m_env.Drive('C')));
  // 25,000 bytes with a double-byte character on bytes 10,239 and 10,240.
  std::string text = std::string(10239, 'a') + G("中") + std::string(25000 - 10241, 'b');
  std::string first;
  const int pages = CScrollPageBuilder::WritePages("[***---SCROLL_HTML_TEXT---***]", text, 10, 7, Folder(), &first);
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(first, "C:\\prog\\data\\tmp\\7_1.html");
  EXPECT_EQ(TextOf(Page(7, 1)), std::string(10239, 'a') + G("中"));
  EXPECT_EQ(TextOf(Page(7, 2)), std::string(10240, 'b'));
  EXPECT_EQ(TextOf(Page(7, 3)), std::string(25000 - 10241 - 10240, 'b'));
  EXPECT_FALSE(std::filesystem::exists(Tmp() / Name(7, 4)));
}

// Every occurrence of the marker gets the same escaped text, and CRLF gives a single <br>.
TEST_F(ScrollPagesTest, WritesEscapedGbkTextIntoEveryPlaceOfTheMarker) {
  const std::string text = G("第一章 开始\r\n<正文>");
  CScrollPageBuilder::WritePages("[***---SCROLL_HTML_TEXT---***|***---SCROLL_HTML_TEXT---***]", text, 10, 1,
                                 Folder(), nullptr);
  const std::string once = G("第一章") + "&nbsp;" + G("开始") + "<br>&lt;" + G("正文") + "&gt;";
  EXPECT_EQ(Page(1, 1), "[" + once + "|" + once + "]");
}

// Even an empty text gives one page, with the marker emptied.
TEST_F(ScrollPagesTest, AnEmptyTextMakesOneEmptyPage) {
  std::string first;
  EXPECT_EQ(CScrollPageBuilder::WritePages("<p>***---SCROLL_HTML_TEXT---***</p>", "", 10, 2, Folder(), &first), 1);
  EXPECT_EQ(first, "C:\\prog\\data\\tmp\\2_1.html");
  EXPECT_EQ(Page(2, 1), "<p></p>");
}

// A folder under page 2's name stops that file from opening, yet WritePages still counts three
// pages. The 25600 bytes still split as 10240, a skipped page 2 and 5120 on page 3.
TEST_F(ScrollPagesTest, APageThatCannotBeWrittenLeavesAGap) {
  // A folder in the place of page 2 keeps that file from being opened.
  std::filesystem::create_directories(Tmp() / Name(3, 2));
  const std::string text(1024 * 25, 'x');
  EXPECT_EQ(CScrollPageBuilder::WritePages("[***---SCROLL_HTML_TEXT---***]", text, 10, 3, Folder(), nullptr), 3);
  EXPECT_EQ(TextOf(Page(3, 1)).size(), 10240u);
  EXPECT_TRUE(std::filesystem::is_directory(Tmp() / Name(3, 2)));
  EXPECT_EQ(TextOf(Page(3, 3)).size(), 5120u);
}

// LoadTemplate keeps only the bytes before the first NUL and returns false for a file that is not
// there.
TEST_F(ScrollPagesTest, TheTemplateEndsAtItsFirstNulAndMayBeMissing) {
  m_env.WriteFile("drive_c/prog/data/scroll.html", std::string("<html>\0junk", 11));
  std::string templ;
  ASSERT_TRUE(CScrollPageBuilder::LoadTemplate("C:\\prog\\data\\scroll.html", templ));
  EXPECT_EQ(templ, "<html>");
  EXPECT_FALSE(CScrollPageBuilder::LoadTemplate("C:\\prog\\data\\none.html", templ));
}

}  // namespace
