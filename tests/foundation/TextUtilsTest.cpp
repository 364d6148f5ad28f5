/*
 * Tests of the GBK-aware text helpers: tag and entity clean-up, search and replace, file-name
 * cleaning and shortening, URL encoding and decoding, trimming and case folding, and the folder
 * helpers. Many cases put in a double-byte character whose trail byte equals an ASCII separator or
 * letter. This checks that the helpers step over whole characters rather than single bytes. Most
 * checks run through ExpectTable, which takes a function and a list of input/output pairs.
 * FolderTest restores the working folder and ProgramFiles after each test.
 */
#include "foundation/text/TextUtils.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace stdfs = std::filesystem;

namespace {

// Double-byte characters whose trail byte is an ASCII byte that a byte-wise rule would
// take for something else: '\' (乗), '@' (丂), 'A' (丄), '[' (乕), '|' (亅).
const std::string kTrailBackslash = "\x81\x5C";
const std::string kTrailAt = "\x81\x40";
const std::string kTrailUpperA = "\x81\x41";
const std::string kTrailBracket = "\x81\x5B";
const std::string kTrailBar = "\x81\x7C";

// One input and the output expected from it.
struct Case {
  std::string in;
  std::string out;
};

// Each failing row reports the function name and its input, so the broken case can be found in a
// long table.
void ExpectTable(const char* name, const std::function<std::string(const std::string&)>& f,
                 const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(f(c.in), c.out) << name << " of '" << c.in << "'";
}

// Adapts a helper that edits its argument in place for use in ExpectTable; text is taken by value,
// so the caller's string is left alone.
std::string InPlace(void (*f)(std::string&), std::string text) {
  f(text);
  return text;
}

}  // namespace

TEST(TextCleanUp, StripTagsCutsEveryTagAndAnOpenOne) {
  // A tag runs from '<' to the first '>', and an unclosed '<' cuts to the end. A stray '>' stays,
  // as in "x>y<z>w" giving "x>yw". A second '<' inside a tag does not start a new one: "a<b<c>d"
  // gives "ad".
  ExpectTable("StripTags", [](const std::string& s) { return InPlace(StripTags, s); },
              {{"a<b>c<d", "ac"}, {"x>y<z>w", "x>yw"}, {"plain text", "plain text"}, {"<a><b>", ""},
               {"", ""}, {"<", ""}, {"a<b<c>d", "ad"}});
}

TEST(TextCleanUp, StripTagsFromMovesTheRestToTheFront) {
  std::string text = "skip<a>b<c>d";
  // The first 4 bytes ("skip") are dropped, and the stripped rest "<a>b<c>d" becomes "bd" at the
  // front.
  StripTagsFrom(text, 4);
  EXPECT_EQ(text, "bd");
  text = "xy<open";
  StripTagsFrom(text, 1);
  EXPECT_EQ(text, "y");
}

// Every length and place around the 16- and 32-byte steps of the search, against find.
TEST(TextCleanUp, FindTextEqualsFind) {
  // A fixed-seed linear congruential generator makes every round repeatable; the high bits are
  // used because the low ones repeat quickly.
  unsigned state = 9;
  auto next = [&state](unsigned bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % bound;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text(next(80), 'a');
    // The alphabet holds a GBK pair, so the texts mix ASCII and high bytes.
    for (char& c : text) c = "ab\xB0\xA1"[next(4)];
    std::string what(1 + next(6), 'a');
    for (char& c : what) c = "ab\xB0\xA1"[next(4)];
    // Starts range up to one past the end, so a start beyond the text is checked too.
    const size_t from = next(static_cast<unsigned>(text.size()) + 2);
    ASSERT_EQ(FindText(text, what, from), from > text.size() ? std::string::npos : text.find(what, from))
        << round;
  }
  // An empty pattern is found at the start position, as std::string::find does.
  EXPECT_EQ(FindText("abc", "", 1), 1u);
  EXPECT_EQ(FindText("abc", "abcd"), std::string::npos);
}

