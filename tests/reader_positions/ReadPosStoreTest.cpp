/*
 * Exercises the reading-position store. Keys are lower-cased (trail bytes of double-byte
 * characters excepted) with TABs turned into blanks, and offsets are kept non-negative and stamped
 * with the current time. The table loads from and saves to data/lable_now.ini under the working
 * folder, one CRLF line per slot holding offset, local date-time and key, separated by TABs. When
 * all kMaxEntries slots are in use, a new key takes the slot of the first oldest entry. Further
 * tests cover an empty store, an unreadable file kept aside as .bad, and a folder that cannot be
 * written.
 */
#include "reader/bookmarks/ReadPosStore.h"

#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace {

// The store's file lives in data\ of the working folder: each test works in a program
// folder of its own.
class ReadPosStoreTest : public ::testing::Test {
 protected:
  // The store opens its file relative to the working folder, so each test moves into its own prog
  // folder, and TearDown moves back so later tests are not affected.
  void SetUp() override {
    m_oldFolder = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/prog/data");
    std::filesystem::current_path(m_env.Root() + "/prog");
  }
  void TearDown() override { std::filesystem::current_path(m_oldFolder); }

  void WriteFile(const std::string& text) { m_env.WriteFile("prog/data/lable_now.ini", text); }
  std::string ReadFile() const { return m_env.ReadFile("prog/data/lable_now.ini"); }

  // Turns a local calendar time into seconds the way mktime does, with tm_isdst = -1 leaving
  // daylight saving to mktime. For example, Local(2015, 1, 2, 3, 4, 5) is the time a line dated
  // 2015-01-02 03:04:05 should load as.
  static int32_t Local(int year, int month, int day, int hour, int minute, int second) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int32_t>(mktime(&t));
  }

  TestEnv m_env;
  std::filesystem::path m_oldFolder;
};

TEST_F(ReadPosStoreTest, KeysAreNormalisedAndOffsetsKeptNonNegative) {
  CReadPosStore store;
  const int32_t before = static_cast<int32_t>(time(nullptr));
  // A negative offset is stored as 0 and the key is folded to lower case. Set returns 0 when it
  // fills a new slot and 1 when it updates an existing key.
  EXPECT_EQ(store.Set("OPEN_D:\\Books\\A.txt", -5), 0);
  EXPECT_EQ(store.Entry(0).m_strKey, "open_d:\\books\\a.txt");
  EXPECT_EQ(store.Entry(0).m_nOffset, 0);
  EXPECT_GE(store.Entry(0).m_time, before);
  // Get folds its key the same way, so any casing finds the entry.
  EXPECT_EQ(store.Get("OPEN_D:\\BOOKS\\A.TXT"), 0);

  EXPECT_EQ(store.Set("open_d:\\books\\a.txt", 420), 1);  // the same book: updated
  EXPECT_EQ(store.Get("OPEN_D:\\BOOKS\\A.TXT"), 420);
  EXPECT_EQ(store.GetCount(), 1);

  // TAB becomes a blank; the trail bytes of double-byte characters are not case-folded.
  EXPECT_EQ(store.Set(GBK("Open_和諧\tBook"), 7), 0);
  EXPECT_EQ(store.Entry(1).m_strKey, GBK("open_和諧 book"));
  EXPECT_EQ(store.Get(GBK("OPEN_和諧 BOOK")), 7);
  EXPECT_EQ(store.Get(GBK("open_和諧 book")), 7);
  // An unknown key reads as offset 0, the same as a stored 0.
  EXPECT_EQ(store.Get("missing"), 0);
}

