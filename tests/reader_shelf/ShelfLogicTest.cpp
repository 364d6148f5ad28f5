#include "foundation/config/ConfigTemplate.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "reader/shelf/AddBookJob.h"
#include "reader/shelf/BookFiles.h"
#include "reader/shelf/BookFormatter.h"
#include "reader/shelf/SearchSites.h"
#include "reader/shelf/ShelfListing.h"
#include "reader/shelf/ShelfPageFile.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const std::string kApp = "C:\\prog\\";

struct RecordingView : IAddBookView {
  std::vector<std::string> captions, messages, questions;
  bool answer = false;
  void SetCaption(const std::string& c) override { captions.push_back(c); }
  void ShowMessage(const std::string& t) override { messages.push_back(t); }
  bool AskYesNo(const std::string& t) override {
    questions.push_back(t);
    return answer;
  }
};

std::string Read(const std::string& path) {
  std::string bytes;
  platform::fs::ReadFile(path, bytes);
  return bytes;
}

}  // namespace

TEST(BookFormatter, FullWidthBlankOnlyAtCharacterStarts) {
  // "啊" is B0 A1 and "。" A1 A3: the bytes A1 A1 across the two are no blank.
  EXPECT_EQ(CBookFormatter::RemoveFullWidthBlanks(GBK("啊。")), GBK("啊。"));
  EXPECT_EQ(CBookFormatter::RemoveFullWidthBlanks(GBK("　第一章　开始　")), GBK("第一章开始"));
  // A lead byte at the end with no trail byte is kept as is.
  EXPECT_EQ(CBookFormatter::RemoveFullWidthBlanks("a\xA1"), "a\xA1");
}

TEST(BookFormatter, DropsBlankLinesAndIndentsTheRest) {
  // Both \r\n and a bare \n end lines, giving six; the three blank or blank-only lines are dropped
  // and the rest trimmed and indented by four spaces. Progress is reported once per line, the last
  // being (6,6), and 3 of 6 gives 50%.
  const std::string text = GBK("  第一章 \r\n\r\n　　正文。\r\n   \r\n　　\nend");
  std::vector<std::pair<int, int>> progress;
  const std::string out = CBookFormatter::Format(text, [&](int line, int count) { progress.push_back({line, count}); });
  EXPECT_EQ(out, GBK("    第一章\r\n    正文。\r\n    end\r\n"));
  ASSERT_EQ(progress.size(), 6u);
  EXPECT_EQ(progress.back(), std::make_pair(6, 6));
  EXPECT_EQ(CBookFormatter::ProgressCaption(3, 6), GBK("加入书籍 格式化(3/6) 50%"));
}

TEST(BookFiles, TypedNamesStayInsideTheBookFolder) {
  // abc is refused while abcd passes; ., .., and any name with \, / or a drive colon are refused,
  // while .... and an eight-byte GBK title pass.
  struct Case {
    std::string name;
    bool valid;
  } cases[] = {{"abc", false},        {"abcd", true},          {".", false},      {"..", false},
               {"....", true},        {"ab\\cd", false},       {"ab/cd", false},  {"C:abc", false},
               {GBK("三国演义"), true}, {"\x95\x5C\x95\x5C", true}};  // trail bytes 0x5C are no '\'
  for (const Case& c : cases) EXPECT_EQ(CBookFiles::IsValidName(c.name), c.valid) << c.name;
}

class ShelfFilesTest : public ::testing::Test {
 protected:
  TestEnv env;
  std::string C(const std::string& rel) const { return env.Drive('C') + "/" + rel; }
};

TEST_F(ShelfFilesTest, AddBookReformatsOrCopiesAndRefusesBadInput) {
  // The source splits into four lines, so the last caption reads 4/4 at 100%; the blank line is
  // dropped and the others indented.
  env.WriteFile("drive_c/src/a.txt", GBK("　　一\r\n\r\n二\r\n"));
  CAddBookJob job;
  job.m_appFolder = kApp;
  job.m_source = "C:\\src\\a.txt";
  job.m_name = GBK("我的小说");
  RecordingView view;
  ASSERT_EQ(job.Run(view), 1);
  EXPECT_EQ(Read(kApp + "book\\" + GBK("我的小说") + ".txt"), "    " + GBK("一") + "\r\n    " + GBK("二") + "\r\n");
  EXPECT_EQ(view.captions.front(), GBK("加入..."));
  EXPECT_EQ(view.captions.back(), GBK("加入书籍 格式化(4/4) 100%"));

  // The book exists: No keeps it, Yes replaces it by a plain copy.
  job.m_reformat = false;
  // Running onto the existing book asks once: No returns 0 and keeps it, Yes overwrites it with
  // the source bytes unchanged since reformatting is off.
  RecordingView no;
  EXPECT_EQ(job.Run(no), 0);
  EXPECT_EQ(no.questions, std::vector<std::string>{GBK("该书籍己经存在,是否覆盖?")});
  RecordingView yes;
  yes.answer = true;
  EXPECT_EQ(job.Run(yes), 1);
  EXPECT_EQ(Read(kApp + "book\\" + GBK("我的小说") + ".txt"), GBK("　　一\r\n\r\n二\r\n"));

  // Every bad input, with and without reformatting, returns 0 with exactly one message: empty
  // source, short name, names climbing out with either separator, or a missing source file.
  struct Bad {
    std::string source, name, message;
  } bad[] = {{"", "abcd", GBK("源书目录不正确")},
             {"C:\\src\\a.txt", "abc", GBK("书籍名字不正确")},
             {"C:\\src\\a.txt", "..\\..\\evil", GBK("书籍名字不正确")},
             {"C:\\src\\a.txt", "../evil", GBK("书籍名字不正确")},
             {"C:\\src\\missing.txt", "abcd", GBK("源书目录不正确或书籍名字非法")}};
  for (bool reformat : {true, false}) {
    for (const Bad& b : bad) {
      job.m_source = b.source;
      job.m_name = b.name;
      job.m_reformat = reformat;
      RecordingView v;
      EXPECT_EQ(job.Run(v), 0) << b.name;
      EXPECT_EQ(v.messages, std::vector<std::string>{b.message}) << b.name;
    }
  }
  EXPECT_FALSE(platform::fs::Exists("C:\\evil.txt"));
  EXPECT_FALSE(platform::fs::Exists("C:\\prog\\evil.txt"));
}

