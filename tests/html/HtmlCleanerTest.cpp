/*
 * These tests check CHtmlCleaner on fixed pages in GBK, Big5 and UTF-8: charset detection and
 * conversion, removal of script and css blocks, replacement of line-break tags, the tag scanner,
 * and the rewriting of picture tags. Clean runs one whole-text step on a fresh cleaner and also
 * requires the scan position to be back at 0. The last test builds 3000 random pages from fixed
 * pieces. On each page it compares every one-pass step with a reference that finds one tag at a
 * time with the scanning operations and cuts and rebuilds the text after each match.
 */
#include "foundation/html/HtmlCleaner.h"

#include "foundation/html/PictureNameMap.h"
#include "platform/GbkText.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>


namespace {

// Turns UTF-8 test text into code page 950 (Big5) bytes, the form in which a Big5 page arrives.
std::string Big5Of(const std::string& utf8) { return platform::ConvertCharset("UTF-8", "CP950", utf8); }

// Taking a member-function pointer lets one helper run RemoveScripts, RemoveCssBlocks and BrToCrLf
// alike; the m_pos check holds each step to leaving the scan position at the start of the text.
std::string Clean(const std::string& text, void (CHtmlCleaner::*step)()) {
  CHtmlCleaner cleaner;
  cleaner.SetText(text);
  (cleaner.*step)();
  EXPECT_EQ(cleaner.m_pos, 0);
  return cleaner.m_text;
}

TEST(HtmlCleaner, Utf8PageDeclaredInTheHeadIsConverted) {
  const std::string page =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; Charset=UTF-8\">"
      "<title>第一章</title></head><body>正文😀完</body></html>";
  CHtmlCleaner cleaner;
  cleaner.SetText(page);  // UTF-8 bytes as fetched
  // Result 1 marks a converted UTF-8 page: the meta's charset is rewritten to gb2312, and the
  // emoji, which GBK lacks, becomes a single '?'.
  EXPECT_EQ(cleaner.ConvertDeclaredCharset(), 1);
  std::string expected = GBK(
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; Charset=gb2312\">"
      "<title>第一章</title></head><body>正文");
  EXPECT_EQ(cleaner.m_text, expected + "?" + GBK("完</body></html>"));
  EXPECT_EQ(cleaner.m_pos, 0);
}

TEST(HtmlCleaner, Big5PageComesOutSimplified) {
  // Trying both spellings shows that the declared name is matched regardless of case.
  for (const char* declared : {"big5", "BIG5"}) {
    std::string page = "<head><meta content=\"text/html; charset=" + std::string(declared) +
                       "\"><title>" + Big5Of("龍門飛甲") + "</title></head><body>" + Big5Of("這是一個測試") +
                       "</body>";
    CHtmlCleaner cleaner;
    cleaner.SetText(page);
    // For a Big5 page FixCharset returns 1 and ConvertDeclaredCharset returns 2; either way the
    // text becomes simplified GBK and the declaration reads gb2312.
    EXPECT_EQ(cleaner.FixCharset(), 1) << declared;
    EXPECT_EQ(cleaner.m_text, "<head><meta content=\"text/html; charset=gb2312\"><title>" + GBK("龙门飞甲") +
                                  "</title></head><body>" + GBK("这是一个测试") + "</body>")
        << declared;

    // SetText puts the original Big5 bytes back, so the second call finds the declaration again.
    cleaner.SetText(page);
    EXPECT_EQ(cleaner.ConvertDeclaredCharset(), 2);
  }
}

// Results seen here are 0 for nothing converted, 1 for UTF-8 and 3 for a gb2312 declaration left
// as it is. A "utf-8" that starts 29 bytes after the 'c' of "charset" is converted, but one that
// starts 30 bytes after it is not; a "utf-8" before "charset" also counts, while a "charset" at
// offset 0 is not matched.
TEST(HtmlCleaner, DeclaredCharsetCases) {
  struct Case {
    const char* name;
    std::string page;
    int result;
    // An empty "after" means the text must equal the page unchanged.
    std::string after;  // "" = unchanged
  } cases[] = {
      {"gb2312 declared", "<meta charset=gb2312><title>t</title>" + GBK("中文"), 3, ""},
      {"nothing declared", "<title>t</title><body>" + GBK("中文"), 0, ""},
      {"no title, utf-8 in the body",
       "<body><p>page charset: utf-8</p>中", 1, "<body><p>page charset: gb2312</p>" + GBK("中")},
      {"title without charset before it, body tag later",
       "<title>t</title><meta charset=utf-8><body>中", 1, "<title>t</title><meta charset=gb2312><body>" + GBK("中")},
      {"utf-8 30 bytes after charset", "<title>t</title>charset=0123456789012345678901utf-8", 0, ""},
      {"utf-8 29 bytes after charset", "<title>t</title>charset=012345678901234567890utf-8", 1,
       "<title>t</title>charset=012345678901234567890gb2312"},
      {"utf-8 before charset counts", "<p>utf-8</p> charset", 1, "<p>gb2312</p> charset"},
      {"charset at the very start", "charset=utf-8<title>t</title>", 0, ""},
      // A GBK page whose traditional characters end in 'C' and 'U' trail bytes: lower-cased
      // byte by byte they would read "charset" and "utf-8" and the page would be mangled.
      {"trail bytes are no letters", GBK("<title>和諧</title>和諧HARSET 蠻TF-8"), 0, ""},
  };
  for (const Case& c : cases) {
    CHtmlCleaner cleaner;
    cleaner.SetText(c.page);
    EXPECT_EQ(cleaner.ConvertDeclaredCharset(), c.result) << c.name;
    EXPECT_EQ(cleaner.m_text, c.after.empty() ? c.page : c.after) << c.name;
  }
}

// With no declaration, a "needtuf-8" attribute makes FixCharset convert the page from UTF-8 and
// replace the attribute with "del", yet it still returns 0. A GBK page without that attribute is
// left byte for byte.
TEST(HtmlCleaner, ServiceMarkerConvertsUndeclaredUtf8) {
  CHtmlCleaner cleaner;
  cleaner.SetText("<html><mytag needtuf-8=yes></mytag><title>t</title>小说</html>");
  EXPECT_EQ(cleaner.FixCharset(), 0);
  EXPECT_EQ(cleaner.m_text, "<html><mytag del></mytag><title>t</title>" + GBK("小说") + "</html>");

  const std::string gbk = "<title>t</title>" + GBK("小说");
  cleaner.SetText(gbk);
  EXPECT_EQ(cleaner.FixCharset(), 0);
  EXPECT_EQ(cleaner.m_text, gbk);
}

// A block runs from its opening tag through the '>' of its closing tag. A '<' inside the script
// does not end it, and "</Script >" with a blank still closes it. An unclosed block stays, and so
// does a tag whose name only begins with "script".
TEST(HtmlCleaner, ScriptAndCssBlocks) {
  struct Case {
    std::string in, out;
  } scripts[] = {
      {"a<script>if(x<y) f();</script>z", "az"},
      {"a<SCRIPT type=\"text/javascript\">s=\"</b>\";</Script >z", "az"},
      {"a<script>1</script><script>2</script>z", "az"},  // back to back
      {"a<script>1</script>b<script>open", "ab<script>open"},
      {"a<script>no end", "a<script>no end"},
      {"a<scripts>b</scripts>c", "a<scripts>b</scripts>c"},
      {GBK("正文<script>和諧</script>完"), GBK("正文完")},
  };
  for (const Case& c : scripts) EXPECT_EQ(Clean(c.in, &CHtmlCleaner::RemoveScripts), c.out) << c.in;

  // Css tags match in any case and may carry attributes; an opening tag with no closing tag stays.
  Case css[] = {
      {"a<css>x</css>b<CSS id=1>y</css>c", "abc"},
      {"a<css>1</css><css>2</css>z", "az"},
      {"a<css>open", "a<css>open"},
  };
  for (const Case& c : css) EXPECT_EQ(Clean(c.in, &CHtmlCleaner::RemoveCssBlocks), c.out) << c.in;
}

// BrToCrLf replaces only tags named "br", including "<BR />" and "< br\n>", and leaves "<br/>".
// ReplaceLineTags also takes "br/", "p" and "p/", but not "</p>".
TEST(HtmlCleaner, LineBreakTags) {
  const std::string in = "x<br>y<BR />z<br/>w</p><p class=a>v< br\n>u";
  EXPECT_EQ(Clean(in, &CHtmlCleaner::BrToCrLf), "x\r\ny\r\nz<br/>w</p><p class=a>v\r\nu");

  CHtmlCleaner cleaner;
  cleaner.SetText(in);
  cleaner.ReplaceLineTags("***BR***");
  EXPECT_EQ(cleaner.m_text, "x***BR***y***BR***z***BR***w</p>***BR***v***BR***u");

  cleaner.SetText("<br");  // a name that reaches the end is no tag
  cleaner.BrToCrLf();
  EXPECT_EQ(cleaner.m_text, "<br");
}

// NextTag skips "<>" and returns the lower-cased name, with start on the '<' and end on the '>'.
// In "<>< A href=x>" the second '<' is at 2 and its '>' at 12. The trailing "<br" has no '>', so
// the fourth call returns 1.
TEST(HtmlCleaner, TagScanning) {
  CHtmlCleaner cleaner;
  cleaner.SetText(GBK("<>< A href=x>t</a><諧 s><br"));
  struct Tag {
    std::string name;
    int start, end;
  } expected[] = {{"a", 2, 12}, {"/a", 14, 17}, {GBK("諧"), 18, 23}};
  for (const Tag& tag : expected) {
    std::string name;
    int start = -1, end = -1;
    ASSERT_EQ(cleaner.NextTag(name, start, end), 0);
    EXPECT_EQ(name, tag.name);  // the 'C' trail byte of the name stays
    EXPECT_EQ(start, tag.start);
    EXPECT_EQ(end, tag.end);
  }
  std::string name;
  int start, end;
  EXPECT_EQ(cleaner.NextTag(name, start, end), 1);

  // FindImgTag and FindTag leave m_pos on the match's '<', at 4 and then 15. m_pos has to be moved
  // past that '<' first, or the next search finds the same tag again.
  cleaner.SetText("<p>a<IMG src=1><img src=2>");
  EXPECT_EQ(cleaner.FindImgTag(), 0);
  EXPECT_EQ(cleaner.m_pos, 4);
  cleaner.m_pos += 1;
  EXPECT_EQ(cleaner.FindTag("img"), 0);
  EXPECT_EQ(cleaner.m_pos, 15);
  cleaner.m_pos += 1;
  EXPECT_EQ(cleaner.FindTag("img"), 1);

  // In "ab < \r\n tag>" the '<' is at 3. SkipBlanks passes spaces, CR and LF, and SkipToTagEnd
  // stops on the '>' at 11. From 12, the end of the text, FindTagStart returns 1 and leaves m_pos
  // at the length.
  cleaner.SetText("ab < \r\n tag>");
  EXPECT_EQ(cleaner.FindTagStart(), 0);
  EXPECT_EQ(cleaner.m_pos, 3);
  cleaner.m_pos += 1;
  cleaner.SkipBlanks();
  EXPECT_EQ(cleaner.ReadTagName(), "tag");
  EXPECT_EQ(cleaner.SkipToTagEnd(), 0);
  EXPECT_EQ(cleaner.m_pos, 11);
  cleaner.m_pos += 1;
  EXPECT_EQ(cleaner.FindTagStart(), 1);
  EXPECT_EQ(cleaner.m_pos, 12);

  // The trail byte of 諧 is 'C' and stays so; the letter behind it is folded.
  cleaner.SetText(GBK("<諧c x><諧C y>"));
  // FindTag folds only single-byte letters, so "諧c" also matches "<諧C y>". Searching again from 1
  // finds that tag at 7, since "<諧c x>" fills bytes 0 to 6.
  EXPECT_EQ(cleaner.FindTag(GBK("諧c")), 0);
  EXPECT_EQ(cleaner.m_pos, 0);
  cleaner.m_pos = 1;
  EXPECT_EQ(cleaner.FindTag(GBK("諧c")), 0);
  EXPECT_EQ(cleaner.m_pos, 7);

  // AsciiLower leaves double-byte characters intact, even when their trail bytes are ASCII
  // capitals.
  std::string text = GBK("ABC和諧蠻");
  cleaner.AsciiLower(text);
  EXPECT_EQ(text, GBK("abc和諧蠻"));
}

// With 0, each img tag becomes a src plus border=0, its source resolved against the page URL, and
// no picture is recorded; a tag without a src gets an empty one. With 1, every tag, the one
// without a src included, gets a map entry, and its src becomes the folder, a backslash and the
// entry's local name.
TEST(HtmlCleaner, PictureTagsRewritten) {
  const std::string page =
      "<p><IMG alt=x SRC=\"../pic/a b.gif\" width=3><img\tsrc='http://other/c.png'>"
      "<img alt=none>";
  CPictureNameMap pictures;
  CHtmlCleaner cleaner;
  cleaner.SetText(page);
  cleaner.RewriteImgTags(0, pictures, "folder", "http://host/book/1.html");
  EXPECT_EQ(cleaner.m_text,
            "<p><img src=\"http://host/pic/a b.gif\" border=0><img src=\"http://other/c.png\" border=0>"
            "<img src=\"\" border=0>");
  EXPECT_EQ(pictures.GetCount(), 0);

  cleaner.SetText(page);
  cleaner.RewriteImgTags(1, pictures, GBK("页面_files"), "http://host/book/1.html");
  ASSERT_EQ(pictures.GetCount(), 3);
  EXPECT_EQ(pictures.GetEntry(0).m_strSource, "http://host/pic/a b.gif");
  EXPECT_EQ(pictures.GetEntry(1).m_strSource, "http://other/c.png");
  const std::string folder = GBK("页面_files");
  std::string expected = "<p>";
  for (int i = 0; i < 3; ++i)
    expected += "<img src=\"" + folder + "\\" + pictures.GetEntry(i).m_strLocalName + "\" border=0>";
  EXPECT_EQ(cleaner.m_text, expected);
}


// The whole-text steps edit the page in one pass; they must give what cutting the text and
// going on behind the inserted text gives, step by step with the scanning operations.
namespace reference {

// For scripts, the opening tag must reach its '>' before the closing tag is looked for. For css,
// the search for "/css" begins three bytes into the opening tag, and the closing tag's '>' ends
// the block. The text from the opening '<' through that '>' is cut, and the search resumes where
// the block began, which catches blocks placed back to back.
void RemoveBlocks(CHtmlCleaner& c, const std::string& open, const std::string& close, bool css) {
  c.m_pos = 0;
  for (;;) {
    if (c.FindTag(open) != 0) break;
    const int a = c.m_pos;
    if (css) {
      c.m_pos = a + 3;
    } else if (c.SkipToTagEnd() != 0) {
      break;
    }
    if (c.FindTag(close) != 0) break;
    if (css) c.m_pos += 3;
    if (c.SkipToTagEnd() != 0) break;
    c.m_text = c.m_text.substr(0, a) + c.m_text.substr(c.m_pos + 1);
    c.m_pos = a;
  }
  c.m_pos = 0;
}

// Each tag that NextTag returns with a listed name is swapped for "with". Scanning resumes just
// behind the inserted text, so that text is never scanned itself.
void ReplaceTags(CHtmlCleaner& c, std::initializer_list<const char*> names, const std::string& with) {
  c.m_pos = 0;
  std::string name;
  int start, end;
  while (c.NextTag(name, start, end) == 0) {
    for (const char* wanted : names) {
      if (name == wanted) {
        c.m_text = c.m_text.substr(0, start) + with + c.m_text.substr(end + 1);
        c.m_pos = start + static_cast<int>(with.size());
        break;
      }
    }
  }
  c.m_pos = 0;
}

}  // namespace reference

// The pieces mix tags, unclosed tags, a '<' inside an attribute and GBK text with capital trail
// bytes, so random joins reach the edge cases. The fixed seed makes any failure repeatable, and
// the failing text is printed.
TEST(HtmlCleaner, OnePassStepsMatchCuttingTheTextAgainAndAgain) {
  const std::string pieces[] = {
      "<br>", "<BR />", "<br/>", "<p>", "</p>", "<p", "< br", "\r\n<br\n>", "<script>", "</script>",
      "<SCRIPT src=x>", "</ script>", "x<y", "<css>", "</CSS>", "<", ">", "text", GBK("中文諧"), " ",
      "<a href='<b>'>", "</a>", "<img src=1>", "<>", "</script", "<cssx>"};
  std::mt19937 random(20261216);
  for (int page = 0; page < 3000; ++page) {
    std::string text;
    for (int n = random() % 40; n > 0; --n) text += pieces[random() % std::size(pieces)];
    struct Step {
      const char* name;
      std::function<void(CHtmlCleaner&)> fast, slow;
    } steps[] = {
        {"scripts", [](CHtmlCleaner& c) { c.RemoveScripts(); },
         [](CHtmlCleaner& c) { reference::RemoveBlocks(c, "script", "/script", false); }},
        {"css", [](CHtmlCleaner& c) { c.RemoveCssBlocks(); },
         [](CHtmlCleaner& c) { reference::RemoveBlocks(c, "css", "/css", true); }},
        {"br", [](CHtmlCleaner& c) { c.BrToCrLf(); },
         [](CHtmlCleaner& c) { reference::ReplaceTags(c, {"br"}, "\r\n"); }},
        {"short", [](CHtmlCleaner& c) { c.ReplaceLineTags("-"); },
         [](CHtmlCleaner& c) { reference::ReplaceTags(c, {"br", "br/", "p", "p/"}, "-"); }},
        {"long", [](CHtmlCleaner& c) { c.ReplaceLineTags("***BR***"); },
         [](CHtmlCleaner& c) { reference::ReplaceTags(c, {"br", "br/", "p", "p/"}, "***BR***"); }},
    };
    // Both cleaners start from the same text, and each step gets fresh ones, so no state carries
    // over from an earlier step.
    for (const Step& step : steps) {
      CHtmlCleaner fast, slow;
      fast.SetText(text);
      slow.SetText(text);
      step.fast(fast);
      step.slow(slow);
      ASSERT_EQ(fast.m_text, slow.m_text) << step.name << " of " << text;
      EXPECT_EQ(fast.m_pos, 0);
    }
  }
}

}  // namespace