TEST_F(ReadPosStoreTest, LoadReadsEachLineIntoASlot) {
  // Lines with fewer than three TAB-separated fields still take a slot, and blank lines take none.
  // "//" starts no comment, and a date that does not parse leaves time 0.
  WriteFile(
      "12\t2015-01-02 03:04:05\topen_x\t\r\n"
      "only\ttwo\r\n"
      "\r\n\r\n"
      "// 7\t2016-05-06 07:08:09\tcomment_is_a_record\t\r\n"
      "30\tno date\topen_y\t\r\n"
      "40\t1900-01-01 00:00:00\topen_z\t\r\n");
  CReadPosStore store;
  EXPECT_EQ(store.Load(), 0);
  ASSERT_EQ(store.GetCount(), 5);
  EXPECT_EQ(store.Entry(0).m_nOffset, 12);
  EXPECT_EQ(store.Entry(0).m_strKey, "open_x");
  EXPECT_EQ(store.Entry(0).m_time, Local(2015, 1, 2, 3, 4, 5));
  EXPECT_EQ(store.Entry(1).m_strKey, "");  // too few fields: an empty slot
  EXPECT_EQ(store.Entry(1).m_time, 0);
  EXPECT_EQ(store.Entry(2).m_strKey, "comment_is_a_record");
  // Dates that give no valid time leave the oldest possible time.
  EXPECT_EQ(store.Entry(3).m_time, 0);
  EXPECT_EQ(store.Entry(3).m_nOffset, 30);
  // A year of 1900 gives no valid time either, so the time stays 0 while the offset and key are
  // kept.
  EXPECT_EQ(store.Entry(4).m_time, 0);
  EXPECT_EQ(store.Get("open_z"), 40);

  // With the file gone, Load still returns 0 and empties the table instead of keeping the earlier
  // entries.
  std::filesystem::remove("data/lable_now.ini");
  EXPECT_EQ(store.Load(), 0);
  EXPECT_EQ(store.GetCount(), 0);
}

TEST_F(ReadPosStoreTest, FullStoreReplacesTheFirstOldestEntry) {
  std::string text;
  for (int i = 0; i < CReadPosStore::kMaxEntries + 10; ++i) {
    // Entries 7 and 300 share the oldest time; lines beyond the 1,024th are not read.
    int year = i == 7 || i == 300 ? 2001 : 2010;
    char line[128];
    snprintf(line, sizeof line, "%d\t%d-03-04 05:06:07\tbook%d\t\r\n", i, year, i);
    text += line;
  }
  WriteFile(text);
  CReadPosStore store;
  store.Load();
  ASSERT_EQ(store.GetCount(), CReadPosStore::kMaxEntries);
  // book1030 lies past the last slot, so it was never loaded.
  EXPECT_EQ(store.Get("book1030"), 0);
  // Among equal oldest times, FindOldest returns the lowest index: 7 and 300 are both dated 2001.
  EXPECT_EQ(store.FindOldest(), 7);

  // The new key replaces slot 7 and is stamped now, which leaves slot 300 as the only 2001 entry.
  EXPECT_EQ(store.Set("new", 99), 1);
  EXPECT_EQ(store.Entry(7).m_strKey, "new");
  EXPECT_EQ(store.Get("book7"), 0);
  EXPECT_EQ(store.FindOldest(), 300);
  // The update stamps book300 now as well, so every slot is then from 2010 or later, and the tie
  // among the 2010 slots goes to index 0.
  EXPECT_EQ(store.Set("book300", 5), 1);  // an existing key is updated in place
  EXPECT_EQ(store.FindOldest(), 0);
  EXPECT_EQ(store.GetCount(), CReadPosStore::kMaxEntries);
}

