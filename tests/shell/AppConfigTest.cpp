// The window record of data\gconfig.dat: byte layout, defaults, clamping, short files.
#include "shell/app/AppConfig.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The screen size handed to SetDefaults and Clamp. The default rectangle is 0, 0, W − 50, H − 50.
constexpr int W = 1280, H = 1024;

// Builds the 524-byte record. Four little-endian int32 edges sit at 0–15, a 500-byte folder at 16,
// the page number at 516 and the closing flag at 520. Unwritten folder bytes stay zero, so a short
// folder ends in NUL.
std::string Record(int32_t l, int32_t t, int32_t r, int32_t b, const std::string& folder,
                   int32_t pageNo, int32_t closing) {
  std::string bytes(524, '\0');
  auto put = [&bytes](int at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  put(0, l);
  put(4, t);
  put(8, r);
  put(12, b);
  std::memcpy(&bytes[16], folder.data(), std::min<size_t>(folder.size(), 500));
  put(516, pageNo);
  put(520, closing);
  return bytes;
}

// Defaults come first, Read then lays the file over them and Clamp runs last. This order lets a
// short or bad file fall back to the defaults.
AppConfig LoadFrom(const WorkFolder& work, const std::string& bytes) {
  work.WriteBytes("data/gconfig.dat", bytes);
  AppConfig c;
  c.SetDefaults(W, H);
  c.Read("data\\gconfig.dat");
  c.Clamp(W, H);
  return c;
}

// With no file Read returns false, and the default rectangle and folder come through Clamp
// unchanged.
TEST(AppConfigTest, DefaultsWithoutFile) {
  WorkFolder work;
  AppConfig c;
  c.SetDefaults(W, H);
  EXPECT_FALSE(c.Read("data\\gconfig.dat"));
  c.Clamp(W, H);
  EXPECT_EQ(c.m_left, 0);
  EXPECT_EQ(c.m_top, 0);
  EXPECT_EQ(c.m_right, W - 50);
  EXPECT_EQ(c.m_bottom, H - 50);
  EXPECT_EQ(U(c.ShelfFolder()), "C:\\Novarel小说下载器保存目录");
  EXPECT_EQ(c.m_shelfPageNo, 0);
  EXPECT_EQ(c.m_closing, 0);
}

// Rectangles smaller than 400 × 300 are replaced by the default, while exactly 400 × 300 is kept.
// Edges are first clamped to the screen: 800–2000 becomes 800–1280, 480 wide, and is kept, but
// 1000–1280 is only 280 wide and is replaced.
TEST(AppConfigTest, RectanglesClampedOrReplaced) {
  struct Case {
    const char* what;
    int l, t, r, b;
    int el, et, er, eb;
  } cases[] = {
      {"maximized window", -4, -4, W + 4, H + 4, 0, 0, W, H},
      {"350 pixels wide", 100, 100, 450, 700, 0, 0, W - 50, H - 50},
      {"250 pixels high", 10, 10, 800, 260, 0, 0, W - 50, H - 50},
      {"exactly 400 x 300", 20, 30, 420, 330, 20, 30, 420, 330},
      {"off the right edge, still wide after clamping", 800, 0, 2000, 600, 800, 0, W, 600},
      {"off the right edge, too narrow after clamping", 1000, 0, 2000, 600, 0, 0, W - 50, H - 50},
      // Corrupt records: a 32-bit width or height would wrap round to a large positive one.
      {"huge left edge, very negative right edge", 2000000000, 0, -2000000000, 600, 0, 0, W - 50, H - 50},
      {"huge top edge, very negative bottom edge", 0, 2000000000, 800, -2000000000, 0, 0, W - 50, H - 50},
      {"entirely left of the screen", -3000, 10, -1000, 600, 0, 0, W - 50, H - 50},
      {"entirely below the screen", 10, H + 100, 800, H + 900, 0, 0, W - 50, H - 50},
  };
  // One folder serves all cases; each LoadFrom overwrites the file.
  WorkFolder work;
  for (const Case& c : cases) {
    AppConfig cfg = LoadFrom(work, Record(c.l, c.t, c.r, c.b, "D:\\x", 0, 0));
    EXPECT_EQ(cfg.m_left, c.el) << c.what;
    EXPECT_EQ(cfg.m_top, c.et) << c.what;
    EXPECT_EQ(cfg.m_right, c.er) << c.what;
    EXPECT_EQ(cfg.m_bottom, c.eb) << c.what;
  }
}

// After loading, the closing flag reads 0 while the page number, folder and rectangle come
// through.
TEST(AppConfigTest, ClosingFlagClearedAndFieldsKept) {
  WorkFolder work;
  AppConfig cfg = LoadFrom(work, Record(10, 20, 810, 620, G("D:\\书架"), 7, 1));
  EXPECT_EQ(cfg.m_closing, 0);
  EXPECT_EQ(cfg.m_shelfPageNo, 7);
  EXPECT_EQ(U(cfg.ShelfFolder()), "D:\\书架");
  EXPECT_EQ(cfg.m_right, 810);
}

TEST(AppConfigTest, ShortFileKeepsTheRestOfTheDefaults) {
  WorkFolder work;
  // Only the rectangle: the folder, page number and flag keep their defaults.
  AppConfig cfg = LoadFrom(work, Record(10, 20, 810, 620, "", 0, 0).substr(0, 16));
  EXPECT_EQ(cfg.m_left, 10);
  EXPECT_EQ(cfg.m_bottom, 620);
  EXPECT_EQ(U(cfg.ShelfFolder()), "C:\\Novarel小说下载器保存目录");
  // Half of m_left only: the low bytes replace those of the default 0.
  cfg = LoadFrom(work, std::string("\x05\x00", 2));
  EXPECT_EQ(cfg.m_left, 5);
  EXPECT_EQ(cfg.m_right, W - 50);
}

// A 500-byte folder with no NUL keeps 499 characters, so the field stays NUL-terminated.
TEST(AppConfigTest, FolderWithoutTerminatorIsCutAtTheFieldEnd) {
  WorkFolder work;
  std::string bytes = Record(0, 0, 800, 600, std::string(500, 'a'), 3, 0);
  AppConfig cfg = LoadFrom(work, bytes);
  EXPECT_EQ(cfg.ShelfFolder(), std::string(499, 'a'));
  EXPECT_EQ(std::strlen(cfg.m_shelfFolder), 499u);
  EXPECT_EQ(cfg.m_shelfPageNo, 3);
}

// Write emits the 524-byte record in little-endian order: −4 gives FC FF FF FF and 0x01020304
// gives 04 03 02 01. The default folder starts with "C:", and byte 515, the folder field's last,
// is zero.
TEST(AppConfigTest, WriteGivesTheLittleEndianRecord) {
  WorkFolder work;
  AppConfig cfg;
  cfg.SetDefaults(W, H);
  cfg.m_left = -4;
  cfg.m_shelfPageNo = 0x01020304;
  cfg.m_closing = 1;
  ASSERT_TRUE(cfg.Write("data\\gconfig.dat"));
  std::string bytes = work.Read("data/gconfig.dat");
  ASSERT_EQ(bytes.size(), 524u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFC\xFF\xFF\xFF", 4));
  EXPECT_EQ(bytes.substr(516, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(bytes.substr(520, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(bytes.substr(16, 2), "C:");
  EXPECT_EQ(bytes[515], '\0');
  // Unwritable target: nothing happens.
  EXPECT_FALSE(cfg.Write("nofolder\\gconfig.dat"));
}

}  // namespace
