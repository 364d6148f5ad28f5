// Chapter text extraction on the fixture chapter pages of every site, and the clean-ups
// it is built from.
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/ChapterExtractor.h"
#include "novels/download/NovelTexts.h"
#include "novels/download/TextCleanup.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads a file under the source tree in binary mode, so GBK fixture and golden bytes reach the
// code unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(SourceDir() + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
// Fixture pages sit under the local service's web root, in a folder for the host address followed
// by the page path. The extractor therefore gets the same bytes the service would serve, without a
// network fetch.
std::string Fixture(const std::string& relative) { return ReadSource("tools/localservice/www/" + relative); }
std::string Golden(const std::string& name) { return ReadSource("tests/novels/golden/" + name); }
// Literals in these tests are written in UTF-8, while the extractor and its expected output work
// in GBK. Every Chinese literal passes through here before it is compared.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// Each call builds a fresh extractor from the list URL, which picks the site's rules. For the
// sites that print a heading, the heading passed in comes back at the start of the block.
std::string Extract(const std::string& listUrl, const std::string& chapterUrl, const std::string& fixture,
                    const std::string& heading) {
  std::string page = Fixture(fixture);
  return CChapterExtractor(listUrl).ExtractChapterContent(heading, chapterUrl, page);
}

// One site's parameters. The list URL selects the extraction rules, and the two fixtures are the
// chapter pages whose output is compared with the golden files.
struct SiteCase {
  const char* name;
  const char* listUrl;
  const char* chapterUrl;   // chapter 1; chapter 2 is the same with 2 for 1 where marked
  const char* fixture1;
  const char* fixture2;
};

class SiteExtraction : public ::testing::TestWithParam<SiteCase> {};

// Chapter 1 has 538 bytes of text and gets the short advert; chapter 2 has 256 and does not.
TEST_P(SiteExtraction, GivesHeadingAdvertAndGoldenText) {
  const SiteCase& c = GetParam();
  // Heading appends a one-based, five-digit section number (index 6 gives "00007" further down),
  // so chapter 1 uses index 0.
  const std::string h1 = noveltexts::Heading(G("第一章 启程"), 0);
  // A block is the heading, the long advert, the cleaned text and, only because this text is over
  // 500 bytes, the short advert.
  EXPECT_EQ(Extract(c.listUrl, c.chapterUrl, c.fixture1, h1),
            h1 + noveltexts::LongAdvert() + Golden("1.txt") + noveltexts::ShortAdvert());
  const std::string h2 = noveltexts::Heading(G("第二章 雨夜"), 1);
  std::string block = Extract(c.listUrl, c.chapterUrl, c.fixture2, h2);
  // Only site G's second page carries its own host name, another site's name and a slogan. Cutting
  // at the slogan leaves this one extra line, which no other site produces.
  if (std::string(c.name) == "G") {
    // Site G's host name goes, the other site's name becomes "***", the slogan cuts the rest.
    EXPECT_EQ(block, h2 + noveltexts::LongAdvert() + Golden("2.txt") + G("    本章由***整理\r\n"));
  } else {
    EXPECT_EQ(block, h2 + noveltexts::LongAdvert() + Golden("2.txt"));
  }
}

// The lambda turns each case's name into the test's name suffix, so names must be unique
// identifiers; "F1" and "F2" keep the two F hosts apart.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SiteExtraction,
    ::testing::Values(
        SiteCase{"A", "http://127.0.0.11:8400/book/1/", "http://127.0.0.11:8400/book/1/1.html",
                 "127.0.0.11/book/1/1.html", "127.0.0.11/book/1/2.html"},
        SiteCase{"D", "http://127.0.0.14:8400/b/88/index.html", "http://127.0.0.14:8400/b/88/1.html",
                 "127.0.0.14/b/88/1.html", "127.0.0.14/b/88/2.html"},
        SiteCase{"F1", "http://127.0.0.16:8400/files/article/html/5/5/", "http://127.0.0.16:8400/files/1.html",
                 "127.0.0.16/files/article/html/5/5/1.html", "127.0.0.16/files/article/html/5/5/2.html"},
        SiteCase{"F2", "http://127.0.0.17:8400/html/5/", "http://127.0.0.17:8400/html/5/1.html",
                 "127.0.0.17/html/5/1.html", "127.0.0.17/html/5/2.html"},
        SiteCase{"G", "http://127.0.0.18:8400/files/article/7/", "http://127.0.0.18:8400/files/article/7/1.html",
                 "127.0.0.18/files/article/7/1.html", "127.0.0.18/files/article/7/2.html"},
        SiteCase{"H", "http://127.0.0.19:8400/book/77/", "http://127.0.0.19:8400/book/77/1.html",
                 "127.0.0.19/book/77/1.html", "127.0.0.19/book/77/2.html"},
        SiteCase{"I", "http://127.0.0.20:8400/read/9/", "http://127.0.0.20:8400/read/9/1.html",
                 "127.0.0.20/read/9/1.html", "127.0.0.20/read/9/2.html"},
        SiteCase{"J", "http://127.0.0.21:8400/kui/3/index.html", "http://127.0.0.21:8400/kui/3/1.html",
                 "127.0.0.21/kui/3/1.html", "127.0.0.21/kui/3/2.html"}),
    [](const auto& info) { return std::string(info.param.name); });