TEST(TextCleanUp, ReplaceAllShorterLongerAndAtTheEnds) {
  // Matches are replaced left to right without overlap ("aaaa" with "aa" gives "bb"). A
  // replacement is never scanned again, so "*" to "**" does not loop. An empty pattern leaves the
  // text unchanged.
  const struct {
    const char *text, *from, *to, *out;
  } cases[] = {{"abcabc", "abc", "x", "xx"},    {"aaaa", "aa", "b", "bb"},     {"xaax", "a", "bbb", "xbbbbbbx"},
               {"abab", "ab", "", ""},          {"nothing", "zz", "y", "nothing"}, {"a", "a", "a", "a"},
               {"ab*", "*", "**", "ab**"},      {"abc", "", "x", "abc"}};
  for (const auto& c : cases) {
    std::string text = c.text;
    ReplaceAll(text, c.from, c.to);
    EXPECT_EQ(text, c.out) << c.text << " " << c.from;
  }
}

TEST(TextCleanUp, ControlCharsAndEntities) {
  // Tab, CR and LF each become one blank, while \v is left as it is.
  EXPECT_EQ(InPlace(ControlCharsToBlanks, "a\tb\r\nc\v"), "a b  c\v");
  // Only &nbsp, &lt and &gt are decoded, with or without the ';'. &amp; and &quot; stay literal.
  ExpectTable("DecodeBasicEntities", [](const std::string& s) { return InPlace(DecodeBasicEntities, s); },
              {{"&nbsp;&lt;b&gt;", " <b>"},
               {"&nbsp&lt&gt", " <>"},
               {"&lt;&gt", "<>"},
               {"&amp;&quot;", "&amp;&quot;"},
               {"a&nbsp;&nbsp;b", "a  b"}});
}

TEST(TextCleanUp, MakeSafeFileName) {
  // '.', '/', '?', ':', '*', '"' and '\' are removed, and blanks are trimmed at both ends.
  // Parentheses, '<', '>', '|', '-' and '_' are kept.
  ExpectTable("MakeSafeFileName", MakeSafeFileName,
              {{"a.b/c?d", "abcd"},
               {"  (x)-<y>_|z  ", "(x)-<y>_|z"},
               {"a:b*c\"d\\e", "abcde"},
               {GBK("  第一章 开始. "), GBK("第一章 开始")},
               // A trail byte that looks like '\', '[' or '@' stays with its lead byte.
               {kTrailBackslash + "." + kTrailBracket + kTrailAt, kTrailBackslash + kTrailBracket + kTrailAt},
               // 0x80 and 0xFF start no character, and a 0x7F is no trail byte: the byte
               // behind them is judged on its own, so no '\' or '.' slips into a name.
               {"a\x80\\..\\b", "a\x80" "b"},
               {"\xFF\\x", "\xFF" "x"},
               {"\x81\x7F\\y", "\x81y"},
               {"...", ""}});
}

TEST(TextCleanUp, MakeShortFileName) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += GBK("字");
  // Forty characters are 80 bytes; the name is cut to 60 bytes, which is exactly 30 characters.
  EXPECT_EQ(MakeShortFileName(forty), forty.substr(0, 60));
  // Blanks, '!' and '-' are dropped, while '@', '#', '(', ')' and '.' are kept.
  EXPECT_EQ(MakeShortFileName("a b!c@#().d-e"), "abc@#().de");
  EXPECT_EQ(MakeShortFileName(std::string(70, 'x')), std::string(60, 'x'));
  // 59 single bytes then a double-byte character: the walk stops at 61 bytes.
  EXPECT_EQ(MakeShortFileName(std::string(59, 'x') + GBK("字") + "yy"), std::string(59, 'x') + GBK("字"));
  // The '\' trail byte stays with its character, and the '?' behind it is dropped.
  EXPECT_EQ(MakeShortFileName(kTrailBackslash + "?"), kTrailBackslash);
}

