// The launcher's line reader and the reading of the update page's file list.
#include "launcher/TextFileLoader.h"
#include "launcher/UpdateFileList.h"
#include "platform/Fs.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes page text into the test folder and reads it back through CTextFileLoader under its drive
// path.
class LauncherListTest : public ::testing::Test {
 protected:
  // Writes the text to a file of the test folder; answers its drive path.
  std::string File(const std::string& text) {
    env.WriteFile("page.htm", text);
    return platform::fs::FromPosix(env.Root() + "/page.htm");
  }
  // Collects lines until ReadLine answers nonzero, into a buffer sized by kLineBufferSize.
  std::vector<std::string> Lines(const std::string& text) {
    CTextFileLoader loader;
    EXPECT_EQ(loader.Load(File(text)), 0);
    std::vector<std::string> lines;
    char line[CTextFileLoader::kLineBufferSize];
    while (loader.ReadLine(line) == 0) lines.push_back(line);
    return lines;
  }
  TestEnv env;
};

TEST_F(LauncherListTest, LoadAnswersOneForAMissingFileAndEndsAtOnceOnAnEmptyOne) {
  CTextFileLoader loader;
  EXPECT_EQ(loader.Load(platform::fs::FromPosix(env.Root() + "/none.htm")), 1);
  char line[CTextFileLoader::kLineBufferSize];
  // A failed Load leaves nothing to read, so ReadLine answers 1 at once.
  EXPECT_EQ(loader.ReadLine(line), 1);
  EXPECT_EQ(loader.Load(File("")), 0);
  // An empty file also ends at once and leaves an empty string in the buffer.
  EXPECT_EQ(loader.ReadLine(line), 1);
  EXPECT_STREQ(line, "");
}

TEST_F(LauncherListTest, LinesEndAtRunsOfLineBreaksAndKeepTheirBlanks) {
  // A run of CR and LF bytes in any order ends one line, so empty lines vanish. Blanks inside a
  // line are kept, and the last line needs no break.
  EXPECT_EQ(Lines("a\r\n\r\n  b \n\rc\rd"), (std::vector<std::string>{"a", "  b ", "c", "d"}));
  // Reading stops at the zero byte: only "x" and "y" come back, although "z" and "w" follow it.
  EXPECT_EQ(Lines(std::string("x\r\ny\0z\r\nw", 10)), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Lines("\t\r\n"), (std::vector<std::string>{"\t"}));
}

TEST_F(LauncherListTest, AnOverlongLineIsCutAndItsRestNeverBecomesALine) {
  // 255 bytes fill the buffer; the 4 extra bytes "TAIL" are thrown away rather than read as a line
  // of their own.
  std::string longLine = std::string(255, 'a') + "TAIL";
  CTextFileLoader loader;
  ASSERT_EQ(loader.Load(File("first\r\n" + longLine + "\r\nnext")), 0);
  char line[CTextFileLoader::kLineBufferSize];
  ASSERT_EQ(loader.ReadLine(line), 0);
  EXPECT_FALSE(loader.LastLineCut());
  ASSERT_EQ(loader.ReadLine(line), 0);
  EXPECT_EQ(std::string(line), std::string(255, 'a'));
  // LastLineCut describes only the most recent line, so it goes back to false for "next".
  EXPECT_TRUE(loader.LastLineCut());
  ASSERT_EQ(loader.ReadLine(line), 0);
  EXPECT_STREQ(line, "next");
  EXPECT_FALSE(loader.LastLineCut());
  // Exactly 255 bytes fit whole.
  EXPECT_EQ(Lines(std::string(255, 'b')), (std::vector<std::string>{std::string(255, 'b')}));
}

TEST_F(LauncherListTest, PrefixSearchIgnoresCaseAndDataLinesSkipOnlyLeadingSlashes) {
  CTextFileLoader loader;
  // The first line has the marker but not at its start, so the search lands on the second line,
  // matched regardless of case.
  ASSERT_EQ(loader.Load(File("x [FILE_LIST_BEGIN]\r\n[File_List_Begin] v2\r\n//c\r\n //d\r\n/e\r\n")), 0);
  char line[CTextFileLoader::kLineBufferSize];
  ASSERT_EQ(loader.FindLineWithPrefix("[FILE_LIST_BEGIN]", line), 0);
  EXPECT_STREQ(line, "[File_List_Begin] v2");
  // A line starting with "//" is skipped. " //d", whose first byte is a blank, and "/e", with a
  // single slash, still count as data.
  ASSERT_EQ(loader.NextDataLine(line), 0);
  EXPECT_STREQ(line, " //d");
  ASSERT_EQ(loader.NextDataLine(line), 0);
  EXPECT_STREQ(line, "/e");
  // At the end of the file both NextDataLine and FindLineWithPrefix answer 1.
  EXPECT_EQ(loader.NextDataLine(line), 1);
  EXPECT_EQ(loader.FindLineWithPrefix("[FILE_LIST_BEGIN]", line), 1);
}

