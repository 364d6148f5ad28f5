#include "reader/bookmarks/BookmarkDeleteList.h"
#include "reader/bookmarks/BookmarkFile.h"
#include "reader/bookmarks/BookmarkMenuModel.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class BookmarkFileTest : public ::testing::Test {
 protected:
  static constexpr const char* kProgram = "D:\\prog\\";
  // Most tests expect the bookmark folder to exist; the fresh-installation test removes it first.
  void SetUp() override { std::filesystem::create_directories(m_env.Drive('D') + "/prog/book/lable"); }
  // name: the file name as it lies on disk (UTF-8).
  std::string Read(const std::string& name) const { return m_env.ReadFile("drive_d/prog/book/lable/" + name); }
  void Write(const std::string& name, const std::string& bytes) const {
    m_env.WriteFile("drive_d/prog/book/lable/" + name, bytes);
  }
  TestEnv m_env;
};

TEST_F(BookmarkFileTest, AddingAppendsTheLineToTheTitlesFile) {
  const CBookmarkFile file("C:\\a/b", kProgram);
  // MangleTitle turns '\', '/' and ':' into '_', so C:\a/b becomes C__a_b.
  EXPECT_EQ(file.Path(), "D:\\prog\\book\\lable\\C__a_b.txt");
  const std::string position = CBookmarkFile::PositionText(420);
  // MakeLine removes every "::" from the description, so ch::1 is stored as ch1 and :::: as an
  // empty description.
  EXPECT_EQ(file.Append(CBookmarkFile::MakeLine("ch::1", position)), 0);
  EXPECT_EQ(file.Append(CBookmarkFile::MakeLine("::::", position)), 0);  // passes the length test, stored empty
  // A negative position is written as 0.
  EXPECT_EQ(file.Append(CBookmarkFile::MakeLine(GBK("第三章:开头"), CBookmarkFile::PositionText(-5))), 0);
  EXPECT_EQ(Read("C__a_b.txt"), "ch1::420\r\n::420\r\n" + GBK("第三章:开头") + "::0\r\n");

  std::vector<CBookmarkLine> lines;
  EXPECT_EQ(file.Load(lines), 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].m_description, "ch1");
  EXPECT_EQ(lines[0].m_nOffset, 420);
  EXPECT_EQ(lines[1].m_description, "");
  EXPECT_EQ(lines[2].m_description, GBK("第三章:开头"));
  EXPECT_EQ(lines[2].m_nOffset, 0);
}

TEST_F(BookmarkFileTest, TitlesAreMangledOnlyWhereACharacterStandsAlone) {
  const struct {
    std::string title, mangled;
  } cases[] = {
      {"C:\\a/b", "C__a_b"},
      {GBK("誠:誠"), GBK("誠_誠")},  // 誠 ends in the byte of '\': it stays
      {"a*b?", "a*b?"},
      // Only a real double-byte character takes the byte behind it along.
      {"\x81/abc", "\x81_abc"},
      {"\x80\\a", "\x80_a"},
      {"\xFF:a", "\xFF_a"},
      {"a\x81", "a\x81"},
      {"", ""},
  };
  // \x80 and \xFF don't start a pair, so the '\' or ':' after them is replaced; a lead byte at the
  // very end stays as it is.
  for (const auto& c : cases) EXPECT_EQ(CBookmarkFile::MangleTitle(c.title), c.mangled) << c.title;

  const CBookmarkFile file(GBK("誠/书"), kProgram);
  // The title is GBK, and the file is created under its UTF-8 name.
  EXPECT_EQ(file.Append("x::1"), 0);
  EXPECT_EQ(Read("\xE8\xAA\xA0_\xE4\xB9\xA6.txt"), "x::1\r\n");  // 誠_书.txt
}

