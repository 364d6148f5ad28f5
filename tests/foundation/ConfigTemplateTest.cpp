/*
 * Tests the line reader, the template that finds values and lists after key lines, and the two
 * field splitters, feeding them text either directly or through files on the test environment's
 * drive D. CConfigTemplate reads through its m_reader, a CTextLineReader. FromText and Load both
 * fill that reader, and GetValue and GetList then search it. The reader's m_text and m_length are
 * checked directly to show where a NUL cuts the text. Scrambled files go through the reader's
 * SaveFile and LoadFile with a key, while the template's Load takes the file bytes as they are.
 */
#include "foundation/config/ConfigTemplate.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Fills the template's reader straight from memory, so the value and list cases need no file on
// disk.
CConfigTemplate FromText(const std::string& text) {
  CConfigTemplate t;
  t.m_reader.SetText(text);
  return t;
}

// A ReadLine that returns 1 leaves the previous line in place, so stopping on the first nonzero
// result collects each line once; for "a\r\nb\r\n" the calls give 0 with "a", then 0 with "b",
// then 1.
std::vector<std::string> Lines(const std::string& text) {
  CTextLineReader r;
  r.SetText(text);
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line) == 0) lines.push_back(line);
  return lines;
}

// Sizes the array to max, lets GetList fill it and then cuts it to the returned count, so slots
// GetList did not write never reach the comparison.
std::vector<std::string> List(const std::string& text, const std::string& begin, const std::string& end,
                              int max = 100) {
  CConfigTemplate t = FromText(text);
  std::vector<std::string> lines(static_cast<size_t>(max));
  lines.resize(static_cast<size_t>(t.GetList(begin, end, lines.data(), max)));
  return lines;
}

using V = std::vector<std::string>;

}  // namespace