TEST(LauncherListParse, EntryLines) {
  const std::string d32 = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string line;
    int result;
    std::string digest, path, url;
  };
  // Fields are split on runs of blanks and tabs, and fields past the third are ignored. The digest
  // may hold up to 51 bytes and the path and URL up to 255; one byte more fails. A line with fewer
  // than three fields also fails.
  const Case cases[] = {
      {d32 + " data\\a.txt http://h/a", 0, d32, "data\\a.txt", "http://h/a"},
      {"\t " + d32 + "\t\tdata\\a.txt \t http://h/a  ", 0, d32, "data\\a.txt", "http://h/a"},
      {d32 + " a b c d", 0, d32, "a", "b"},
      {d32 + " data\\a.txt", 1, "", "", ""},
      {"", 1, "", "", ""},
      {"   ", 1, "", "", ""},
      {std::string(51, 'f') + " p u", 0, std::string(51, 'f'), "p", "u"},
      {std::string(52, 'f') + " p u", 1, "", "", ""},
      {"d " + std::string(255, 'p') + " u", 0, "d", std::string(255, 'p'), "u"},
      {"d " + std::string(256, 'p') + " u", 1, "", "", ""},
      {"d p " + std::string(255, 'u'), 0, "d", "p", std::string(255, 'u')},
      {"d p " + std::string(256, 'u'), 1, "", "", ""},
  };
  for (const Case& c : cases) {
    // Starting from "old" values shows that a failing parse answers 1 and empties all three fields
    // instead of leaving them as they were.
    UpdateListEntry entry{"old", "old", "old"};
    EXPECT_EQ(CUpdateFileList::ParseLine(c.line.c_str(), entry), c.result) << c.line;
    EXPECT_EQ(entry.digest, c.digest) << c.line;
    EXPECT_EQ(entry.path, c.path) << c.line;
    EXPECT_EQ(entry.url, c.url) << c.line;
  }
}

TEST(LauncherListParse, OnlyPathsInsideTheProgramFolderAreSafe) {
  // Either slash separates components, and dots inside a name or a lone "." component pass.
  for (const char* path : {"kadromain.exe", "data\\kadro.exe", "data/sub/x.txt", "a..b\\c", "...\\x", ".\\x"})
    EXPECT_TRUE(CUpdateFileList::IsSafeRelativePath(path)) << path;
  // An empty path, any ".." component, a leading slash or backslash, and any colon (drive or
  // otherwise) make the path unsafe.
  for (const char* path : {"", "..", "..\\x", "data\\..\\..\\x", "data/../x", "data\\..", "\\x", "/etc/x",
                           "C:\\x", "c:x", "data\\x:y"})
    EXPECT_FALSE(CUpdateFileList::IsSafeRelativePath(path)) << path;
}

TEST_F(LauncherListTest, ListRunsFromItsBeginLineToTheExactEndLine) {
  CUpdateFileList list;
  // The begin marker matches regardless of case and may carry more text, but only the exact
  // "[FILE_LIST_END]" ends the list. The lower-case end line and the one with a trailing blank are
  // single fields, so they make no entry. The "//" comment, the two-field line and the line with a
  // 300-byte path make none either.
  ASSERT_EQ(list.Read(File("d before u0\r\n"
                           "[file_list_begin] version 2\r\n"
                           "d a u1\r\n"
                           "//d comment u2\r\n"
                           " //d blank u3\r\n"
                           "two fields\r\n"
                           "d " + std::string(300, 'x') + " u4\r\n"
                           "[file_list_end]\r\n"
                           "[FILE_LIST_END] \r\n"
                           "d b u5\r\n"
                           "[FILE_LIST_END]\r\n"
                           "d after u6\r\n")),
            0);
  std::vector<std::string> urls;
  for (const auto& e : list.m_entries) urls.push_back(e.path + " " + e.url);
  EXPECT_EQ(urls, (std::vector<std::string>{"a u1", "blank u3", "b u5"}));

  // Without an end line the list runs to the end of the file, including a last line with no break.
  ASSERT_EQ(list.Read(File("[FILE_LIST_BEGIN]\r\nd a u1\r\nd b u2")), 0);
  EXPECT_EQ(list.m_entries.size(), 2u);
  // A file without the begin line, or a missing file, answers 1.
  EXPECT_EQ(list.Read(File("[FILE_LIST_BEGI]\r\nd a u1\r\n")), 1);
  EXPECT_EQ(list.Read(platform::fs::FromPosix(env.Root() + "/none.htm")), 1);
}

}  // namespace