TEST_F(BookmarkFileTest, NoFolderMeansNoBookmarksUntilTheFirstIsAdded) {
  std::filesystem::remove_all(m_env.Drive('D') + "/prog/book");
  const CBookmarkFile file("book", kProgram);
  std::vector<CBookmarkLine> lines{CBookmarkLine()};
  // Without the folder, Load returns 1 and empties the vector, which held one line beforehand.
  EXPECT_EQ(file.Load(lines), 1);
  EXPECT_TRUE(lines.empty());

  CBookmarkDeleteList list(file);
  list.Fill();
  EXPECT_EQ(list.Count(), 0);
  // Deleting from the empty list fails with 1 and creates no folder.
  EXPECT_EQ(list.Delete(0), 1);
  EXPECT_FALSE(std::filesystem::exists(m_env.Drive('D') + "/prog/book"));

  // A fresh installation has no book\lable\: the first bookmark makes it.
  EXPECT_EQ(file.Append("kept::1"), 0);
  EXPECT_EQ(Read("book.txt"), "kept::1\r\n");
  ASSERT_EQ(file.Load(lines), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].m_nOffset, 1);
}

TEST_F(BookmarkFileTest, LinesAreReadTrimmedWithoutCommentsAndMenuStopsAt200) {
  Write("t.txt",
        "  first::10  \r\n"
        "\r\n\n"
        "// note::99\r\n"
        "x12\r\n"
        "a::b::7\r\n"
        "ends in colon:::42\r\n"
        "neg::-3\r\n"
        "junk::abc\r\n");
  const CBookmarkFile file("t", kProgram);
  std::vector<CBookmarkLine> lines;
  // Load trims each line and skips blank lines, whether they end in CRLF or a bare LF, as well as
  // those starting with //. It splits at the last "::", so a::b::7 keeps a::b as the description.
  // A position that isn't a number stays as text with offset 0, and -3 is kept.
  ASSERT_EQ(file.Load(lines), 0);
  const struct {
    const char* description;
    const char* position;
    int offset;
  } expected[] = {{"first", "10", 10}, {"", "12", 12}, {"a::b", "7", 7}, {"ends in colon:", "42", 42}, {"neg", "-3", -3}, {"junk", "abc", 0}};
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].m_description, expected[i].description) << i;
    EXPECT_EQ(lines[i].m_position, expected[i].position) << i;
    EXPECT_EQ(lines[i].m_nOffset, expected[i].offset) << i;
  }
  EXPECT_EQ(lines[0].m_line, "first::10");
  EXPECT_EQ(CBookmarkFile::ListText(lines[0]), GBK("书签名: first  位置:10"));

  std::string many;
  for (int i = 0; i < 250; ++i) many += "m" + std::to_string(i) + "::" + std::to_string(i * 10) + "\r\n";
  Write("many.txt", many);
  // Given kMaxMenuItems, Load stops after 200 of the 250 lines.
  ASSERT_EQ(CBookmarkFile("many", kProgram).Load(lines, CBookmarkFile::kMaxMenuItems), 0);
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines[199].m_description, "m199");
  EXPECT_EQ(lines[199].m_nOffset, 1990);

  // The menu: a separator and 200 items with the ids 1325 to 1524.
  CBookmarkMenuModel menu;
  EXPECT_EQ(menu.Build(CBookmarkFile("many", kProgram)), 200);
  EXPECT_TRUE(menu.HasSeparator());
  EXPECT_EQ(menu.ItemText(199), "m199");
  // Command ids are 1325 plus the line index; ids outside 1325 to 1524 return false and leave
  // offset as it was.
  EXPECT_EQ(CBookmarkMenuModel::CommandId(0), 1325);
  EXPECT_EQ(CBookmarkMenuModel::CommandId(199), 1524);
  int offset = -1;
  EXPECT_TRUE(menu.OffsetForCommand(1524, offset));
  EXPECT_EQ(offset, 1990);
  EXPECT_TRUE(menu.OffsetForCommand(1325, offset));
  EXPECT_EQ(offset, 0);
  offset = -1;
  EXPECT_FALSE(menu.OffsetForCommand(1525, offset));
  EXPECT_FALSE(menu.OffsetForCommand(1324, offset));
  EXPECT_EQ(offset, -1);

  // Rebuilt from a missing file: only the fixed items, and old ids lead nowhere.
  EXPECT_EQ(menu.Build(CBookmarkFile("missing", kProgram)), 0);
  EXPECT_FALSE(menu.HasSeparator());
  EXPECT_FALSE(menu.OffsetForCommand(1325, offset));
}