// Site B has its own golden file because its lines carry no indent and it ends in a footer that
// extraction must remove.
TEST(Extraction, SiteBKeepsLinesWithoutIndentAndCutsItsFooter) {
  const std::string h = noveltexts::Heading(G("第二章 雨夜"), 1);
  EXPECT_EQ(Extract("http://127.0.0.12:8400/12_345/", "http://127.0.0.12:8400/12_345/10.html",
                    "127.0.0.12/12_345/10.html", h),
            h + noveltexts::LongAdvert() + Golden("b2.txt"));
  // A page without its markers gives nothing, so the download saves nothing for it.
  std::string notFound = "<html><body><h1>404 Not Found</h1></body></html>";
  EXPECT_EQ(CChapterExtractor("http://127.0.0.12:8400/1/").ExtractChapterContent(h, "u", notFound), "");
}

// Site C gives only the cleaned text, with no heading and no adverts, so the heading argument
// never shows up in the result.
TEST(Extraction, SiteCGivesTheTextAlone) {
  EXPECT_EQ(Extract("http://127.0.0.13:8400/c/list.htm", "http://127.0.0.13:8400/c/7/1.htm",
                    "127.0.0.13/c/7/1.htm", "ignored"),
            Golden("1.txt"));
}

// The expected block is simplified text in GBK, with the usual four-blank indent and CRLF on each
// line.
TEST(Extraction, SiteEBig5IsMappedToSimplifiedGbk) {
  std::string block = Extract("http://127.0.0.15:8400/html/3/", "http://127.0.0.15:8400/html/3/1.html",
                              "127.0.0.15/html/3/1.html", "h");
  EXPECT_EQ(block, "h" + noveltexts::LongAdvert() + G("    林远把最后一箱星图搬上飞船。\r\n    港口的灯已经熄灭了。\r\n"));
}

// A chapter for paying members yields the marker alone, with no heading or advert, so callers can
// tell it apart from chapter text.
TEST(Extraction, SiteHChapterForPayingMembersGivesTheMarker) {
  EXPECT_EQ(Extract("http://127.0.0.19:8400/book/77/", "http://127.0.0.19:8400/book/77/4.html",
                    "127.0.0.19/book/77/4.html", "h"),
            noveltexts::kVipMarker);
}

// This is the not-found case of site B, repeated with site A's list URL: the empty result does not
// depend on the site.
TEST(Extraction, MissingMarkersGiveNothing) {
  std::string page = "<html><body><h1>404 Not Found</h1></body></html>";
  EXPECT_EQ(CChapterExtractor("http://127.0.0.11:8400/book/1/")
                .ExtractChapterContent("h", "http://127.0.0.11:8400/book/1/9.html", page),
            "");
}

TEST(Extraction, ShortAdvertFollowsOnlyTextsOverFiveHundredBytes) {
  // 4 blanks + n letters + CR LF of text after the clean-up.
  for (int n : {494, 495}) {
    // The host matches no site, so the generic content block applies and the text length alone
    // decides the short advert.
    std::string page = "<div id=\"content\">" + std::string(static_cast<size_t>(n), 'x') + "</div>";
    std::string block = CChapterExtractor("http://127.0.0.99/l/").ExtractChapterContent("h", "http://127.0.0.99/1", page);
    std::string text = "    " + std::string(static_cast<size_t>(n), 'x') + "\r\n";
    // 4 + 494 + 2 = 500 and 4 + 495 + 2 = 501, so the short advert needs strictly more than 500
    // bytes, the same "> 500" test that ReferenceBlock uses.
    ASSERT_EQ(text.size(), n == 494 ? 500u : 501u);
    EXPECT_EQ(block, "h" + noveltexts::LongAdvert() + text + (n == 495 ? noveltexts::ShortAdvert() : ""));
  }
}