// Each run of CR and LF characters ends one line, and blanks, tabs, vertical tabs and form feeds
// are trimmed from both ends; in "  a \t\r\n \v\f \r\nb" the middle line trims to empty but is
// still returned, while "a\n\n\r\r\n\rb" has no line between its breaks.
TEST(TextLineReader, LinesAreTrimmedAndRunsOfLineBreaksAreOneBreak) {
  struct {
    std::string text;
    V lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\n\r\r\n\rb", {"a", "b"}},
      {"\r\na", {"", "a"}},  // a leading break gives one empty line
      {"  a \t\r\n \v\f \r\nb", {"a", "", "b"}},
      {GBK("　中　") + "\n", {GBK("　中　")}},  // the full-width space stays
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << "text '" << c.text << "'";
}

// At the end ReadLine returns 1 and keeps the last line read; GetLineCount is the number of line
// feeds plus one, so a reader with no text reports 1.
TEST(TextLineReader, ReadLineAtTheEndKeepsTheLineAndCountsLineFeeds) {
  CTextLineReader r;
  r.SetRawText("x\r\ny");
  EXPECT_EQ(r.GetLineCount(), 2);
  std::string line = "old";
  ASSERT_EQ(r.ReadLine(line), 0);
  ASSERT_EQ(r.ReadLine(line), 0);
  EXPECT_EQ(r.ReadLine(line), 1);
  EXPECT_EQ(line, "y");
  r.Rewind();
  EXPECT_EQ(r.ReadValueLine(line), 0);
  EXPECT_EQ(line, "x");
  EXPECT_EQ(CTextLineReader().GetLineCount(), 1);
  r.SetText(std::string("a\r\n\0b\nc", 7));  // a text ends at its first NUL
  // The NUL sits after 'a', CR and LF, so 3 bytes remain and their one line feed gives a count of
  // 2.
  EXPECT_EQ(r.m_length, 3);
  EXPECT_EQ(r.GetLineCount(), 2);
}

// ReadValueLine skips lines starting with two slashes, so "/ not" is the first value; FindLine
// compares ASCII letters without case and resumes from the current position, so a third search
// past both keys returns 1.
TEST(TextLineReader, ValueLinesSkipCommentsAndFindLineIgnoresAsciiCase) {
  CTextLineReader r;
  r.SetText("// c1\r\n//c2\r\n/ not\r\n[Key]\r\n[KEY]\r\nafter");
  std::string line;
  EXPECT_EQ(r.ReadValueLine(line), 0);
  EXPECT_EQ(line, "/ not");
  EXPECT_EQ(r.FindLine("[key]", line), 0);
  EXPECT_EQ(line, "[Key]");
  EXPECT_EQ(r.FindLine("[key]", line), 0);  // goes on from m_pos
  EXPECT_EQ(line, "[KEY]");
  EXPECT_EQ(r.FindLine("[key]", line), 1);
}

// GetValue takes the first line equal to the key without regard to ASCII case, skips comment lines
// and returns the next line trimmed, even when that line is blank or looks like a key; with no
// line after the key the value is empty.
TEST(ConfigTemplate, Values) {
  struct {
    std::string text, key, value;
  } cases[] = {
      {"[A]\r\n\r\n  value  \r\n", "[a]", "value"},
      {"x\r\n[A]", "[A]", ""},                           // key on the last line
      {"[A]\r\n// c\r\n//d\r\n", "[A]", ""},             // only comments follow
      {"[A]\r\n   \r\nx", "[A]", ""},                    // the blank line is the value
      {"[A]\r\n1\r\n[A]\r\n2", "[A]", "1"},              // the first key counts
      {"[A]\r\n// c\r\n[B]\r\n", "[A]", "[B]"},          // a value may look like a key
      {"[MAIN_URL3]\nhttp://x/\n", "[main_url3]", "http://x/"},
      {"[A] \r\nv", "[A]", "v"},                          // the key line is trimmed too
      {"[A]\r\nv", "[A", ""},                             // the brackets belong to the key
      {"", "[A]", ""},
      {"[" + GBK("键") + "]\r\n" + GBK("值"), "[" + GBK("键") + "]", GBK("值")},
  };
  for (const auto& c : cases) {
    CConfigTemplate t = FromText(c.text);
    EXPECT_EQ(t.GetValue(c.key), c.value) << "key " << c.key << " in '" << c.text << "'";
  }
}

TEST(ConfigTemplate, DoubleByteKeysCompareExactly) {
  // 丄 is 0x81 'A': a case-blind byte compare would take the character 0x81 'a' for it.
  CConfigTemplate t = FromText("[\x81\x61]\r\nwrong\r\n[\x81\x41]\r\nright");
  EXPECT_EQ(t.GetValue("[\x81\x41]"), "right");
}

// The begin line is found without regard to case, but the end line must match exactly; max caps
// the count, and when no end line exists the list runs to the end of the text.
TEST(ConfigTemplate, Lists) {
  const std::string text =
      "[TAB_BEGIN]\r\n"
      "a*1*\r\n"
      "// note\r\n"
      "\r\n"
      "  b*2*  \r\n"
      "[tab_end]\r\n"
      "c*3*\r\n"
      "[TAB_END]\r\n"
      "d\r\n";
  // The end line must match exactly; a differently cased end line is a list line.
  EXPECT_EQ(List(text, "[tab_begin]", "[TAB_END]"), (V{"a*1*", "b*2*", "[tab_end]", "c*3*"}));
  EXPECT_EQ(List(text, "[TAB_BEGIN]", "[tab_end]"), (V{"a*1*", "b*2*"}));
  EXPECT_EQ(List(text, "[TAB_BEGIN]", "[TAB_END]", 2), (V{"a*1*", "b*2*"}));
  EXPECT_EQ(List(text, "[NONE]", "[TAB_END]"), V{});
  EXPECT_EQ(List("[L]\r\nx\r\ny\r\n// c", "[L]", "[E]"), (V{"x", "y"}));  // no end line: each line once
  EXPECT_EQ(List("[L]\r\nx\r\ny\r\nz", "[L]", "[E]", 2), (V{"x", "y"}));
  EXPECT_EQ(List("[L]", "[L]", "[E]"), V{});
  EXPECT_EQ(List("", "[L]", "[E]"), V{});
}

// GetList writes only as many entries as it returns, so the caller's later slots keep their old
// text, and a max of 0 writes none.
TEST(ConfigTemplate, ListEntriesBehindTheCountKeepTheirText) {
  CConfigTemplate t = FromText("[L]\r\nx\r\n[E]");
  std::string lines[3] = {"old0", "old1", "old2"};
  EXPECT_EQ(t.GetList("[L]", "[E]", lines, 3), 1);
  EXPECT_EQ(lines[0], "x");
  EXPECT_EQ(lines[1], "old1");
  EXPECT_EQ(t.GetList("[L]", "[E]", lines, 0), 0);
}

// Paths of the form D:\name map to the drive_d folder under the test environment's root.
class ConfigFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return "D:\\" + name; }
  TestEnv m_env;
};

