#include "reader/settings/VoiceSettings.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Rebuilds a signed 32-bit value from the four bytes at `at`, lowest byte first, so at + 4 must
// not pass the end of bytes. Each byte goes through unsigned char first, so a byte of 0x80 or more
// is not sign-extended into the higher bits.
int32_t IntAt(const std::string& bytes, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

class VoiceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(m_env.Drive('D') + "/prog/data"); }
  const char* Path() const { return "D:\\prog\\data\\ttsconfig.dat"; }
  std::string ReadFile() const { return m_env.ReadFile("drive_d/prog/data/ttsconfig.dat"); }
  void WriteFile(const std::string& bytes) const { m_env.WriteFile("drive_d/prog/data/ttsconfig.dat", bytes); }
  TestEnv m_env;
};

TEST_F(VoiceSettingsTest, RecordIsWrittenWholeAndReadsBack) {
  const std::string voice = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\VoiceA";
  VoiceSettings s;
  s.m_rate = -7;
  s.m_backColour = 0x00123456;
  s.m_textColour = 0x00ABCDEF;
  s.SetVoice(voice);
  ASSERT_TRUE(s.Write(Path()));
  const std::string b = ReadFile();
  // The size does not depend on the voice: 12 bytes of integers plus a 500-byte voice field.
  ASSERT_EQ(b.size(), 512u);
  EXPECT_EQ(IntAt(b, 0), -7);
  EXPECT_EQ(IntAt(b, 4), 0x00123456);
  EXPECT_EQ(IntAt(b, 8), 0x00ABCDEF);
  EXPECT_EQ(b.substr(12, voice.size() + 1), voice + std::string(1, '\0'));
  // From the voice's NUL to the end the field is all zero, which is 512 - 12 - voice.size() = 500
  // - voice.size() bytes.
  EXPECT_EQ(b.substr(12 + voice.size()), std::string(500 - voice.size(), '\0'));

  VoiceSettings back;
  // A rate that differs from the stored one shows that Read overwrites the field rather than
  // leaving it.
  back.m_rate = 3;
  EXPECT_TRUE(back.Read(Path()));
  EXPECT_TRUE(back == s);
  EXPECT_EQ(back.Voice(), voice);
}

TEST_F(VoiceSettingsTest, MissingOrShortFileGivesTheDefaults) {
  VoiceSettings s;
  s.m_rate = 4;
  s.SetVoice("old");
  EXPECT_FALSE(s.Read(Path()));  // read over the defaults, not over what the record held
  EXPECT_EQ(s.m_rate, 0);
  EXPECT_EQ(s.m_backColour, 0x00008000u);
  EXPECT_EQ(s.m_textColour, 0x00FFFFFFu);
  EXPECT_EQ(s.Voice(), "");

  WriteFile(std::string("\x05\x00\x00\x00\x01\x02", 6));  // the rate and half a colour
  EXPECT_TRUE(s.Read(Path()));
  EXPECT_EQ(s.m_rate, 5);
  EXPECT_EQ(s.m_backColour, 0x00000201u);
  // The text colour lies wholly past the six bytes, so it keeps its default.
  EXPECT_EQ(s.m_textColour, 0x00FFFFFFu);

  // A voice field without its NUL still ends inside the record.
  WriteFile(std::string(12, '\0') + std::string(500, 'v'));
  EXPECT_TRUE(s.Read(Path()));
  // 500 bytes of 'v' with no NUL give 499 characters, because the field's last byte is not taken
  // into the voice.
  EXPECT_EQ(s.Voice(), std::string(499, 'v'));
}

TEST(VoiceSettingsRate, TypedAndShownRates) {
  const struct {
    const char* text;
    int stored;
  } typed[] = {{"25", 10}, {"-25", -10}, {"-11", -10}, {"-10", -10}, {"10", 10}, {"0", 0}, {"abc", 0}, {" -3x", -3}, {"", 0}};
  // Typed text is read as a leading integer, with leading blanks skipped and trailing text
  // ignored, then clamped to -10..10. Text with no number gives 0.
  for (const auto& t : typed) EXPECT_EQ(VoiceSettings::RateFromText(t.text), t.stored) << t.text;

  // A stored rate outside -10..10 is shown as 0 rather than clamped.
  const int shown[][2] = {{11, 0}, {-11, 0}, {-10, -10}, {10, 10}, {7, 7}};
  for (const auto& s : shown) {
    VoiceSettings v;
    v.m_rate = s[0];
    EXPECT_EQ(v.ShownRate(), s[1]) << s[0];
  }

  VoiceSettings v;
  v.SetVoice(std::string(400, 'x'));
  // SetVoice cuts the voice to 300 characters.
  EXPECT_EQ(v.Voice().size(), 300u);
}

}  // namespace