TEST(TextCleanUp, ShortenTextNeverSplitsACharacter) {
  const std::string ten = "abcdefghij";
  // When the text is longer than n, the result is n bytes: the first n - 2 bytes and "..".
  EXPECT_EQ(ShortenText(ten, 8), "abcdef..");
  EXPECT_EQ(ShortenText(ten, 10), ten);
  EXPECT_EQ(ShortenText(ten, 11), ten);
  const std::string mixed = "a" + GBK("中文字");  // 7 bytes
  EXPECT_EQ(ShortenText(mixed, 5), "a" + GBK("中") + "..");  // cut at 3, the boundary at n - 2
  EXPECT_EQ(ShortenText(mixed, 4), "a" + GBK("中") + "..");  // 5 bytes: n + 1
  EXPECT_EQ(ShortenText(mixed, 7), mixed);
  // With n = 2 no text is left, only the "..".
  EXPECT_EQ(ShortenText(ten, 2), "..");
}

TEST(TextCleanUp, DashesAndFileNames) {
  // Cuts from the last '-' onward, but a dash at position 0 keeps the whole text, and "a-" gives
  // "a".
  ExpectTable("CutAtLastDash", CutAtLastDash,
              {{"a-b-c", "a-b"}, {"-abc", "-abc"}, {"abc", "abc"}, {"a-", "a"}, {"", ""}});
  // Blanks and '.' become '-', and digits stay. A double-byte character whose trail byte is '@' or
  // '|' is kept whole.
  ExpectTable("NonAlnumToDash", NonAlnumToDash,
              {{"a b.c9", "a-b-c9"}, {kTrailAt + "!" + kTrailBar, kTrailAt + "-" + kTrailBar}});
  // Returns what follows the last '/' or '\', so a path ending in a separator gives "". A trail
  // byte '\' is part of the name, not a separator.
  ExpectTable("GetFileNameFromPath", GetFileNameFromPath,
              {{"", ""},
               {"a/b\\c.txt", "c.txt"},
               {"name.txt", "name.txt"},
               {"D:\\dir\\", ""},
               {"x\\" + kTrailBackslash + ".txt", kTrailBackslash + ".txt"},
               // A byte of 0x80 or more without a trail byte behind it is no character.
               {"dir\\\xA5/evil.txt", "evil.txt"},
               {"dir/\x80\\evil.txt", "evil.txt"}});
}

TEST(Urls, EncodingKeepsOnlyItsOwnCharacters) {
  // Letters, digits, '$', '=' and '@' pass through. Everything else, including '.', '/' and '%',
  // becomes uppercase %XX of its byte, so a GBK character gives two escapes.
  ExpectTable("UrlEncode", UrlEncode,
              {{"a b", "a%20b"},
               {"Az09$=@", "Az09$=@"},
               // '#' and '+' would cut the URL or arrive as a blank: they are encoded.
               {"#+", "%23%2B"},
               {GBK("中"), "%D6%D0"},
               {"/?&%.", "%2F%3F%26%25%2E"},
               {"", ""}});
  // The strict form also escapes '-', '$', '=' and '@'.
  ExpectTable("UrlEncodeStrict", UrlEncodeStrict, {{"a-b$=@#+", "a%2Db%24%3D%40%23%2B"}, {"x Y", "x%20Y"}});
  // Only the blank is escaped inside a URL, while ':', '/', '.', '+' and '=' survive; '?', '&' and
  // '#' on their own are escaped.
  ExpectTable("UrlEncodeKeepUrl", UrlEncodeKeepUrl,
              {{"http://x.y/a b+c=d", "http://x.y/a%20b+c=d"}, {"?&#", "%3F%26%23"}});
}

