/*
 * Checks the platform file layer that takes Windows-style, GBK-encoded paths and maps them onto
 * POSIX paths: drives D and C sit in per-test folders from TestEnv, other letters come from
 * KADRO_DRIVES, and Z is the filesystem root. The fixture's helpers give a POSIX path on drive D,
 * the permission bits of a file, and the number of entries in a folder. That count is how several
 * tests prove that no temporary file is left behind. The tests cover path conversion both ways,
 * file and folder queries, copies and atomic writes that keep the mode, tree removal that does not
 * follow links, and stable short names for components that are too long.
 */
#include "platform/Fs.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = platform::fs;
namespace stdfs = std::filesystem;

namespace {

class FsTest : public ::testing::Test {
 protected:
  // POSIX path inside drive D's folder; with no argument, the folder itself with a trailing slash.
  std::string D(const std::string& relative = "") const { return m_env.Drive('D') + "/" + relative; }
  // Masks with 07777 to keep permission bits only; a failed stat gives 0, so a missing file
  // compares as mode 0.
  mode_t Mode(const std::string& posix) const {
    struct stat st;
    return stat(posix.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  // Counts direct entries only, without recursion, so a stray temporary file beside the target
  // changes the number.
  size_t EntriesIn(const std::string& posixFolder) const {
    return static_cast<size_t>(std::distance(stdfs::directory_iterator(posixFolder), {}));
  }
  TestEnv m_env;
};

}  // namespace

TEST_F(FsTest, PathsMapToPosixAndBack) {
  const std::string d = m_env.Drive('D'), c = m_env.Drive('C');
  struct {
    std::string windows, posix;
  } cases[] = {
      {"D:\\a\\b.txt", d + "/a/b.txt"},
      {"D:\\", d + "/"},
      {"C:\\x\\", c + "/x/"},
      {"Z:\\etc\\hosts", "/etc/hosts"},
      {GBK("D:\\小说下载结果\\第一章.txt"), d + "/小说下载结果/第一章.txt"},
      {"D:\\\x81\x5C\\f", d + "/乗/f"},  // a trail byte '\' is no separator
  };
  // Every pair must convert both ways, so the mapping round-trips, including GBK names that become
  // UTF-8 on disk.
  for (const auto& cs : cases) {
    EXPECT_EQ(fs::ToPosix(cs.windows), cs.posix) << cs.windows;
    EXPECT_EQ(fs::FromPosix(cs.posix), cs.windows) << cs.posix;
  }
  EXPECT_EQ(fs::ToPosix("d:/a"), d + "/a");  // drive letters in either case, either slash
  // Relative paths only have their separators swapped; no drive is added.
  EXPECT_EQ(fs::ToPosix("data\\main.htm"), "data/main.htm");
  EXPECT_EQ(fs::FromPosix("data/main.htm"), "data\\main.htm");
  EXPECT_EQ(fs::FromPosix("/"), "Z:\\");
  EXPECT_EQ(fs::FromPosix(d), "D:\\");
  EXPECT_EQ(fs::FromPosix(d + "x/y").substr(0, 2), "Z:");  // a root must end at a '/'
}

TEST_F(FsTest, DrivesComeFromTheEnvironment) {
  // The list is letter=path pairs separated by ';'. The letter may be lower case ("d="), the path
  // may end with or without '/', and the mapping also applies in reverse.
  setenv("KADRO_DRIVES", ("E=/;d=" + m_env.Root() + "/elsewhere/").c_str(), 1);
  EXPECT_EQ(fs::ToPosix("E:\\x"), "/x");
  EXPECT_EQ(fs::ToPosix("D:\\x"), m_env.Root() + "/elsewhere/x");
  EXPECT_EQ(fs::FromPosix(m_env.Root() + "/elsewhere/y"), "D:\\y");

  // A new value replaces the whole list, and the C root is created along with its missing parents.
  setenv("KADRO_DRIVES", ("C=" + m_env.Root() + "/fresh/share/drive_c").c_str(), 1);
  EXPECT_TRUE(fs::CreateFolder("C:\\"));  // a drive root is made with the folders above it
  EXPECT_TRUE(stdfs::is_directory(m_env.Root() + "/fresh/share/drive_c"));
}

TEST_F(FsTest, GbkNamesLiveOnDiskAsUtf8) {
  ASSERT_TRUE(fs::WriteFileAtomic(GBK("D:\\小说.txt"), "text"));
  EXPECT_TRUE(stdfs::exists(D("小说.txt")));
  m_env.WriteFile("drive_d/noext", "");
  m_env.WriteFile("drive_d/B.TXT", "");
  stdfs::create_directory(D("sub.txt"));
  // Patterns ignore case (B.TXT matches *.txt), names come back in GBK, and the folder sub.txt is
  // left out.
  EXPECT_EQ(fs::ListFolder("D:\\", "*.txt"), (std::vector<std::string>{"B.TXT", GBK("小说.txt")}));
  EXPECT_EQ(fs::ListFolder("D:\\", "*.*").size(), 3u);  // names without a dot match "*.*"
  // The third argument also lists folders: B.TXT, 小说.txt and sub.txt.
  EXPECT_EQ(fs::ListFolder("D:\\", "*.txt", true).size(), 3u);
  EXPECT_EQ(fs::ListFolder("D:\\", GBK("小*")), std::vector<std::string>{GBK("小说.txt")});
  EXPECT_TRUE(fs::ListFolder("D:\\missing\\", "*").empty());
}

TEST_F(FsTest, QueriesOfFilesAndFolders) {
  m_env.WriteFile("drive_d/f.bin", "12345");
  EXPECT_TRUE(fs::Exists("D:\\f.bin"));
  EXPECT_TRUE(fs::IsFile("D:\\f.bin"));
  EXPECT_FALSE(fs::IsFolder("D:\\f.bin"));
  EXPECT_TRUE(fs::IsFolder("D:\\"));
  // FileSize gives -1 for a missing file, and ReadFile reports failure with false.
  EXPECT_EQ(fs::FileSize("D:\\f.bin"), 5);
  EXPECT_EQ(fs::FileSize("D:\\none"), -1);
  EXPECT_FALSE(fs::Exists("D:\\none"));
  std::string bytes = "old";
  EXPECT_FALSE(fs::ReadFile("D:\\none", bytes));
  ASSERT_TRUE(fs::ReadFile("D:\\f.bin", bytes));
  EXPECT_EQ(bytes, "12345");
  // CreateFolder accepts a path with or without a trailing backslash, succeeds on an existing
  // folder and fails on a file.
  EXPECT_TRUE(fs::CreateFolder("D:\\new\\"));
  EXPECT_TRUE(fs::CreateFolder("D:\\new"));  // exists already
  EXPECT_FALSE(fs::CreateFolder("D:\\f.bin"));
  EXPECT_FALSE(fs::CreateFolder("D:\\a\\b\\"));  // one level only
  m_env.WriteFile("drive_d/g.bin", "g");
  // Rename replaces an existing target.
  EXPECT_TRUE(fs::Rename("D:\\g.bin", "D:\\f.bin"));
  EXPECT_EQ(m_env.ReadFile("drive_d/f.bin"), "g");
  EXPECT_TRUE(fs::RemoveFile("D:\\f.bin"));
  EXPECT_FALSE(fs::RemoveFile("D:\\f.bin"));
}

TEST_F(FsTest, CopyFileKeepsTheExecuteBit) {
  m_env.WriteFile("drive_d/kadromain.exe", "elf");
  chmod(D("kadromain.exe").c_str(), 0755);
  m_env.WriteFile("drive_d/old.exe", "old");
  chmod(D("old.exe").c_str(), 0644);
  // The copy overwrites the target and gives it the source's mode, turning 0644 into 0755.
  ASSERT_TRUE(fs::CopyFile("D:\\kadromain.exe", "D:\\old.exe"));
  EXPECT_EQ(m_env.ReadFile("drive_d/old.exe"), "elf");
  EXPECT_EQ(Mode(D("old.exe")), 0755u);
  m_env.WriteFile("drive_d/other.exe", "other");
  // With the third argument true, an existing target is refused and left unchanged.
  EXPECT_FALSE(fs::CopyFile("D:\\kadromain.exe", "D:\\other.exe", true));
  EXPECT_EQ(m_env.ReadFile("drive_d/other.exe"), "other");
  EXPECT_FALSE(fs::CopyFile("D:\\none.exe", "D:\\x.exe"));
  EXPECT_FALSE(fs::CopyFile("D:\\", "D:\\x.exe"));  // no folders
  // Three entries: kadromain.exe, old.exe and other.exe.
  EXPECT_EQ(EntriesIn(D()), 3u) << "no temporary file stays";
}

TEST_F(FsTest, WriteFileAtomicReplacesWholeAndKeepsTheMode) {
  ASSERT_TRUE(fs::WriteFileAtomic("D:\\a.ini", "first"));
  chmod(D("a.ini").c_str(), 0600);
  // The replaced file keeps its 0600 mode rather than getting a default one.
  ASSERT_TRUE(fs::WriteFileAtomic("D:\\a.ini", "second"));
  EXPECT_EQ(m_env.ReadFile("drive_d/a.ini"), "second");
  EXPECT_EQ(Mode(D("a.ini")), 0600u);
  ASSERT_TRUE(fs::WriteFileAtomic("D:\\a.ini", ""));
  EXPECT_EQ(m_env.ReadFile("drive_d/a.ini"), "");
  // A missing parent folder is not created; the write fails.
  EXPECT_FALSE(fs::WriteFileAtomic("D:\\missing\\a.ini", "x"));
  EXPECT_EQ(EntriesIn(D()), 1u) << "no temporary file stays";
}

TEST_F(FsTest, OpenReadsAndWritesThroughTheMapping) {
  {
    fs::File f = fs::Open(GBK("D:\\书.txt"), "wb");
    ASSERT_TRUE(f);
    fputs("abc", f.get());
  }
  EXPECT_EQ(m_env.ReadFile("drive_d/书.txt"), "abc");
  // The returned File tests false when opening fails.
  EXPECT_FALSE(fs::Open("D:\\none.txt", "rb"));
}

TEST_F(FsTest, RemoveFolderTreeRemovesEveryNameButNeverFollowsALink) {
  stdfs::create_directories(D("tree/sub"));
  m_env.WriteFile("drive_d/tree/sub/a.txt", "a");
  m_env.WriteFile("drive_d/tree/\xF0\x9F\x98\x80.txt", "no GBK spelling");
  m_env.WriteFile("drive_d/outside/keep.txt", "keep");
  stdfs::create_directory_symlink(D("outside"), D("tree/link"));
  // The whole tree goes, including the directory link inside it, while the link's target and its
  // file stay.
  EXPECT_TRUE(fs::RemoveFolderTree("D:\\tree\\"));
  EXPECT_FALSE(stdfs::exists(D("tree")));
  EXPECT_EQ(m_env.ReadFile("drive_d/outside/keep.txt"), "keep");

  stdfs::create_directory_symlink(D("outside"), D("link2"));
  // Given a link as the root, the call succeeds but the target's contents survive.
  EXPECT_TRUE(fs::RemoveFolderTree("D:\\link2"));
  EXPECT_EQ(m_env.ReadFile("drive_d/outside/keep.txt"), "keep");
  EXPECT_FALSE(fs::RemoveFolderTree("D:\\none"));
}

TEST_F(FsTest, TimesModesFoldersAndEnvironment) {
  m_env.WriteFile("drive_d/t.bin", "t");
  // The modified time is set to exactly these seconds, as st_mtime shows.
  ASSERT_TRUE(fs::SetModifiedTime("D:\\t.bin", 1600000000));
  struct stat st;
  ASSERT_EQ(stat(D("t.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1600000000);
  chmod(D("t.bin").c_str(), 0444);
  // The whole mode is set rather than only the x bits: 0444 becomes 0755, and turning execute off
  // gives 0644.
  ASSERT_TRUE(fs::SetExecutable("D:\\t.bin", true));
  EXPECT_EQ(Mode(D("t.bin")), 0755u);
  ASSERT_TRUE(fs::SetExecutable("D:\\t.bin", false));
  EXPECT_EQ(Mode(D("t.bin")), 0644u);
  EXPECT_FALSE(fs::SetExecutable("D:\\none", true));

  auto old = stdfs::current_path();
  ASSERT_TRUE(fs::SetCurrentFolder("D:\\"));
  // The current folder comes back in drive form with a trailing backslash; the test restores the
  // process cwd afterwards.
  EXPECT_EQ(fs::GetCurrentFolder(), "D:\\");
  EXPECT_TRUE(fs::IsFile("t.bin"));  // relative paths follow the current folder
  stdfs::current_path(old);

  std::string module = fs::GetModulePath();
  // The module path is the drive form of /proc/self/exe.
  EXPECT_EQ(fs::ToPosix(module), stdfs::read_symlink("/proc/self/exe").string());

  setenv("KADRO_TEST_VALUE", "中文", 1);
  std::string value;
  EXPECT_TRUE(fs::GetEnv("KADRO_TEST_VALUE", value));
  // GetEnv converts a UTF-8 value to GBK and returns false once the variable is unset.
  EXPECT_EQ(value, GBK("中文"));
  unsetenv("KADRO_TEST_VALUE");
  EXPECT_FALSE(fs::GetEnv("KADRO_TEST_VALUE", value));
}

// A Linux name holds at most 255 bytes and a Chinese character takes 3 of them: a longer
// component gets a shortened name, cut at a character boundary, its extension kept and a
// digest of the whole name appended, the same every time, so every caller finds the file.
TEST_F(FsTest, OverLongComponentsGetAShortStableName) {
  std::string longName;
  // 120 characters take 360 bytes in UTF-8, past the 255-byte limit, for both the folder and the
  // file.
  for (int i = 0; i < 120; ++i) longName += GBK("长");
  const std::string file = "D:\\" + longName + "\\" + longName + ".txt";
  const std::string posix = fs::ToPosix(file);
  // The same input must give the same name every time.
  EXPECT_EQ(posix, fs::ToPosix(file));
  const size_t start = m_env.Drive('D').size() + 1;
  const std::string folderPart = posix.substr(start, posix.find('/', start) - start);
  const std::string filePart = posix.substr(posix.rfind('/') + 1);
  for (const std::string& part : {folderPart, filePart}) {
    EXPECT_LE(part.size(), 255u);
    // More than 200 bytes shows that the name is shortened only as far as needed, not replaced by
    // a bare digest.
    EXPECT_GT(part.size(), 200u);
    EXPECT_EQ(platform::GbkToUtf8(platform::Utf8ToGbk(part)), part) << part;  // no broken character
  }
  EXPECT_EQ(filePart.substr(filePart.size() - 4), ".txt");
  // The first 30 bytes, ten characters, stay from the original name.
  EXPECT_EQ(folderPart.substr(0, 30), platform::GbkToUtf8(longName).substr(0, 30));

  // Two long names that differ only after the cut get different names.
  std::string other = longName;
  // Replaces the last two-byte GBK character, a change that lies beyond the cut, so only the
  // digest can tell the two names apart.
  other.replace(other.size() - 2, 2, GBK("短"));
  EXPECT_NE(fs::ToPosix("D:\\" + other + ".txt"), fs::ToPosix("D:\\" + longName + ".txt"));
  // A name Linux can hold is left alone, also at exactly 255 bytes.
  const std::string fits = std::string(251, 'a') + ".txt";
  EXPECT_EQ(fs::ToPosix("D:\\" + fits), m_env.Drive('D') + "/" + fits);

  // Writing, renaming, reading and listing all go through the same name.
  ASSERT_TRUE(fs::CreateFolder("D:\\" + longName));
  ASSERT_TRUE(fs::WriteFileAtomic(file, "x"));
  std::string back;
  ASSERT_TRUE(fs::ReadFile(file, back));
  EXPECT_EQ(back, "x");
  EXPECT_EQ(fs::FileSize(file), 1);
  EXPECT_TRUE(fs::Open(file, "ab") != nullptr);
  // A file at the 255-byte limit is still replaced through a temporary name beside it.
  EXPECT_TRUE(fs::WriteFileAtomic("D:\\" + fits, "y"));
  EXPECT_TRUE(fs::CopyFile(file, "D:\\" + longName + "\\" + longName + ".bak"));
  // The long-named folder and the 255-byte file; the copy and the written file are inside the
  // folder.
  EXPECT_EQ(EntriesIn(m_env.Drive('D')), 2u);  // the folder and the 255-byte file, no temporaries
}