// The 15-byte file holds a NUL at index 8, so only "[A]\r\nv\r\n" (8 bytes) is kept and [B] is
// lost; a missing file returns 1 and clears earlier text, and an empty file loads with 0 but
// yields no lines.
TEST_F(ConfigFileTest, LoadCutsAtTheFirstNulAndMissingFilesReadEmpty) {
  m_env.WriteFile("drive_d/main.htm", std::string("[A]\r\nv\r\n\0[B]\r\nw", 15));
  CConfigTemplate t;
  ASSERT_EQ(t.Load(Path("main.htm")), 0);
  EXPECT_EQ(t.GetValue("[A]"), "v");
  EXPECT_EQ(t.GetValue("[B]"), "");
  EXPECT_EQ(t.m_reader.m_length, 8);

  CConfigTemplate missing;
  missing.m_reader.SetText("[A]\r\nstale");
  EXPECT_EQ(missing.Load(Path("none.htm")), 1);
  EXPECT_EQ(missing.m_reader.m_text, "");
  EXPECT_EQ(missing.GetValue("[A]"), "");

  m_env.WriteFile("drive_d/empty.ini", "");
  CConfigTemplate empty;
  ASSERT_EQ(empty.Load(Path("empty.ini")), 0);
  std::string line;
  EXPECT_EQ(empty.m_reader.ReadLine(line), 1);
  EXPECT_EQ(empty.GetValue("[A]"), "");
  std::string lines[1];
  EXPECT_EQ(empty.GetList("[A]", "[B]", lines, 1), 0);
}

// The file is as long as the text, and byte i is the text byte XOR key byte i mod 21, the key's
// length, so index 21 wraps back to the key's first byte; LoadFile applies the same XOR to restore
// the text.
TEST_F(ConfigFileTest, XorRoundTripAndNulAfterUnscrambling) {
  const std::string key = "eCnWJHOY6UF2EkNqdM5Qd";
  CTextLineReader w;
  w.SetText(GBK("[x2v_begin]\r\n书名*作者*\r\n[x2v_end]\r\n") + std::string(50, 'z'));
  ASSERT_EQ(w.SaveFile(Path("xs1.dat"), key), 0);
  std::string raw = m_env.ReadFile("drive_d/xs1.dat");
  ASSERT_EQ(raw.size(), w.m_text.size());
  EXPECT_EQ(raw[0], static_cast<char>('[' ^ key[0]));
  EXPECT_EQ(raw[21], static_cast<char>(w.m_text[21] ^ key[0]));  // the key repeats

  CTextLineReader r;
  ASSERT_EQ(r.LoadFile(Path("xs1.dat"), key), 0);
  EXPECT_EQ(r.m_text, w.m_text);
  CConfigTemplate plain;
  ASSERT_EQ(plain.Load(Path("xs1.dat")), 0);  // Load never unscrambles
  EXPECT_NE(plain.m_reader.m_text.substr(0, 5), "[x2v_");

  // A file byte equal to its key byte unscrambles to NUL and ends the text there.
  std::string scrambled = {static_cast<char>('a' ^ 'k'), static_cast<char>('k'), static_cast<char>('b' ^ 'k')};
  m_env.WriteFile("drive_d/nul.dat", scrambled);
  // The bytes unscramble to 'a', NUL and 'b', so only "a" survives.
  ASSERT_EQ(r.LoadFile(Path("nul.dat"), "k"), 0);
  EXPECT_EQ(r.m_text, "a");
  EXPECT_EQ(r.m_length, 1);
}

