/*
 * Tests DisplaySettings, a 6116-byte record kept in data\showcfg3.dat. It holds a 60-byte font at
 * offset 0, fourteen little-endian 32-bit fields from offset 60 to 112, and 20 picture-name slots
 * of 300 bytes from 116. Writing must give exactly the bytes of ToBytes. Reading accepts short
 * files and keeps the defaults for what they lack, and it cuts or replaces damaged or out-of-range
 * fields. SettingsText's parsers of typed cell sizes and colours are tested last.
 */
#include "reader/settings/DisplaySettings.h"
#include "reader/settings/SettingsText.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Reads the little-endian 32-bit integer at offset at. The bytes are joined as unsigned and then
// cast, so four all-ones bytes give -1.
int32_t IntAt(const std::string& bytes, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

std::string RecordBytes(const DisplaySettings& s) {
  // The buffer is exactly kSize bytes, the size of the record in the file.
  unsigned char buf[DisplaySettings::kSize];
  s.ToBytes(buf);
  return std::string(reinterpret_cast<const char*>(buf), sizeof buf);
}

// A record in which every field differs from its default and from the other fields.
DisplaySettings Distinct() {
  DisplaySettings s;
  s.m_font.m_height = -17;
  s.m_font.m_width = 3;
  s.m_font.m_escapement = 4;
  s.m_font.m_orientation = 5;
  s.m_font.m_weight = 700;
  s.m_font.m_italic = 1;
  s.m_font.m_underline = 2;
  s.m_font.m_strikeOut = 3;
  // 134 appears in the file as the byte 0x86 at offset 23.
  s.m_font.m_charSet = 134;
  s.m_font.m_outPrecision = 5;
  s.m_font.m_clipPrecision = 6;
  s.m_font.m_quality = 7;
  s.m_font.m_pitchAndFamily = 8;
  s.m_font.SetFaceName(GBK("黑体"));
  s.m_textColour = 0x00112233;
  s.m_backColour = 0x00445566;
  s.m_cellWidth = 21;
  s.m_lineHeight = 33;
  s.m_lineNumbers = 1;
  s.m_selTextColour = 0x00778899;
  s.m_selBackColour = 0x00AABBCC;
  s.m_shadow = 0;
  s.m_shadowX = -4;
  s.m_shadowY = 9;
  s.m_shadowColour = 0x00010203;
  s.m_picture = 1;
  s.m_fitMode = 2;
  s.m_orderMode = 1;
  s.SetPictureName(0, "sea.bmp");
  s.SetPictureName(1, GBK("山.bmp"));
  s.SetPictureName(19, "last.bmp");
  return s;
}

class DisplaySettingsTest : public ::testing::Test {
 protected:
  std::string Path() const { return "D:\\prog\\data\\showcfg3.dat"; }
  std::string PosixPath() const { return m_env.Drive('D') + "/prog/data/showcfg3.dat"; }
  void WriteFile(const std::string& bytes) const {
    std::filesystem::create_directories(m_env.Drive('D') + "/prog/data");
    m_env.WriteFile("drive_d/prog/data/showcfg3.dat", bytes);
  }
  TestEnv m_env;
};

TEST_F(DisplaySettingsTest, DefaultsAreThoseOfThePageLayout) {
  const DisplaySettings s;
  const std::string b = RecordBytes(s);
  ASSERT_EQ(b.size(), 6116u);
  // The font: "宋体" at 22 points for 96 pixels per inch, every other member zero.
  EXPECT_EQ(IntAt(b, 0), -29);
  // Bytes 4 to 27 hold width, escapement, orientation and weight as 32-bit values, then the eight
  // one-byte members, all zero.
  EXPECT_EQ(b.substr(4, 24), std::string(24, '\0'));
  EXPECT_EQ(b.substr(28, 4), "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(b.substr(32, 28), std::string(28, '\0'));
  const struct {
    size_t at;
    int32_t value;
  } fields[] = {{60, 0x000000FF}, {64, 0x00A0A0A0}, {68, 16}, {72, 40}, {76, 0},  {80, 0x00FFFFFF},
                {84, 0x00FF0000}, {88, 1},          {92, 2},  {96, 1},  {100, 0}, {104, 0},
                {108, 1},         {112, 0}};
  for (const auto& f : fields) EXPECT_EQ(IntAt(b, f.at), f.value) << "offset " << f.at;
  // All 20 picture slots, 6000 bytes, are empty.
  EXPECT_EQ(b.substr(116), std::string(6000, '\0'));

  DisplaySettings big;
  big.SetDefaults(120);  // 22 * 120 / 72 = 36.67, rounded
  EXPECT_EQ(big.m_font.m_height, -37);
  EXPECT_EQ(big.m_font.FaceName(), GBK("宋体"));
}

TEST_F(DisplaySettingsTest, WrittenRecordHasTheFileLayoutAndReadsBack) {
  const DisplaySettings s = Distinct();
  ASSERT_TRUE(std::filesystem::create_directories(m_env.Drive('D') + "/prog/data"));
  ASSERT_TRUE(s.Write(Path()));
  const std::string b = m_env.ReadFile("drive_d/prog/data/showcfg3.dat");
  ASSERT_EQ(b.size(), 6116u);
  EXPECT_EQ(b, RecordBytes(s));
  const struct {
    size_t at;
    int32_t value;
  } fields[] = {{0, -17},  {4, 3},          {8, 4},          {12, 5},  {16, 700}, {60, 0x00112233},
                {64, 0x00445566}, {68, 21}, {72, 33},        {76, 1},  {80, 0x00778899},
                {84, 0x00AABBCC}, {88, 0},  {92, -4},        {96, 9},  {100, 0x00010203},
                {104, 1},  {108, 2},        {112, 1}};
  for (const auto& f : fields) EXPECT_EQ(IntAt(b, f.at), f.value) << "offset " << f.at;
  // The eight one-byte font members lie in order at 20 to 27: italic, underline, strike-out, the
  // character set 134, then the two precisions, quality and pitch.
  EXPECT_EQ(b.substr(20, 8), std::string("\x01\x02\x03\x86\x05\x06\x07\x08", 8));
  EXPECT_EQ(b.substr(28, 5), GBK("黑体") + std::string(1, '\0'));
  EXPECT_EQ(b.substr(116, 8), std::string("sea.bmp\0", 8));
  // Slot 1 starts at 116 + 300 = 416, and slot 19 at 116 + 19 * 300 = 5816, the last 300 bytes of
  // the record.
  EXPECT_EQ(b.substr(416, 7), GBK("山.bmp") + std::string(1, '\0'));
  EXPECT_EQ(b.substr(116 + 19 * 300, 9), std::string("last.bmp\0", 9));

  DisplaySettings back;
  EXPECT_TRUE(back.Read(Path()));
  EXPECT_TRUE(back == s);

  // Writing again replaces the file whole.
  DisplaySettings plain;
  // The file holds one 6116-byte record after the second write, so nothing is appended to the
  // earlier record.
  ASSERT_TRUE(plain.Write(Path()));
  EXPECT_EQ(m_env.ReadFile("drive_d/prog/data/showcfg3.dat"), RecordBytes(plain));
}

TEST_F(DisplaySettingsTest, DefaultFileIsInDataOfTheWorkingFolder) {
  std::filesystem::create_directories(m_env.Root() + "/prog/data");
  const auto old = std::filesystem::current_path();
  // Write and Read without a path use data\showcfg3.dat under the current folder; the old folder
  // is restored before the final checks.
  std::filesystem::current_path(m_env.Root() + "/prog");
  const DisplaySettings s = Distinct();
  EXPECT_TRUE(s.Write());
  DisplaySettings back;
  EXPECT_TRUE(back.Read());
  std::filesystem::current_path(old);
  EXPECT_TRUE(back == s);
  EXPECT_EQ(m_env.ReadFile("prog/data/showcfg3.dat").size(), 6116u);
}

TEST_F(DisplaySettingsTest, MissingOrShortFileKeepsTheDefaults) {
  DisplaySettings s;
  // A missing file makes Read return false and leaves every field at its default.
  EXPECT_FALSE(s.Read(Path()));
  EXPECT_TRUE(s == DisplaySettings());

  // 64 bytes: the font and the text colour come from the file, the rest stays.
  const std::string full = RecordBytes(Distinct());
  // The first 64 bytes cover the 60-byte font and the text colour at 60.
  WriteFile(full.substr(0, 64));
  EXPECT_TRUE(s.Read(Path()));
  EXPECT_EQ(s.m_font.m_height, -17);
  EXPECT_EQ(s.m_font.FaceName(), GBK("黑体"));
  EXPECT_EQ(s.m_textColour, 0x00112233u);
  EXPECT_EQ(s.m_backColour, 0x00A0A0A0u);
  EXPECT_EQ(s.m_cellWidth, 16);
  EXPECT_EQ(s.m_shadow, 1);
  EXPECT_EQ(s.PictureCount(), 0);

  // An empty file changes nothing; a longer one is read only as far as the record goes.
  WriteFile("");
  DisplaySettings e;
  // An empty file still counts as a successful read.
  EXPECT_TRUE(e.Read(Path()));
  EXPECT_TRUE(e == DisplaySettings());
  WriteFile(full + "trailing bytes");
  EXPECT_TRUE(e.Read(Path()));
  EXPECT_TRUE(e == Distinct());
}

TEST_F(DisplaySettingsTest, DamagedFieldsNeverLeaveTheRecord) {
  std::string b = RecordBytes(Distinct());
  std::memset(b.data() + 28, 'F', 32);                  // face without NUL
  std::memset(b.data() + 116 + 300, 'n', 300);          // slot 1 without NUL
  // Cell width and line height are kept from 1 to 100; 0, -3 and 101 become 14.
  const int32_t cells[][2] = {{0, 14}, {-3, 14}, {101, 14}, {1, 1}, {100, 100}};
  for (const auto& c : cells) {
    for (int i = 0; i < 4; ++i) {
      b[68 + i] = static_cast<char>(static_cast<uint32_t>(c[0]) >> (8 * i));
      b[72 + i] = static_cast<char>(static_cast<uint32_t>(c[0]) >> (8 * i));
    }
    WriteFile(b);
    DisplaySettings s;
    ASSERT_TRUE(s.Read(Path()));
    EXPECT_EQ(s.m_cellWidth, c[1]) << c[0];
    EXPECT_EQ(s.m_lineHeight, c[1]) << c[0];
    // A 32-byte face with no terminator reads back as 31 bytes, and a full 300-byte slot as 299.
    EXPECT_EQ(s.m_font.FaceName(), std::string(31, 'F'));
    EXPECT_EQ(s.PictureName(1), std::string(299, 'n'));
    EXPECT_EQ(s.PictureCount(), 2);  // slot 2 is empty
  }
}

TEST_F(DisplaySettingsTest, FontHeightAndShadowOffsetsAreBoundedWhenRead) {
  const int32_t kMin = -2147483647 - 1, kMax = 2147483647;
  const struct {
    int32_t stored, font, shadow;
  } cases[] = {
      {kMin, -DisplaySettings::kMaxFontHeight, -DisplaySettings::kMaxShadowOffset},
      {kMax, DisplaySettings::kMaxFontHeight, DisplaySettings::kMaxShadowOffset},
      {-1001, -1000, -1000},
      {1000, 1000, 1000},
      {-22, -22, -22},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    std::string b = RecordBytes(Distinct());
    // Offsets 0, 92 and 96 hold the font height and the shadow's x and y offsets.
    for (size_t at : {0u, 92u, 96u})
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(static_cast<uint32_t>(c.stored) >> (8 * i));
    WriteFile(b);
    DisplaySettings s;
    ASSERT_TRUE(s.Read(Path()));
    // Font height and both shadow offsets are clamped on reading to plus or minus their limits.
    // The -1001 and 1000 cases show both limits are 1000, and the lowest int32 value gives the
    // negative limit.
    EXPECT_EQ(s.m_font.m_height, c.font) << c.stored;
    EXPECT_EQ(s.m_shadowX, c.shadow) << c.stored;
    EXPECT_EQ(s.m_shadowY, c.shadow) << c.stored;
  }
}

TEST(DisplaySettingsPictures, CountStopsAtTheFirstEmptySlot) {
  DisplaySettings s;
  s.SetPictureName(0, "a.bmp");
  s.SetPictureName(2, "c.bmp");
  // The count stops at the empty slot 1, although slot 2 holds c.bmp.
  EXPECT_EQ(s.PictureCount(), 1);
  s.SetPictureName(1, "b.bmp");
  EXPECT_EQ(s.PictureCount(), 3);
  s.SetPictureName(3, std::string(400, 'x'));
  // A name is cut to 299 bytes, and index 20 is past the last of the 20 slots, so it reads as
  // empty.
  EXPECT_EQ(s.PictureName(3).size(), 299u);
  EXPECT_EQ(s.PictureName(20), "");
  s.ClearPictures();
  EXPECT_EQ(s.PictureCount(), 0);
}

TEST(SettingsText, CellSizesAndColoursAsTyped) {
  const struct {
    const char* text;
    int cell;
  } cells[] = {{"0", 14}, {"250", 14}, {"-5", 14}, {"", 14},  {"abc", 14},
               {"1", 1},  {"100", 100}, {"101", 14}, {" 37px", 37}, {"+8", 8}};
  // CellSizeFromText reads a leading integer after spaces, with an optional sign and any text
  // behind it. It gives 14 for unreadable text or a value outside 1 to 100.
  for (const auto& c : cells) EXPECT_EQ(DisplaySettings::CellSizeFromText(c.text), c.cell) << c.text;

  const struct {
    const char* text;
    uint32_t colour;
  } colours[] = {
      {"rgb(300, 20,5)", 0x0005142C},  // 300 cut to its low 8 bits: 44
      {"RGB(1,2,3)", 0x00030201},
      {"12,34,56", 0x0038220C},
      {"RGB(10)", 0x0000000A},         // missing numbers count as 0
      {"RGB(1, 2 ,3)", 0x00000201},    // the comma must follow the number
      {"RGB(-1,0,0)", 0x000000FF},
      {"", 0},
      {"rgb(rgb(7,8,9", 0x00090807},   // every "RGB(" is removed
  };
  // Red goes to the low byte, green to the next and blue to the third, so RGB(1,2,3) is
  // 0x00030201. Each number keeps only its low 8 bits, so -1 gives 255.
  for (const auto& c : colours) EXPECT_EQ(ParseRgbText(c.text), c.colour) << c.text;

  EXPECT_EQ(FormatRgbText(0x00030201), "RGB(1,2,3)");
  // FormatRgbText ignores the high byte, so 0xFFFFFFFF prints three 255s.
  EXPECT_EQ(FormatRgbText(0xFFFFFFFF), "RGB(255,255,255)");
  EXPECT_EQ(ParseRgbText(FormatRgbText(0x00A0B0C0)), 0x00A0B0C0u);
  // ParseLeadingInt stops at the int32 limits instead of wrapping.
  EXPECT_EQ(ParseLeadingInt("99999999999"), 2147483647);
  EXPECT_EQ(ParseLeadingInt("-99999999999"), -2147483647 - 1);
}

}  // namespace