TEST(Extraction, AdvertsCarryTheMakersAddress) {
  // The adverts read the maker address from the settings when they are built. The override must
  // therefore be set first and cleared afterwards, or later tests would see it.
  AppSettings::SetOverride("[MAKER_SITE]", "http://maker.example/");
  EXPECT_EQ(noveltexts::LongAdvert(), G("\r\nTarvik软件《Folivo阅读器》http://maker.example/ 小说下载.语音阅读\r\n"));
  EXPECT_EQ(noveltexts::ShortAdvert(), G("Tarvik软件《Folivo阅读器》http://maker.example/"));
  AppSettings::ClearOverrides();
  // ChapterEnd and Heading do not use that setting, so they are checked after the override is
  // gone.
  EXPECT_EQ(noveltexts::ChapterEnd(), G("\r\n======章节结束======\r\n"));
  EXPECT_EQ(noveltexts::Heading("t", 6), "t SECTION[00007]");
  std::string r = noveltexts::ReaderAdvert();
  // Only the tail of the reader advert is pinned: 59 '=' signs plus two CRLFs make the last 63
  // bytes.
  EXPECT_EQ(r.substr(r.size() - 63), std::string(59, '=') + "\r\n\r\n");
}

// Each case decodes in place. The GBK result is turned back into UTF-8 to compare with readable
// literals. The cases cover entities with and without ';', the bare words "nbsp" and "quot", and a
// stray '&' that stays.
TEST(TextCleanup, DecodeHtmlEntities) {
  struct {
    const char* in;
    const char* out;  // UTF-8
  } cases[] = {
      {"a&nbsp;b&gt;c&lt;d&quot;e", "a b>c<d\"e"},
      {"&ldquo;x&rdquo;&hellip;", "“x”…"},
      {"&ldquox&rdquo&hellip&gt", "“x”…>"},
      {"nbspquot", " \""},
      {"&nbspquot", " \""},           // "&nbsp" first, then the bare "quot"
      {"unquoted", "un\"ed"},         // bare words go wherever they stand
      {"&&nbsp;", "& "},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    DecodeHtmlEntities(text);
    EXPECT_EQ(platform::GbkToUtf8(text), c.out) << c.in;
  }
}

