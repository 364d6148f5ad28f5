/*
 * Checks how share settings are read from, written to and normalised in data/share.ini, and how
 * the registration page address is chosen. Each test makes a temporary program folder the working
 * directory so the relative data path lands there. Afterwards it restores the folder and clears
 * AppSettings overrides.
 */
#include "reader/share/ShareSettings.h"

#include "foundation/config/AppSettings.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ShareSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldFolder = std::filesystem::current_path();
    m_env.WriteFile("prog/data/.keep", "");
    std::filesystem::current_path(m_env.Root() + "/prog");
  }
  void TearDown() override {
    std::filesystem::current_path(m_oldFolder);
    AppSettings::ClearOverrides();
  }
  std::string Stored() const { return m_env.ReadFile("prog/data/share.ini"); }

  TestEnv m_env;
  std::filesystem::path m_oldFolder;
};

TEST_F(ShareSettingsTest, MissingFileGivesDefaults) {
  // The preset values show that a missing file still overwrites both outputs with the defaults and
  // returns 0.
  std::string name = "x";
  int flag = 5;
  EXPECT_EQ(CShareSettings::ReadShareSettings(name, flag), 0);
  EXPECT_EQ(name, GBK("阅读分享"));
  EXPECT_EQ(flag, 0);
}

TEST_F(ShareSettingsTest, ReadsStoredValues) {
  // Rows trace the reader: NONE or a missing USER section gives the default name, a nonzero number
  // such as 7 or -1 reads as 1, and a non-number or missing NO_SHOW reads as 0.
  struct Case {
    std::string file, name;
    int flag;
  } cases[] = {
      {"[USER]\r\nNONE\r\n[NO_SHOW]\r\n0\r\n", GBK("阅读分享"), 0},
      {"[USER]\r\n" + GBK("张三") + "\r\n[NO_SHOW]\r\n1\r\n", GBK("张三"), 1},
      {"[NO_SHOW]\r\n7\r\n", GBK("阅读分享"), 1},
      {"[USER]\r\nbob\r\n[NO_SHOW]\r\n-1\r\n", "bob", 1},
      {"[USER]\r\nbob\r\n[NO_SHOW]\r\nyes\r\n", "bob", 0},
      {"[USER]\r\nbob\r\n", "bob", 0},
      {"", GBK("阅读分享"), 0},
  };
  for (const Case& c : cases) {
    m_env.WriteFile("prog/data/share.ini", c.file);
    std::string name;
    // -1 is not among the expected flags, so each case proves the reader set it.
    int flag = -1;
    CShareSettings::ReadShareSettings(name, flag);
    EXPECT_EQ(name, c.name) << c.file;
    EXPECT_EQ(flag, c.flag) << c.file;
  }
}

TEST_F(ShareSettingsTest, WritesFourLinesAndReadsThemBack) {
  // Success returns 0 and the file holds four CRLF-ended lines: section, name, section, flag.
  EXPECT_EQ(CShareSettings::WriteShareSettings(GBK("张三"), 1), 0);
  EXPECT_EQ(Stored(), "[USER]\r\n" + GBK("张三") + "\r\n[NO_SHOW]\r\n1\r\n");
  std::string name;
  int flag = 0;
  CShareSettings::ReadShareSettings(name, flag);
  EXPECT_EQ(name, GBK("张三"));
  EXPECT_EQ(flag, 1);

  // Written whole: a shorter second write leaves nothing of the first behind.
  CShareSettings::WriteShareSettings("NONE", 0);
  EXPECT_EQ(Stored(), "[USER]\r\nNONE\r\n[NO_SHOW]\r\n0\r\n");
}

TEST_F(ShareSettingsTest, WriteFailsQuietlyWithoutDataFolder) {
  // With prog/data gone the write returns 1 and does not recreate the folder.
  std::filesystem::remove_all(m_env.Root() + "/prog/data");
  EXPECT_EQ(CShareSettings::WriteShareSettings("bob", 1), 1);
  EXPECT_FALSE(std::filesystem::exists(m_env.Root() + "/prog/data"));
}

TEST_F(ShareSettingsTest, SaveStepNormalisesTheName) {
  // SaveFromDialog returns the name to show and stores the name to keep: blank, NONE after
  // trimming, or the default name itself are stored as NONE. A 50-byte cut would split 中 after 49
  // a's, so it is dropped; after 48 a's, 中 ends at byte 50 and stays.
  struct Case {
    std::string edit, shown, stored;
  } cases[] = {
      {"", GBK("阅读分享"), "NONE"},
      {"   ", GBK("阅读分享"), "NONE"},
      {"NONE", GBK("阅读分享"), "NONE"},
      {" NONE\t", GBK("阅读分享"), "NONE"},
      {GBK("阅读分享"), GBK("阅读分享"), "NONE"},
      {"  bob ", "bob", "bob"},
      {std::string(60, 'a'), std::string(50, 'a'), std::string(50, 'a')},
      // A cut never splits a double-byte character.
      {std::string(49, 'a') + GBK("中文"), std::string(49, 'a'), std::string(49, 'a')},
      {std::string(48, 'a') + GBK("中文"), std::string(48, 'a') + GBK("中"), std::string(48, 'a') + GBK("中")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CShareSettings::SaveFromDialog(c.edit, true), c.shown) << c.edit;
    EXPECT_EQ(Stored(), "[USER]\r\n" + c.stored + "\r\n[NO_SHOW]\r\n1\r\n") << c.edit;
  }
}

TEST_F(ShareSettingsTest, RegistrationPageFromMainConfigOrBookstoreHost) {
  // Without READ_BOOK_MYNET_URL in main.htm the address is the bookstore host plus /mynet/; once
  // main.htm has that entry, the entry is used.
  AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.1:9");
  EXPECT_EQ(CShareSettings::RegistrationUrl(), "http://127.0.0.1:9/mynet/");
  m_env.WriteFile("prog/data/main.htm", "[READ_BOOK_MYNET_URL]\r\nhttp://127.0.0.1:9/reg.asp\r\n");
  EXPECT_EQ(CShareSettings::RegistrationUrl(), "http://127.0.0.1:9/reg.asp");

  std::string opened;
  CShareSettings::SetPageOpener([&](const std::string& url) { opened = url; });
  CShareSettings::OpenRegistrationPage();
  CShareSettings::SetPageOpener(nullptr);
  EXPECT_EQ(opened, "http://127.0.0.1:9/reg.asp");
  CShareSettings::OpenRegistrationPage();  // no opener: nothing happens
}

}  // namespace