TEST_F(BookmarkFileTest, DeletingRewritesTheRemainingLinesWithoutComments) {
  const std::string original = "  one::1\r\n\r\n// kept only until a rewrite\r\ntwo::2\r\n" + GBK("三::3") + "\r\n";
  Write("d.txt", original);
  const CBookmarkFile file("d", kProgram);

  CBookmarkDeleteList list(file);
  // Fill drops the blank and comment lines, so the texts are the three bookmarks in file order.
  list.Fill();
  EXPECT_EQ(list.Texts(), (std::vector<std::string>{GBK("书签名: one  位置:1"), GBK("书签名: two  位置:2"),
                                                    GBK("书签名: 三  位置:3")}));
  EXPECT_EQ(list.Delete(-1), 1);  // no selection
  // Index 3 is past the last of three lines; like -1 it fails with 1 and counts no deletion.
  EXPECT_EQ(list.Delete(3), 1);
  EXPECT_EQ(list.Deleted(), 0);
  EXPECT_EQ(list.Delete(1), 0);
  EXPECT_EQ(list.Deleted(), 1);
  EXPECT_EQ(list.Count(), 2);
  // WriteFile writes only the remaining lines, trimmed and ending in CRLF, so the comment line is
  // gone for good.
  EXPECT_EQ(list.WriteFile(), 0);
  EXPECT_EQ(Read("d.txt"), "one::1\r\n" + GBK("三::3") + "\r\n");

  list.Delete(0);
  list.Delete(0);
  // Once every line is deleted, nothing is left to read back.
  EXPECT_EQ(list.WriteFile(), 0);
  EXPECT_EQ(Read("d.txt"), "");
  EXPECT_EQ(CBookmarkFile::NoSelectionMessage(), GBK("请先选择书签"));
}

TEST(BookmarkText, DescriptionsAndPositions) {
  const struct {
    std::string text;
    bool valid;
  } lengths[] = {{"ab", false},          {"abc", true},           {std::string(255, 'x'), true},
                 {std::string(256, 'x'), false}, {GBK("书"), false}, {GBK("书签"), true},
                 {"::::", true}};
  // Length is counted in GBK bytes and must be 3 to 255: 书 is two bytes and fails, 书签 is four and
  // passes. :::: passes here even though MakeLine stores it empty.
  for (const auto& l : lengths) EXPECT_EQ(CBookmarkFile::IsDescriptionLengthValid(l.text), l.valid) << l.text;
  EXPECT_EQ(CBookmarkFile::LengthMessage(), GBK("说明长度请设置在3-255字符之间"));

  const struct {
    const char* description;
    const char* line;
  } lines[] = {{"ch::1", "ch1::7"}, {"::::", "::7"}, {":::", ":::7"}, {"a:b", "a:b::7"}, {"x::::y", "xy::7"}};
  for (const auto& l : lines) EXPECT_EQ(CBookmarkFile::MakeLine(l.description, "7"), l.line) << l.description;

  struct tm t = {};
  t.tm_year = 2015 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  // A tm_isdst of -1 lets mktime decide on daylight saving, so the local time reads back as given.
  t.tm_isdst = -1;
  // DefaultDescription formats the local time as year-month-day hours:minutes:seconds, with zero
  // padding.
  EXPECT_EQ(CBookmarkFile::DefaultDescription(mktime(&t)), "2015-01-02 03:04:05");
  EXPECT_EQ(CBookmarkFile::PositionText(-5), "0");
  EXPECT_EQ(CBookmarkFile::PositionText(123456), "123456");
}

}  // namespace