TEST_F(ShelfFilesTest, RenameDeleteAndImport) {
  env.WriteFile("drive_c/prog/book/abcd.txt", "x");
  env.WriteFile("drive_c/prog/book/efgh.txt", "y");
  CBookFiles books(kApp);
  // ListBooks gives names without the .txt extension.
  EXPECT_EQ(books.ListBooks(), (std::vector<std::string>{"abcd", "efgh"}));
  // Each failure has its own code: empty old name, bad new name, new name taken, or no such old
  // book.
  EXPECT_EQ(books.Rename("", "wxyz"), CBookFiles::kNoOldName);
  EXPECT_EQ(books.Rename("abcd", "ab"), CBookFiles::kBadNewName);
  EXPECT_EQ(books.Rename("abcd", "..\\wxyz"), CBookFiles::kBadNewName);
  EXPECT_EQ(books.Rename("abcd", "efgh"), CBookFiles::kNewNameTaken);
  EXPECT_EQ(books.Rename("none", "wxyz"), CBookFiles::kRenameFailed);
  EXPECT_EQ(CBookFiles::RenameMessage(CBookFiles::kRenameFailed), GBK("更改名字失败,源书不存在"));
  EXPECT_EQ(books.Rename("abcd", "wxyz"), CBookFiles::kRenamed);
  EXPECT_EQ(books.ListBooks(), (std::vector<std::string>{"efgh", "wxyz"}));
  EXPECT_TRUE(books.Delete("efgh"));
  EXPECT_EQ(books.ListBooks(), std::vector<std::string>{"wxyz"});
  ASSERT_TRUE(books.SaveImportedText("a\r\nb"));
  EXPECT_EQ(Read(kApp + "data\\tmp.txt"), "a\r\nb");
}

TEST(SearchSites, UrlTemplateFilledByReplacementNotAsFormat) {
  // The template's own escapes (%D0%A1, %n, %d) stay; each "%s" takes the encoded keyword.
  EXPECT_EQ(CSearchSites::FillUrl("http://s/?c=%D0%A1&n=%n%d&k=%s", GBK("明")), "http://s/?c=%D0%A1&n=%n%d&k=%C3%F7");
  const std::vector<SearchSite> sites = CSearchSites::Parse(
      {"A*http://a/?k=%s*" + GBK("输入书名") + "*" + GBK("明朝") + "*", GBK("本站#") + "*x*hint*rep*", "B!*http://b/*",
       "broken"});
  ASSERT_EQ(sites.size(), 3u);
  EXPECT_EQ(CSearchSites::InitialIndex(sites), 1);
  // A keyword equal to the hint after trimming is replaced by the site's replacement text, encoded
  // here as %C3%F7%B3%AF; the 本站# site returns the trimmed keyword for a service search, and a
  // template without %s comes back unchanged.
  auto r = CSearchSites::Resolve(sites[0], "  " + GBK("输入书名") + " ");
  EXPECT_EQ(r.m_action, CSearchSites::kOpenUrl);
  EXPECT_EQ(r.m_text, "http://a/?k=%C3%F7%B3%AF");
  r = CSearchSites::Resolve(sites[1], " abc ");
  EXPECT_EQ(r.m_action, CSearchSites::kServiceSearch);
  EXPECT_EQ(r.m_text, "abc");
  r = CSearchSites::Resolve(sites[2], "abc");
  EXPECT_EQ(r.m_text, "http://b/");
}

