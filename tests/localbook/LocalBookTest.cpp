// The book name forms, the position key and the checks on what a book file may be.
#include "shell/page/LocalBook.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

TEST(LocalBookTest, PlainNameIsATextInTheBookFolderOfTheProgram) {
  CLocalBook book;
  ASSERT_TRUE(book.Resolve(GBK("斗破苍穹")));
  EXPECT_EQ(book.Path(), GetAppFolder() + GBK("book\\斗破苍穹.txt"));
  EXPECT_EQ(book.Name(), GBK("斗破苍穹"));
  EXPECT_EQ(book.Key(), "OPEN_" + book.Path());
  EXPECT_FALSE(CLocalBook().Resolve(""));
}

TEST(LocalBookTest, PathNameIsTheFilePartWithoutItsExtension) {
  struct Case {
    const char* argument;
    const char* name;
  } cases[] = {
      {"//FilePath//D:\\a.b\\readme", "readme"},        // a dot in a folder plays no part
      {"//FilePath//D:\\books\\a.b.txt", "a.b"},         // the last dot of the file part
      {"//FilePath//D:\\books\\plain", "plain"},
      {"//FilePath//D:/x.y/z.txt", "z"},
      {"//FilePath//C:\\data\\tmp\\[阅读]网页.html", "[阅读]网页"},
  };
  for (const Case& c : cases) {
    CLocalBook book;
    ASSERT_TRUE(book.Resolve(platform::Utf8ToGbk(c.argument)));
    EXPECT_EQ(book.Path(), platform::Utf8ToGbk(c.argument).substr(12)) << c.argument;
    EXPECT_EQ(platform::GbkToUtf8(book.Name()), c.name) << c.argument;
  }
}

TEST(LocalBookTest, TrailBytesAreNeverTakenForASeparatorOrADot) {
  // 0x5C ('\\') as the trail byte of a double-byte character must not cut the name.
  CLocalBook book;
  ASSERT_TRUE(book.Resolve(std::string("//FilePath//D:\\x\\\xd5\x5c\xb1\xbe.txt")));
  EXPECT_EQ(book.Name(), "\xd5\x5c\xb1\xbe");
}

class LocalBookLoadTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    m_env.WriteFile("drive_d/" + name, bytes);
    return "D:\\" + name;
  }
  CLocalBook::LoadResult Load(const std::string& path, int64_t max = CLocalBook::kMaxBytes) {
    CLocalBook book;
    book.Resolve(CLocalBook::kPathPrefix + path);
    CLocalBook::LoadResult result = book.Load(max);
    m_text = book.Text();
    return result;
  }
  TestEnv m_env;
  std::string m_text;
};

TEST_F(LocalBookLoadTest, ATextIsReadWholeUpToItsFirstNul) {
  EXPECT_EQ(Load(Write("a.txt", "line 1\r\nline 2\r\n")), CLocalBook::kLoaded);
  EXPECT_EQ(m_text, "line 1\r\nline 2\r\n");
  // NUL padding at the end of a text is no sign of a binary file.
  EXPECT_EQ(Load(Write("pad.txt", std::string("text\r\n") + std::string(100, '\0'))), CLocalBook::kLoaded);
  EXPECT_EQ(m_text, "text\r\n");
  // Past the probed start a NUL ends the text as it always did.
  EXPECT_EQ(Load(Write("late.txt", std::string(9000, 'a') + std::string("\0tail", 5))), CLocalBook::kLoaded);
  EXPECT_EQ(m_text.size(), 9000u);
}

TEST_F(LocalBookLoadTest, WhatIsNoReadableTextIsRefused) {
  std::filesystem::create_directories(m_env.Drive('D') + "/folder.txt");
  ASSERT_EQ(symlink("/dev/zero", (m_env.Drive('D') + "/zero.txt").c_str()), 0);
  ASSERT_EQ(mkfifo((m_env.Drive('D') + "/pipe.txt").c_str(), 0600), 0);
  struct Case {
    std::string path;
    CLocalBook::LoadResult result;
  } cases[] = {
      {"D:\\missing.txt", CLocalBook::kCannotOpen},
      {Write("zero-bytes.txt", ""), CLocalBook::kEmpty},
      {Write("nul-only.txt", std::string(10, '\0')), CLocalBook::kEmpty},
      {Write("picture.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20)), CLocalBook::kBinary},
      {Write("utf16.txt", std::string("a\0b\0c\0", 6)), CLocalBook::kBinary},
      {"D:\\folder.txt", CLocalBook::kNotRegular},
      {"D:\\zero.txt", CLocalBook::kNotRegular},   // a device behind a name
      {"Z:\\dev\\zero", CLocalBook::kNotRegular},  // a device by its own drive path
      {"D:\\pipe.txt", CLocalBook::kNotRegular},   // opened without waiting for a writer
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.path), c.result) << c.path;
    EXPECT_TRUE(m_text.empty()) << c.path;
  }
}

TEST_F(LocalBookLoadTest, ABookAboveTheSizeLimitIsNotRead) {
  const std::string path = Write("size.txt", std::string(100, 'x'));
  EXPECT_EQ(Load(path, 100), CLocalBook::kLoaded);
  EXPECT_EQ(Load(path, 99), CLocalBook::kTooLarge);
  // A sparse file one byte above 2 GiB - 1 takes no room on the disk.
  const std::string big = m_env.Drive('D') + "/big.txt";
  int fd = open(big.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, CLocalBook::kMaxBytes + 1), 0);
  close(fd);
  EXPECT_EQ(Load("D:\\big.txt"), CLocalBook::kTooLarge);
}

}  // namespace