// Lines are trimmed of blanks and tabs, and empty lines and the "&nbsp;" line are dropped. Each
// kept line gets four blanks and CRLF, unless it already starts with an ideographic space.
// All-blank input gives an empty string.
TEST(TextCleanup, FormatParagraphs) {
  struct {
    const char* in;   // UTF-8
    const char* out;  // UTF-8
  } cases[] = {
      {"a\r\n\r\n  b  \n&nbsp;\n\t c", "    a\r\n    b\r\n    c\r\n"},
      {"　　两个全角空格", "　　两个全角空格\r\n"},
      {"  　x", "　x\r\n"},  // blanks trimmed first, then the ideographic space counts
      {"\r\n \r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::GbkToUtf8(FormatParagraphs(G(c.in))), c.out) << c.in;
}

// Tab, CR and LF each become one blank, one for one, with no collapsing.
TEST(TextCleanup, FlattenLineBreaks) {
  std::string text = "a\tb\rc\nd";
  FlattenLineBreaks(text);
  EXPECT_EQ(text, "a b c d");
}

// The clean-up of the marker-based sites as its rules read, one whole-text step after the
// other with plain searches: the reference for the one-pass clean-ups.
void ReplaceEach(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes just after the inserted text, so a replacement is never rescanned. For
  // example, replacing "nbsp" with " " in "nbspnbsp" makes two matches and leaves two blanks.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The order is part of the rule: names with ';' first, then bare names, then "nbsp" and "quot"
// wherever they stand. So "&nbspquot" first becomes " quot" and then a blank and a quote.
std::string ReferenceEntities(std::string text) {
  const char* names[] = {"&nbsp", "&gt", "&lt", "&quot", "&ldquo", "&rdquo", "&hellip"};
  const std::string values[] = {" ", ">", "<", "\"", G("“"), G("”"), G("…")};
  for (int i = 0; i < 7; ++i) ReplaceEach(text, std::string(names[i]) + ";", values[i]);
  for (int i = 0; i < 7; ++i) ReplaceEach(text, names[i], values[i]);
  ReplaceEach(text, "nbsp", " ");
  ReplaceEach(text, "quot", "\"");
  return text;
}

// The reference steps, in order: strip tags one at a time, cut at a slogan, drop the host, replace
// the other site's name, turn "***BR***" into CRLF, decode entities, format paragraphs, and add
// the short advert over 500 bytes.
std::string ReferenceBlock(const std::string& heading, const std::string& body) {
  std::string text = "<div id=\"content\">" + body;
  while (true) {  // the first "<...>" cut out again and again
    size_t lt = text.find('<');
    if (lt == std::string::npos) break;
    size_t gt = text.find('>', lt);
    // An unclosed '<' removes everything from it to the end of the text.
    if (gt == std::string::npos) {
      text.resize(lt);
      break;
    }
    text.erase(lt, gt - lt + 1);
  }
  // Each slogan found after the first byte cuts the text there. One at the very start is left in
  // place, so a slogan never empties the whole text.
  for (const char* slogan : {"【 注册会员可获私人书架", "【最新、最快、最火", "注册会员可获私人书架", "最新、最快、最火"}) {
    size_t at = text.find(G(slogan));
    if (at != std::string::npos && at > 0) text.resize(at);
  }
  ReplaceEach(text, "127.0.0.18:8400", "");
  // The name turns into "***" before the break marker is replaced, so a name followed by "BR***"
  // also becomes a line break. The one-pass code has to follow this order.
  ReplaceEach(text, G("全本小说网"), "***");
  ReplaceEach(text, "***BR***", "\r\n");
  text = FormatParagraphs(ReferenceEntities(text));
  // The threshold is the same as in the extractor test: more than 500 bytes after formatting.
  if (text.size() > 500) text += noveltexts::ShortAdvert();
  return heading + noveltexts::LongAdvert() + text;
}

// Random texts of the pieces that the clean-ups look for, whole and broken, between GBK
// characters whose bytes look like the searched ones.
std::string RandomBody(unsigned seed, int pieces) {
  // Whole and split pieces are mixed, so an entity, slogan or marker can form across piece
  // boundaries or half form next to multibyte characters. Both implementations must treat these
  // cases the same way.
  const std::string parts[] = {
      "&nbsp;", "&nbsp", "&gt;", "&lt", "&quot;", "&ldquo", "&rdquo;", "&hellip;", "&", ";", "nbsp", "quot",
      "qu", "ot", "n", "bsp", "&am", "\r\n", "\n", "  ", "\t", "x", "<b>", "<", ">", "***", "BR", "***BR***",
      "127.0.0.18:8400", G("全本小说网"), G("全本"), G("小说网"), G("【 "), G("【"), G("注册会员可获私人书架"),
      G("最新、最快、最火"), G("最新"), G("　"), G("字"), G("注"), "\xA1", "\xD7\xEE"};
  unsigned state = seed;
  std::string body;
  for (int i = 0; i < pieces; ++i) {
    // A linear congruential step with fixed constants makes each seed give the same body on every
    // run, so a failing seed can be reproduced. Bits from 16 up are used because the low bits of
    // this generator repeat quickly.
    state = state * 1103515245u + 12345u;
    body += parts[(state >> 16) % (sizeof parts / sizeof *parts)];
  }
  return body;
}

// 400 seeds, with bodies of 10 to 69 pieces (10 + seed % 60).
TEST(TextCleanup, OnePassCleanUpsEqualTheStepByStepRules) {
  const CChapterExtractor extractor("http://127.0.0.99/l/");
  for (unsigned seed = 1; seed <= 400; ++seed) {
    const std::string body = RandomBody(seed, 10 + static_cast<int>(seed % 60));
    std::string decoded = body;
    DecodeHtmlEntities(decoded);
    // Entity decoding is checked on every body, before any page is built.
    ASSERT_EQ(decoded, ReferenceEntities(body)) << seed;
    std::string page = "<html><body><div id=\"content\">" + body + "</div></body></html>";
    // The reference does not model an early end of the content div, so a body holding "</div>"
    // gets only the entity check.
    if (body.find("</div>") != std::string::npos) continue;
    // The extractor is compared on a whole page, so its own search for the content block runs too.
    ASSERT_EQ(extractor.ExtractChapterContent("h", "http://127.0.0.99/1", page), ReferenceBlock("h", body)) << seed;
  }
}

}  // namespace