TEST(Urls, DecodeAndHexPairs) {
  // An escape cut short at the end stays literal, and '+' is not turned into a blank.
  ExpectTable("UrlDecode", UrlDecode,
              {{"a%4", "a%4"},
               {"%41", "A"},
               {"%e4%b8", "\xE4\xB8"},
               {"a+b", "a+b"},
               {"%", "%"},
               {"%2", "%2"},
               {"100%25", "100%"}});
  EXPECT_EQ(UrlDecode(UrlEncode(GBK("关键 字#+"))), GBK("关键 字#+"));
  EXPECT_EQ(HexPairToByte('4', '1'), 0x41);
  EXPECT_EQ(HexPairToByte('f', 'F'), 0xFF);
  // No check is made on the digits: 'g' gives 16 times its byte value, kept to 8 bits.
  EXPECT_EQ(HexPairToByte('g', '0'), static_cast<unsigned char>(16 * 'g'));  // no error, byte value counts
}

TEST(Urls, FolderAndSiteRoot) {
  // Keeps everything through the last '/'. A text without '/', or whose only '/' is at the front,
  // comes back unchanged.
  ExpectTable("GetUrlFolder", GetUrlFolder,
              {{"http://a/b/c.html", "http://a/b/"}, {"abc", "abc"}, {"/abc", "/abc"}, {"http://a/", "http://a/"}});
  // Cuts at the first '/' after "//" and keeps any port. "http:/" has no "//" and comes back as it
  // is.
  ExpectTable("GetUrlSiteRoot", GetUrlSiteRoot,
              {{"http://host/a/b", "http://host"}, {"http://host", "http://host"}, {"http:/", "http:/"},
               {"http://h:8400/x", "http://h:8400"}});
}

TEST(SharedHelpers, TrimAndCaseNeverTouchATrailByte) {
  // Blank, tab, \v and \f are trimmed from both ends only.
  EXPECT_EQ(TrimWhite(" \t\v\fa b\f "), "a b");
  EXPECT_EQ(TrimWhite(GBK("　中　")), GBK("　中　"));  // the full-width space is no white space
  EXPECT_EQ(TrimWhite(" " + kTrailAt + " "), kTrailAt);
  // TrimAllBlanks also trims the GBK full-width blank, tabs and CR/LF at the ends, while blanks
  // inside the text stay.
  const std::pair<std::string, std::string> blanks[] = {
      {GBK("　　第一句。　\r\n"), GBK("第一句。")},
      {GBK(" 　\t　\r\n"), ""},
      {GBK("中　文"), GBK("中　文")},
      // "\xB0\xA1" is a character; the A1 behind it starts no full-width blank with it.
      {"\xB0\xA1\xA1\xA1", "\xB0\xA1"},
      {"\xA1\xB0\xA1", "\xA1\xB0\xA1"},
      {" \xA1", "\xA1"},
  };
  for (const auto& [text, trimmed] : blanks) EXPECT_EQ(TrimAllBlanks(text), trimmed) << text;

  std::string mixed = "AB" + kTrailUpperA + "C";
  // Only ASCII bytes that are not trail bytes are lowered; the character with trail byte 'A' is
  // unchanged.
  AsciiLowerGbk(mixed);
  EXPECT_EQ(mixed, "ab" + kTrailUpperA + "c");
  EXPECT_EQ(AsciiLowerCopy("[MAIN_Url3]"), "[main_url3]");

  EXPECT_TRUE(EqualsNoCase("[Main_Url]", "[MAIN_URL]"));
  EXPECT_TRUE(EqualsNoCase("[" + kTrailUpperA + "]", "[" + kTrailUpperA + "]"));
  EXPECT_FALSE(EqualsNoCase(kTrailUpperA, "\x81\x61"));  // a different character
  // Texts of different length never compare equal, even when one is just the other plus a blank.
  EXPECT_FALSE(EqualsNoCase("[A]", "[A] "));
  EXPECT_TRUE(StartsWithNoCase("HTTP://x", "http://"));
  EXPECT_FALSE(StartsWithNoCase("htt", "http"));
}

