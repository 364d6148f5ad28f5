/*
 * Tests the registry store kept in registry.ini under the test environment's root. Keys are made
 * with their parents, and key paths and value names match regardless of case. String and dword
 * values read back with their types, and a forked child's write is read back by the parent.
 */
#include "platform/Registry.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace reg = platform::registry;
using reg::Root;

TEST(Registry, KeysValuesAndTheirSpelling) {
  TestEnv env;
  EXPECT_EQ(reg::StorePath(), env.Root() + "/registry.ini");
  EXPECT_FALSE(reg::SetString(Root::LocalMachine, "software\\a", "v", "x"));  // key missing
  ASSERT_TRUE(reg::CreateKey(Root::LocalMachine, "software\\a\\b"));
  // The lookup matches an upper-case spelling and one with '/' separators, including a leading and
  // trailing slash; the CurrentUser root is kept apart.
  EXPECT_TRUE(reg::KeyExists(Root::LocalMachine, "SOFTWARE\\A"));  // parents are created
  EXPECT_TRUE(reg::KeyExists(Root::LocalMachine, "/software/a/b/"));
  EXPECT_FALSE(reg::KeyExists(Root::CurrentUser, "software\\a"));

  // Names and texts that the file's own syntax uses survive a round trip.
  const std::pair<std::string, std::string> values[] = {
      {"path", "D:\\tools\\"}, {"a=b", "c=d"}, {"[x]", "[y]"}, {"", "default value"},
      {"lines", "one\r\ntwo"}, {"\\", "\\\\"}, {"\x81\x5C", "\x81\x5C"},
  };
  for (const auto& [name, text] : values) ASSERT_TRUE(reg::SetString(Root::LocalMachine, "software\\a\\b", name, text));
  for (const auto& [name, text] : values) {
    std::string read;
    EXPECT_TRUE(reg::GetString(Root::LocalMachine, "software\\a\\b", name, read)) << name;
    EXPECT_EQ(read, text) << name;
    EXPECT_EQ(reg::GetValueType(Root::LocalMachine, "software\\a\\b", name), reg::kString) << name;
  }
  uint32_t n = 0;
  // 4000000000 is above the largest signed 32-bit value, so the round trip checks all 32 unsigned
  // bits.
  ASSERT_TRUE(reg::SetDword(Root::LocalMachine, "software\\a\\b", "n", 4000000000u));
  EXPECT_TRUE(reg::GetDword(Root::LocalMachine, "software\\a\\b", "N", n));
  EXPECT_EQ(n, 4000000000u);
  std::string s;
  // GetString fails on a dword value instead of converting it.
  EXPECT_FALSE(reg::GetString(Root::LocalMachine, "software\\a\\b", "n", s));
  EXPECT_EQ(reg::GetValueType(Root::LocalMachine, "software\\a\\b", "missing"), reg::kNone);
}

TEST(Registry, TheRootKeyHoldsValuesOfItsOwn) {
  TestEnv env;
  // The empty path names the root key itself, which exists without CreateKey.
  EXPECT_TRUE(reg::KeyExists(Root::Users, ""));
  ASSERT_TRUE(reg::SetString(Root::Users, "", "top", "1"));
  std::string v;
  EXPECT_TRUE(reg::GetString(Root::Users, "", "top", v));
  EXPECT_EQ(v, "1");
  EXPECT_FALSE(reg::GetString(Root::ClassesRoot, "", "top", v));
}

TEST(Registry, AnotherProcessSeesTheValue) {
  TestEnv env;
  ASSERT_TRUE(reg::CreateKey(Root::CurrentUser, "software\\shared"));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child exits with 0 only if SetString succeeded, so the parent's read afterwards shows the
  // value reached the shared file.
  if (child == 0) _exit(reg::SetString(Root::CurrentUser, "software\\shared", "from", "child") ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string v;
  EXPECT_TRUE(reg::GetString(Root::CurrentUser, "software\\shared", "from", v));
  EXPECT_EQ(v, "child");
}
