/*
 * Tests of ExtractFirstZipEntry, using archives built on the spot with minizip's writer. Only the
 * first entry is unpacked into the archive's folder, and its drive path is returned through the
 * out parameter with 0 for success. The tests check content, executable and write bits, the stored
 * modification time, entry sizes around the read chunk and relative archive paths. They also check
 * that broken archives and stored names leading out of the folder give 1 and leave no file.
 * FileCount spots any stray write anywhere in the sandbox.
 */
#include "foundation/zip/ZipEntry.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <filesystem>
#include <sys/stat.h>

namespace stdfs = std::filesystem;

namespace {

struct Entry {
  std::string name;  // stored bytes (GBK)
  std::string bytes;
  // When set, the upper 16 bits of the external attributes carry this mode, as Unix zip tools
  // store it.
  unsigned unixMode = 0;  // made on Unix with this mode when not 0
};

// Builds a zip with minizip's writer; every entry dated 2021-03-04 05:06:08.
void MakeZip(const std::string& posixPath, const std::vector<Entry>& entries) {
  stdfs::create_directories(stdfs::path(posixPath).parent_path());
  zipFile zf = zipOpen64(posixPath.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const auto& e : entries) {
    zip_fileinfo info = {};
    // tm_zip is ordered seconds, minutes, hour, day, 0-based month and year, so 2 here is March.
    info.tmz_date = {8, 6, 5, 4, 2, 2021};
    // The high byte of madeBy names the host system; 3 marks Unix, and readers only then take the
    // mode from the external attributes. 0100000 is the regular-file type bit.
    uLong madeBy = 20;
    if (e.unixMode) {
      madeBy |= 3u << 8;
      info.external_fa = static_cast<uLong>(0100000 | e.unixMode) << 16;
    }
    // -MAX_WBITS writes raw deflate data without the zlib header, as the zip format requires.
    ASSERT_EQ(zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                      nullptr, 0, madeBy, 0, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zf, e.bytes.data(), static_cast<unsigned>(e.bytes.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

// Bytes that deflate cannot shrink much, so reads of 10,240 bytes really come in chunks.
std::string Noise(size_t n) {
  // A fixed seed keeps the same bytes in every run, so a failing size can be repeated.
  std::string s(n, 0);
  uint32_t x = 12345;
  for (auto& c : s) {
    x = x * 1103515245 + 12345;
    c = static_cast<char>(x >> 16);
  }
  return s;
}

class ZipTest : public ::testing::Test {
 protected:
  // The host path of a file on drive D inside the sandbox.
  std::string D(const std::string& relative) const { return m_env.Drive('D') + "/" + relative; }
  // Counts regular files anywhere under the sandbox root, so a file written in an unexpected
  // folder is also caught.
  size_t FileCount() const {
    size_t n = 0;
    for (const auto& e : stdfs::recursive_directory_iterator(m_env.Root()))
      if (e.is_regular_file()) ++n;
    return n;
  }
  TestEnv m_env;
};

}  // namespace

TEST_F(ZipTest, FirstEntryIsUnpackedBesideTheArchive) {
  MakeZip(D("data/test_3.zip"), {{"kadro.exe", "program bytes"}, {"second.txt", "not read"}});
  std::string out;
  ASSERT_EQ(ExtractFirstZipEntry("D:\\data\\test_3.zip", out), 0);
  EXPECT_EQ(out, "D:\\data\\kadro.exe");
  EXPECT_EQ(m_env.ReadFile("drive_d/data/kadro.exe"), "program bytes");
  EXPECT_FALSE(stdfs::exists(D("data/second.txt")));

  struct stat st;
  ASSERT_EQ(stat(D("data/kadro.exe").c_str(), &st), 0);
  // This entry has no Unix mode, yet it comes out executable and writable by the user.
  EXPECT_NE(st.st_mode & S_IXUSR, 0u) << "a program stays executable";
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  // The modification time matches the stored date read as local time.
  struct tm t = *localtime(&st.st_mtime);
  EXPECT_EQ(t.tm_year + 1900, 2021);
  EXPECT_EQ(t.tm_mon, 2);
  EXPECT_EQ(t.tm_mday, 4);
  EXPECT_EQ(t.tm_hour, 5);
}

TEST_F(ZipTest, EntrySizesAroundTheReadChunk) {
  // Empty, one byte, exactly one chunk, exactly three chunks, and two chunks with 4,520 bytes left
  // over.
  for (size_t size : {size_t{0}, size_t{1}, size_t{10240}, size_t{30720}, size_t{25000}}) {
    std::string bytes = Noise(size);
    MakeZip(D("z.zip"), {{"data.bin", bytes}});
    // The existing file is longer than any entry, so leftover bytes would show if it were not
    // truncated.
    m_env.WriteFile("drive_d/data.bin", std::string(40000, 'o'));  // an existing file is truncated
    std::string out;
    ASSERT_EQ(ExtractFirstZipEntry("D:\\z.zip", out), 0) << size;
    EXPECT_EQ(m_env.ReadFile("drive_d/data.bin"), bytes) << size;
  }
}

TEST_F(ZipTest, ExecuteBitsOfUnixArchivesAndGbkNames) {
  // Mode 0755 keeps the execute bit, and the read-only 0444 comes out without it but writable by
  // the user.
  MakeZip(D("a.zip"), {{"run.sh", "#!/bin/sh\n", 0755}});
  MakeZip(D("b.zip"), {{"plain.txt", "text", 0444}});
  MakeZip(D("c.zip"), {{GBK("小说.txt"), "novel"}});
  // 錦 is 0xE5 0x5C in GBK: its trail byte is no folder separator.
  MakeZip(D("d.zip"), {{GBK("錦.txt"), "brocade"}});
  std::string out;
  ASSERT_EQ(ExtractFirstZipEntry("D:\\a.zip", out), 0);
  ASSERT_EQ(ExtractFirstZipEntry("D:\\b.zip", out), 0);
  ASSERT_EQ(ExtractFirstZipEntry("D:\\c.zip", out), 0);
  // The GBK name is kept as bytes in the returned path and maps to the matching host file name.
  EXPECT_EQ(out, GBK("D:\\小说.txt"));
  EXPECT_EQ(m_env.ReadFile("drive_d/小说.txt"), "novel");
  ASSERT_EQ(ExtractFirstZipEntry("D:\\d.zip", out), 0);
  EXPECT_EQ(out, GBK("D:\\錦.txt"));
  EXPECT_EQ(m_env.ReadFile("drive_d/錦.txt"), "brocade");
  struct stat st;
  ASSERT_EQ(stat(D("run.sh").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  ASSERT_EQ(stat(D("plain.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IXUSR, 0u);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u) << "no read-only file";
}

TEST_F(ZipTest, RelativeArchivePathGivesAFullPath) {
  MakeZip(D("data/test_1.zip"), {{"xs.dat", "x"}});
  auto old = stdfs::current_path();
  stdfs::current_path(m_env.Drive('D'));
  std::string out;
  int result = ExtractFirstZipEntry("data\\test_1.zip", out);
  // The working folder is restored before the checks, so a failure cannot leave it changed for
  // later tests.
  stdfs::current_path(old);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(out, "D:\\data\\xs.dat");
}

TEST_F(ZipTest, BrokenArchivesGiveOne) {
  m_env.WriteFile("drive_d/text.zip", "this is no archive\r\n");
  std::string good = Noise(20000);
  MakeZip(D("good.zip"), {{"big.bin", good}});
  std::string zip = m_env.ReadFile("drive_d/good.zip");
  m_env.WriteFile("drive_d/cut.zip", zip.substr(0, zip.size() / 2));
  std::string damaged = zip;
  // 200 bytes are flipped inside the compressed data, past the local header, so the archive opens
  // but its data is corrupt.
  for (size_t i = 200; i < 400; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);  // inside the data
  m_env.WriteFile("drive_d/damaged.zip", damaged);
  m_env.WriteFile("drive_d/empty.zip", "");

  for (const char* name : {"D:\\text.zip", "D:\\missing.zip", "D:\\cut.zip", "D:\\damaged.zip", "D:\\empty.zip"}) {
    std::string out = "untouched";
    EXPECT_EQ(ExtractFirstZipEntry(name, out), 1) << name;
  }
  // The damaged and cut archives fail part way through, and the partly written file is removed.
  EXPECT_FALSE(stdfs::exists(D("big.bin"))) << "no half-unpacked file stays";
}

TEST_F(ZipTest, StoredNamesThatLeaveTheFolderAreRefused) {
  stdfs::create_directories(D("data/sub"));
  // Parent references, absolute and drive paths, subfolders (even one that exists), ".." and an
  // empty name are all refused. Only a bare name in the archive's own folder is unpacked.
  const std::string names[] = {
      "../evil.txt", "..\\evil.txt", "/abs.txt", "\\abs.txt", "C:\\evil.txt", "C:evil.txt",
      "sub/x.txt",   "sub\\x.txt",   "x/../../y", "..",       "",
  };
  for (const auto& name : names) {
    MakeZip(D("data/t.zip"), {{name, "payload"}});
    size_t before = FileCount();
    std::string out = "untouched";
    EXPECT_EQ(ExtractFirstZipEntry("D:\\data\\t.zip", out), 1) << "'" << name << "'";
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(FileCount(), before) << "'" << name << "' wrote a file";
  }
}

// A byte of 0x80 or more takes the next byte along only when the two are a GBK character:
// "\x80/x.txt" names x.txt in the folder "€" (0x80 in code page 936) and stays refused
// even when that folder exists.
TEST_F(ZipTest, SeparatorBehindALoneHighByteIsStillASeparator) {
  stdfs::create_directories(D("data/\u20ac"));
  // Each name is copied into a std::string, so the embedded bytes keep their full length.
  for (const std::string name : {"\x80/x.txt", "\x80\\x.txt"}) {
    MakeZip(D("data/t.zip"), {{name, "payload"}});
    size_t before = FileCount();
    std::string out = "untouched";
    EXPECT_EQ(ExtractFirstZipEntry("D:\\data\\t.zip", out), 1) << "'" << name << "'";
    EXPECT_EQ(FileCount(), before) << "'" << name << "' wrote a file";
  }
}