class FolderTest : public ::testing::Test {
 protected:
  // Tests here change the working folder; TearDown puts it back so later tests resolve relative
  // paths as before.
  void SetUp() override { m_oldCwd = stdfs::current_path(); }
  void TearDown() override {
    stdfs::current_path(m_oldCwd);
    unsetenv("ProgramFiles");
  }
  // Checks the folder on the host side of the sandbox, where drive_x stands for drive X:.
  bool PosixFolder(const std::string& relative) const { return stdfs::is_directory(m_env.Root() + "/" + relative); }

  TestEnv m_env;
  stdfs::path m_oldCwd;
};

TEST_F(FolderTest, AppFolderIsTheProgramsDrivePath) {
  std::string folder = GetAppFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder[1], ':');
  EXPECT_EQ(folder.back(), '\\');
  // The drive path maps back to the folder of the running executable, read from /proc/self/exe.
  EXPECT_EQ(platform::fs::ToPosix(folder), stdfs::read_symlink("/proc/self/exe").parent_path().string() + "/");
  // EnterAppFolder makes that folder the working folder and returns its path.
  EXPECT_EQ(EnterAppFolder(), folder);
  EXPECT_EQ(platform::fs::GetCurrentFolder(), folder);
}

TEST_F(FolderTest, ProgramFilesFolder) {
  unsetenv("ProgramFiles");
  // Without the variable the result is "C:\". A missing trailing '\' is added, and one already
  // there is not doubled.
  EXPECT_EQ(GetProgramFilesFolder(), "C:\\");
  setenv("ProgramFiles", "D:\\Programs", 1);
  EXPECT_EQ(GetProgramFilesFolder(), "D:\\Programs\\");
  setenv("ProgramFiles", "E:\\x\\", 1);
  EXPECT_EQ(GetProgramFilesFolder(), "E:\\x\\");
  setenv("ProgramFiles", "D:\\程序", 1);  // the environment is UTF-8, the result GBK
  EXPECT_EQ(GetProgramFilesFolder(), GBK("D:\\程序\\"));
  setenv("ProgramFiles", ("D:\\" + std::string(300, 'x')).c_str(), 1);  // does not fit the buffer
  EXPECT_EQ(GetProgramFilesFolder(), "C:\\");
}

TEST_F(FolderTest, CreatePathFoldersMakesEveryFolderBeforeTheName) {
  // Every folder before the last separator is made, and a doubled '\' gives no empty folder. The
  // last part counts as a file name and is not created, and 0 means success.
  EXPECT_EQ(CreatePathFolders("D:\\a\\\\b\\c"), 0);
  EXPECT_TRUE(PosixFolder("drive_d/a"));
  EXPECT_TRUE(PosixFolder("drive_d/a/b"));
  EXPECT_FALSE(stdfs::exists(m_env.Root() + "/drive_d/a/b/c"));

  // '/' works as a separator as well.
  EXPECT_EQ(CreatePathFolders("C:/x/y/z.txt"), 0);
  EXPECT_TRUE(PosixFolder("drive_c/x/y"));
  EXPECT_FALSE(stdfs::exists(m_env.Root() + "/drive_c/x/y/z.txt"));

  // A double-byte name whose trail byte is '\' is one folder, not two.
  EXPECT_EQ(CreatePathFolders("E:\\" + kTrailBackslash + "\\" + GBK("小说") + "\\f.txt"), 0);
  EXPECT_TRUE(PosixFolder("drive_e/乗/小说"));
}

TEST_F(FolderTest, CreatePathFoldersRefusesPathsWithoutADrive) {
  // With the sandbox as the working folder, a relative path would create folders there and change
  // the count taken next.
  stdfs::current_path(m_env.Root());
  auto before = std::distance(stdfs::recursive_directory_iterator(m_env.Root()), {});
  // A path without a drive letter, one starting with ':' and an empty one each give 1 and create
  // nothing.
  EXPECT_EQ(CreatePathFolders("data\\x\\"), 1);
  EXPECT_EQ(CreatePathFolders(":data\\x\\"), 1);
  EXPECT_EQ(CreatePathFolders(""), 1);
  EXPECT_EQ(std::distance(stdfs::recursive_directory_iterator(m_env.Root()), {}), before);
}