TEST_F(ShelfFilesTest, OtherFileTypesGetAPageWithTheEscapedPath) {
  // The key uses the file's extension in upper case; a dot in a folder name does not count.
  EXPECT_EQ(CShelfPageFile::TypeKey("D:\\a.b\\song.Mp3"), "[SHOW_FILE_TYPE_MP3]");
  EXPECT_EQ(CShelfPageFile::TypeKey("D:\\a.b\\noext"), "[SHOW_FILE_TYPE_]");
  // "URL" is replaced only where it starts a character (0x81 0x55 is one character).
  EXPECT_EQ(CShelfPageFile::BuildPage("\x81URL URL", "p"), "\x81URL p");
  env.WriteFile("drive_c/prog/data/main.htm", "[SHOW_FILE_TYPE_MP3]\r\n<embed src=\"URL\">\r\n");
  CConfigTemplate config;
  config.Load("C:\\prog\\data\\main.htm");
  // The page path comes from page number 7, and the path put into the template has ", >, <, & and
  // ' escaped as HTML entities.
  const std::string page = CShelfPageFile::Write(config, kApp, 7, "D:\\x\"><script>&'.mp3");
  EXPECT_EQ(page, "C:\\prog\\temp\\7.html");
  EXPECT_EQ(Read(page), "<embed src=\"D:\\x&quot;&gt;&lt;script&gt;&amp;&#39;.mp3\">");
}

TEST(ShelfListing, SizesTimesAndFolders) {
  // Below 1024 the size is in bytes; 1048575 gives 1023 KB, so the KB figure is rounded down, and
  // 5 GB plus 512 MB shows as 5632.00 MB.
  EXPECT_EQ(CShelfListing::FormatSize(0), "0 B");
  EXPECT_EQ(CShelfListing::FormatSize(1023), "1023 B");
  EXPECT_EQ(CShelfListing::FormatSize(1024), "1 KB");
  EXPECT_EQ(CShelfListing::FormatSize(1024 * 1024 - 1), "1023 KB");
  EXPECT_EQ(CShelfListing::FormatSize(5LL * 1024 * 1024 * 1024 + 512 * 1024 * 1024), "5632.00 MB");
  // Only the length is checked, so the assertion holds whatever local time zero renders as.
  EXPECT_EQ(CShelfListing::FormatTime(0).size(), 16u);
  EXPECT_EQ(CShelfListing::NormalizeFolder("D:/a/b"), "D:\\a\\b\\");
  const std::string longName(600, 'a');
  // A 600-byte name is cut to 490 bytes; in the two-byte version that cut would fall inside a
  // character, so the character goes and 489 remain.
  EXPECT_EQ(CShelfListing::NormalizeFolder("D:\\" + longName).size(), 490u);
  // A cut never splits a double-byte character.
  std::string wide = "D:\\ab";
  while (wide.size() < 600) wide += GBK("书");
  EXPECT_EQ(CShelfListing::NormalizeFolder(wide).size(), 489u);
  EXPECT_TRUE(CShelfListing::IsEditable("D:\\a.HTM"));
  EXPECT_FALSE(CShelfListing::IsEditable("D:\\a.mp3"));
}

TEST_F(ShelfFilesTest, FolderRowsAndShareFiles) {
  env.WriteFile("drive_d/books/sub/in.txt", "12345");
  env.WriteFile("drive_d/books/sub/deeper/no.txt", "x");
  env.WriteFile("drive_d/books/a.TXT", "ab");
  env.WriteFile("drive_d/books/b.mp3", "abc");
  env.WriteFile("drive_d/books/c.doc", "abcd");
  env.WriteFile("drive_d/books/README", "abcde");
  // Files are listed only for the given types plus .txt in any case, after the ., .. and sub rows;
  // c.doc and README are left out, as is the content of sub.
  const std::vector<ShelfRow> rows = CShelfListing::ListFolder("D:\\books\\", "mp3 wav");
  std::vector<std::string> names;
  for (const ShelfRow& r : rows) names.push_back(r.m_columns[0]);
  EXPECT_EQ(names, (std::vector<std::string>{GBK("[目录]."), GBK("[目录].."), GBK("[目录]sub"), GBK("[文件]a.TXT"),
                                             GBK("[文件]b.mp3")}));
  // Text rows get read and edit actions and a formatted size; the MP3 row has no edit action, and
  // folder rows offer to open the folder.
  EXPECT_EQ(rows[3].m_columns[1], GBK("阅读文件"));
  EXPECT_EQ(rows[3].m_columns[3], "2 B");
  EXPECT_EQ(rows[3].m_columns[4], GBK("编辑文件"));
  EXPECT_EQ(rows[4].m_columns[4], "");
  EXPECT_EQ(rows[3].Path(), "D:\\books\\a.TXT");
  EXPECT_EQ(rows[2].m_columns[1], GBK("打开目录"));

  // Empty and missing folders add nothing; a.TXT and sub\in.txt are collected with name and size,
  // but deeper\no.txt is not.
  const auto shares = CShelfListing::CollectShareFiles({"D:\\books", "", "D:\\missing\\"});
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].m_path, "D:\\books\\a.TXT");
  EXPECT_EQ(shares[1].m_name, "in.txt");
  EXPECT_EQ(shares[1].m_size, 5);
}
