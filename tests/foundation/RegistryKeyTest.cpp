/*
 * Tests of CRegistryKey against a sandboxed registry that TestEnv sets up and that the reg::
 * helpers read and write directly. The tests cover which root handles SetRootKey accepts, when
 * OpenKey creates a key and what path it keeps after a failure, the 254-byte string limit and the
 * value types, and that written values persist in a registry.ini file. They end with the order in
 * which GetSiblingBrowserPath looks for the program.
 */
#include "foundation/registry/RegistryKey.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace reg = platform::registry;

namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  // SiblingBrowserPath sets ProgramFiles, and a later test would otherwise find that folder still
  // set.
  void TearDown() override { unsetenv("ProgramFiles"); }
  TestEnv m_env;
};

}  // namespace

TEST_F(RegistryKeyTest, OnlyThePredefinedRootsAreAccepted) {
  CRegistryKey key;
  for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS})
    EXPECT_EQ(key.SetRootKey(root), 1) << root;
  // After Reset the root is the default HKEY_CURRENT_USER, so the refused roots below can be shown
  // to leave it unchanged.
  key.Reset();
  // Null, values outside the four accepted roots and a large plain number each give 0 and keep the
  // current root.
  for (HKEY root : {HKEY{0}, HKEY{0x80000004}, HKEY{0x80000005}, HKEY{0x7FFFFFFF}})
    EXPECT_EQ(key.SetRootKey(root), 0) << root;
  // The root stayed HKEY_CURRENT_USER.
  ASSERT_EQ(key.OpenKey("software\\test", 1), 1);
  ASSERT_EQ(key.WriteString("v", "x"), 1);
  std::string value;
  EXPECT_TRUE(reg::GetString(reg::Root::CurrentUser, "software\\test", "v", value));
}

TEST_F(RegistryKeyTest, OpenKeyCreatesOrRefusesAndKeepsThePath) {
  CRegistryKey key;
  key.SetRootKey(HKEY_LOCAL_MACHINE);
  // A flag of 0 only opens, so a missing key fails and nothing is created on the way.
  EXPECT_EQ(key.OpenKey("software\\quenmoor\\webbo", 0), 0);  // missing, not created
  EXPECT_FALSE(reg::KeyExists(reg::Root::LocalMachine, "software\\quenmoor\\webbo"));
  ASSERT_EQ(key.OpenKey("software\\quenmoor\\webbo", 1), 1);
  EXPECT_TRUE(reg::KeyExists(reg::Root::LocalMachine, "software\\quenmoor"));
  ASSERT_EQ(key.WriteString("path", "D:\\webbo\\"), 1);
  // A failed open leaves the key opened before in place, as the read after it shows.
  EXPECT_EQ(key.OpenKey("software\\other", 0), 0);
  EXPECT_EQ(key.ReadString("path", "-"), "D:\\webbo\\");  // still the key opened before
  EXPECT_EQ(key.OpenKey("SOFTWARE\\Quenmoor\\WEBBO", 0), 1);  // key paths ignore ASCII case
  EXPECT_EQ(key.ReadString("PATH", "-"), "D:\\webbo\\");
  // An empty path succeeds and opens the root itself.
  EXPECT_EQ(key.OpenKey("", 0), 1);
}

TEST_F(RegistryKeyTest, StringLimitsAndTypes) {
  CRegistryKey key;
  ASSERT_EQ(key.OpenKey("software\\limits", 1), 1);
  // 254 characters fit; 255 are refused, and then no value is stored at all (its type reads as 0).
  const std::string s254(254, 'a'), s255(255, 'b');
  EXPECT_EQ(key.WriteString("v254", s254), 1);
  EXPECT_EQ(key.ReadString("v254", "default"), s254);
  EXPECT_EQ(key.GetValueType("v254"), REG_SZ);
  EXPECT_EQ(key.WriteString("v255", s255), 0);
  EXPECT_EQ(key.GetValueType("v255"), 0);
  EXPECT_EQ(key.ReadString("v255", "default"), "default");

  // A value longer than the read buffer, written by someone else, reads as the default.
  ASSERT_TRUE(reg::SetString(reg::Root::CurrentUser, "software\\limits", "long", s255));
  // ReadString returns the default here, not a cut value.
  EXPECT_EQ(key.ReadString("long", "default"), "default");
  ASSERT_TRUE(reg::SetDword(reg::Root::CurrentUser, "software\\limits", "n", 7));
  EXPECT_EQ(key.GetValueType("n"), REG_DWORD);
  // A DWORD is not converted to text; ReadString falls back to the default.
  EXPECT_EQ(key.ReadString("n", "default"), "default");
  EXPECT_EQ(key.ReadString("missing", "default"), "default");
  EXPECT_EQ(key.GetValueType("missing"), 0);

  // Names and values are GBK bytes and round-trip unchanged.
  EXPECT_EQ(key.WriteString(GBK("名"), GBK("中文值")), 1);
  EXPECT_EQ(key.ReadString(GBK("名"), ""), GBK("中文值"));
}

TEST_F(RegistryKeyTest, RootsAreSeparateAndValuesOutliveTheObject) {
  {
    CRegistryKey key;
    key.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_EQ(key.OpenKey("software\\quenmoor\\tool", 1), 1);
    ASSERT_EQ(key.WriteString("ver", "3"), 1);
  }
  CRegistryKey other;
  // A new object starts at HKEY_CURRENT_USER, where the value written under HKEY_LOCAL_MACHINE
  // does not exist.
  ASSERT_EQ(other.OpenKey("software\\quenmoor\\tool", 1), 1);  // HKEY_CURRENT_USER
  EXPECT_EQ(other.ReadString("ver", "none"), "none");
  other.SetRootKey(HKEY_LOCAL_MACHINE);
  // Changing the root keeps the opened path, so the same path now finds the value.
  EXPECT_EQ(other.ReadString("ver", "none"), "3");
  other.Reset();
  EXPECT_EQ(other.ReadString("ver", "none"), "none");  // root and path reset
  // The store lives in a file under the sandbox root, which is why the values outlive the object.
  EXPECT_TRUE(std::filesystem::exists(m_env.Root() + "/registry.ini"));
}

TEST_F(RegistryKeyTest, SiblingBrowserPath) {
  // Nothing installed: "" and the key exists afterwards.
  EXPECT_EQ(GetSiblingBrowserPath(), "");
  EXPECT_TRUE(reg::KeyExists(reg::Root::LocalMachine, "software\\quenmoor\\webbo"));

  setenv("ProgramFiles", "C:\\Program Files", 1);
  m_env.WriteFile("drive_c/Program Files/qmsoft/webbo/webbo.exe", "elf");
  EXPECT_EQ(GetSiblingBrowserPath(), "C:\\Program Files\\qmsoft\\webbo\\webbo.exe");

  m_env.WriteFile("drive_d/tools/webbo.exe", "elf");
  // A path value in the key wins over ProgramFiles; it ends in '\' and the program name is
  // appended to it.
  ASSERT_TRUE(reg::SetString(reg::Root::LocalMachine, "software\\quenmoor\\webbo", "path", "D:\\tools\\"));
  EXPECT_EQ(GetSiblingBrowserPath(), "D:\\tools\\webbo.exe");
}