// A path whose folders do not exist makes SaveFile return 1, and none of those folders is created.
TEST_F(ConfigFileTest, SaveFileThatCannotBeCreatedWritesNothing) {
  CTextLineReader w;
  w.SetText("x");
  EXPECT_EQ(w.SaveFile(Path("no\\such\\folder\\f.ini"), ""), 1);
  EXPECT_FALSE(std::filesystem::exists(m_env.Root() + "/drive_d/no"));
}

// Split counts only fields closed by a separator, so text after the last separator is dropped;
// trim 1 trims each field, the return value equals m_count, and Clear releases m_items.
TEST(StringSplitter, FieldsAreClosedBySeparators) {
  struct {
    std::string text;
    int trim;
    V fields;
  } cases[] = {
      {"a*b*", 0, {"a", "b"}},  {"a*b*c", 0, {"a", "b"}}, {"abc", 0, {}},
      {"", 0, {}},              {"*a*", 0, {"", "a"}},    {"*", 0, {""}},
      {" a *b*", 1, {"a", "b"}}, {" a *b*", 0, {" a ", "b"}}, {"a**", 0, {"a", ""}},
  };
  CStringSplitter s;
  for (const auto& c : cases) {
    int n = s.Split(c.text, '*', c.trim);
    EXPECT_EQ(n, s.m_count);
    EXPECT_EQ(V(s.m_items, s.m_items + s.m_count), c.fields) << "text '" << c.text << "'";
  }
  s.Clear();
  EXPECT_EQ(s.m_count, 0);
  EXPECT_EQ(s.m_items, nullptr);
}

// Split keeps empty fields and a trailing field without a separator, but adds no empty field after
// a final separator.
TEST(FieldSplitter, SplitKeepsEmptyFieldsAndTheRest) {
  struct {
    std::string text;
    V fields;
  } cases[] = {
      {"a*b*", {"a", "b"}}, {"a*b*c", {"a", "b", "c"}}, {"a**b", {"a", "", "b"}},
      {"*a", {"", "a"}},    {"", {}},                    {"#x#", {"", "x"}},
  };
  CFieldSplitter f;
  for (const auto& c : cases) {
    // Cases containing '#' split on it, so the separator comes from the argument.
    char sep = c.text.find('#') != std::string::npos ? '#' : '*';
    f.Split(c.text, sep);
    EXPECT_EQ(V(f.m_fields, f.m_fields + f.m_count), c.fields) << "text '" << c.text << "'";
  }
  std::string many;
  for (int i = 0; i < 150; ++i) many += std::to_string(i) + "*";
  // Of the 150 fields only the first 100 are kept, "0" through "99".
  EXPECT_EQ(f.Split(many, '*'), 100);
  EXPECT_EQ(f.m_fields[99], "99");
  f.Split("a*", '*');
  // The earlier split left "1" in slot 1; Split must empty it, because "a*" yields only one field.
  EXPECT_EQ(f.m_fields[1], "");  // the previous split's fields are cleared
}

// SplitSkipEmpty drops empty fields before or between separators but keeps one empty field at the
// end: empty text gives one empty field, and "a*b*" gives three fields.
TEST(FieldSplitter, SplitSkipEmpty) {
  struct {
    std::string text;
    V fields;
  } cases[] = {
      {"", {""}}, {"a*", {"a", ""}}, {"a**b", {"a", "b"}}, {"**a*b", {"a", "b"}}, {"a*b*", {"a", "b", ""}},
  };
  CFieldSplitter f;
  for (const auto& c : cases) {
    f.SplitSkipEmpty(c.text, '*');
    EXPECT_EQ(V(f.m_fields, f.m_fields + f.m_count), c.fields) << "text '" << c.text << "'";
  }
}
