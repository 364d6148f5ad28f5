// The client identifier: kept when usable, made and stored when not, cached for the run.
#include "novels/p2p/ClientId.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

namespace {

// A made identifier is the prefix, three five-digit numbers (15 digits), a bar and a 14-digit
// local time: 9 + 15 + 1 + 14 = 39 characters.
const std::regex kMadeId(R"(^CID\|V2\|QM[0-9]{15}\|[0-9]{14}$)");

// Local time as YYYYMMDDhhmmss, the form that ends a made identifier.
std::string LocalStamp(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
  return buf;
}

class ClientIdTest : public ::testing::Test {
 protected:
  // Points ProgramFiles into the test drive so the identifier file lands under drive_c, and clears
  // the cached identifier.
  void SetUp() override {
    if (const char* old = getenv("ProgramFiles")) m_oldProgramFiles = old, m_hadProgramFiles = true;
    setenv("ProgramFiles", "C:\\Program Files", 1);
    g_clientId.clear();
  }
  // Puts ProgramFiles back as it was, or unsets it if it was absent.
  void TearDown() override {
    g_clientId.clear();
    if (m_hadProgramFiles) setenv("ProgramFiles", m_oldProgramFiles.c_str(), 1);
    else unsetenv("ProgramFiles");
  }
  static constexpr const char* kFile = "drive_c/Program Files/qmsoft/cidqmtxt2.ini";
  bool FileExists() const { return std::filesystem::exists(m_env.Root() + "/" + kFile); }

  TestEnv m_env;
  std::string m_oldProgramFiles;
  bool m_hadProgramFiles = false;
};

// Values from 5 to 200 bytes are returned and the file is left alone; otherwise a new identifier
// is made and the file is rewritten with only its [CID] section.
TEST_F(ClientIdTest, StoredValueIsKeptOnlyWhenFiveTo200BytesLong) {
  struct Case {
    const char* what;
    bool writeFile;
    std::string value;
    bool kept;
  };
  const Case cases[] = {
      {"missing file", false, "", false},
      {"empty value", true, "", false},
      {"4 bytes", true, "abcd", false},
      {"5 bytes", true, "a b|c", true},
      {"200 bytes", true, std::string(200, 'x'), true},
      {"201 bytes", true, std::string(201, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_clientId.clear();
    std::filesystem::remove_all(m_env.Root() + "/drive_c/Program Files");
    const std::string stored = "// made at set-up\r\n[CID]\r\n" + c.value + "\r\n";
    if (c.writeFile) m_env.WriteFile(kFile, stored);
    // Taking the time on both sides lets the stamp match even when the call crosses a second
    // boundary.
    const std::time_t before = std::time(nullptr);
    const std::string id = GetClientId();
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(g_clientId, id);
    if (c.kept) {
      EXPECT_EQ(id, c.value);
      EXPECT_EQ(m_env.ReadFile(kFile), stored);
    } else {
      ASSERT_EQ(id.size(), 39u);
      EXPECT_TRUE(std::regex_match(id, kMadeId)) << id;
      // The stamp starts after CID|V2|QM (9), the 15 digits and the bar: offset 25.
      const std::string stamp = id.substr(25);
      EXPECT_TRUE(stamp == LocalStamp(before) || stamp == LocalStamp(after)) << stamp;
      EXPECT_EQ(m_env.ReadFile(kFile), "[CID]\r\n" + id + "\r\n");
    }
  }
}

TEST_F(ClientIdTest, ReadOncePerRun) {
  const std::string first = GetClientId();
  m_env.WriteFile(kFile, "[CID]\r\nOTHER-ID\r\n");
  EXPECT_EQ(GetClientId(), first);
  // A new run reads the file again and takes any usable text as it is.
  g_clientId.clear();
  EXPECT_EQ(GetClientId(), "OTHER-ID");
}

TEST_F(ClientIdTest, UnwritableFileLeavesAnIdentifierForThisRunOnly) {
  // A file where the folder should be: neither the folder nor the identifier file can be made.
  m_env.WriteFile("drive_c/Program Files/qmsoft", "in the way");
  // The identifier is made and then cached for this run even though it cannot be stored.
  const std::string id = GetClientId();
  EXPECT_TRUE(std::regex_match(id, kMadeId)) << id;
  EXPECT_EQ(GetClientId(), id);
  EXPECT_FALSE(FileExists());
}

TEST(MakeClientIdTest, NumbersAreZeroPaddedAndDateHasNoSeparators) {
  std::tm local{};
  local.tm_year = 2009 - 1900;
  // tm_mon counts from 0, so 1 is February and the date reads 0203.
  local.tm_mon = 1;
  local.tm_mday = 3;
  local.tm_hour = 4;
  local.tm_min = 5;
  local.tm_sec = 6;
  // -1 lets mktime work out daylight saving itself.
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  const std::string id = MakeClientId(t);
  EXPECT_EQ(id.substr(24), "|20090203040506");
  // Over many seeds small numbers come up; each one still takes five digits.
  std::set<std::string> numbers;
  bool sawSmall = false;
  // Each of 300 consecutive seconds is used as a seed.
  for (std::time_t s = t; s < t + 300; ++s) {
    const std::string made = MakeClientId(s);
    ASSERT_TRUE(std::regex_match(made, kMadeId)) << made;
    ASSERT_EQ(made.substr(0, 9), "CID|V2|QM");
    for (int i = 0; i < 3; ++i) {
      // Each five-digit group is parsed and checked to be no more than 32767.
      const int n = std::stoi(made.substr(9 + 5 * i, 5));
      EXPECT_LE(n, 32767);
      sawSmall = sawSmall || n < 10000;
    }
    numbers.insert(made.substr(9, 15));
  }
  EXPECT_TRUE(sawSmall);
  // More than 250 distinct numbers from 300 seeds shows that the seed changes the numbers.
  EXPECT_GT(numbers.size(), 250u);
  // The same second gives the same numbers.
  EXPECT_EQ(MakeClientId(t), id);
}

}  // namespace