TEST_F(ReadPosStoreTest, SaveWritesEveryEntryAndSkipsAnEmptyStore) {
  WriteFile("previous contents");
  CReadPosStore store;
  // An empty store writes nothing and returns 1, so the file's previous contents survive.
  EXPECT_EQ(store.Save(), 1);
  EXPECT_EQ(ReadFile(), "previous contents");

  WriteFile("12\t2015-01-02 03:04:05\topen_x\t\r\nbroken\r\n40\tno date\topen_z\t\r\n");
  store.Load();
  store.Set(GBK("open_书"), 77);
  EXPECT_EQ(store.Save(), 0);

  // The slot loaded from "broken" has time 0, which Save writes as the local date-time of second
  // 0. The expected text is formatted the same way, so it holds in any time zone.
  char zeroTime[32];
  time_t zero = 0;
  struct tm t = {};
  localtime_r(&zero, &t);
  strftime(zeroTime, sizeof zeroTime, "%Y-%m-%d %H:%M:%S", &t);
  const std::string written = ReadFile();
  const std::string expectedHead = "12\t2015-01-02 03:04:05\topen_x\t\r\n0\t" + std::string(zeroTime) +
                                   "\t\t\r\n40\t" + zeroTime + "\topen_z\t\r\n77\t";
  // The new entry follows the loaded ones in slot order. Only head and tail are compared because
  // its timestamp is the save time.
  EXPECT_EQ(written.substr(0, expectedHead.size()), expectedHead);
  const std::string tail = "\t" + GBK("open_书") + "\t\r\n";
  EXPECT_EQ(written.substr(written.size() - tail.size()), tail);

  // What was saved reads back the same, the broken slot included.
  CReadPosStore again;
  again.Load();
  ASSERT_EQ(again.GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(again.Entry(i).m_strKey, store.Entry(i).m_strKey) << i;
    EXPECT_EQ(again.Entry(i).m_nOffset, store.Entry(i).m_nOffset) << i;
    EXPECT_EQ(again.Entry(i).m_time, store.Entry(i).m_time) << i;
  }
}

// A file that gave no position (damaged, zeroed by a crash, a folder in its place) is kept
// as the one .bad copy before this run's positions are written; a readable file is not.
TEST_F(ReadPosStoreTest, UnreadableFileIsKeptBesideBeforeTheFirstWrite) {
  // For each unreadable content, the first Save after Load overwrites an older .bad copy with that
  // content. A second Save by the same store leaves the copy alone.
  const std::string bad = "prog/data/lable_now.ini.bad";
  const std::string zeroed(300, '\0');
  for (const std::string& contents : {std::string("\x01\x02 not a position file\r\n\xff\xfe"), zeroed}) {
    m_env.WriteFile(bad, "an older copy");
    WriteFile(contents);
    CReadPosStore store;
    store.Load();
    store.Set("open_new", 5);
    ASSERT_EQ(store.Save(), 0);
    EXPECT_EQ(m_env.ReadFile(bad), contents);
    store.Set("open_new", 6);
    ASSERT_EQ(store.Save(), 0);
    EXPECT_EQ(m_env.ReadFile(bad), contents) << "only the first write keeps the file";
    CReadPosStore again;
    again.Load();
    EXPECT_EQ(again.Get("open_new"), 6);
  }

  std::filesystem::remove("data/lable_now.ini.bad");
  std::filesystem::remove("data/lable_now.ini");
  // A folder standing at the file's path is moved aside whole as the .bad folder, and the
  // positions are then written at the freed path.
  std::filesystem::create_directories("data/lable_now.ini/inside");
  CReadPosStore store;
  store.Load();
  store.Set("open_new", 7);
  ASSERT_EQ(store.Save(), 0);
  EXPECT_TRUE(std::filesystem::is_directory("data/lable_now.ini.bad/inside"));
  EXPECT_NE(ReadFile().find("open_new"), std::string::npos);

  std::filesystem::remove_all("data/lable_now.ini.bad");
  // This Load reads the file written above, so the next Save makes no .bad copy.
  store.Load();  // the file just written reads
  store.Set("open_new", 8);
  ASSERT_EQ(store.Save(), 0);
  EXPECT_FALSE(std::filesystem::exists("data/lable_now.ini.bad"));
}

TEST_F(ReadPosStoreTest, SaveReportsAFileThatCannotBeWritten) {
  // Without the data folder the file cannot be created, and Save reports 1.
  std::filesystem::remove_all("data");
  CReadPosStore store;
  store.Set("k", 1);
  EXPECT_EQ(store.Save(), 1);
}

}  // namespace
