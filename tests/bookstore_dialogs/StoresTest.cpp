/*
 * Tests two bounded string stores of '#'-terminated records: an article list capped at 2000
 * entries and a category list capped at 500. Overflow on SetAll or Append truncates to the cap,
 * and Add, SetAt and RemoveAt refuse with 1. Replace and Remove act on the first entry that is
 * byte-for-byte equal, among the first m_count entries only. GetIfInClass and GetClassIdAt read
 * single fields out of a record. The Lines and Entries helpers build inputs and snapshot the live
 * part of a store.
 */
#include "bookstore/stores/NetBookArticleList.h"
#include "bookstore/stores/NetBookClassList.h"
#include "platform/GbkText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds n records shaped "prefix<i>#"; Lines(3) gives r0#, r1#, r2#.
std::vector<std::string> Lines(int n, const std::string& prefix = "r") {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(prefix + std::to_string(i) + "#");
  return v;
}

// Copies only the first count items, so stale strings left beyond m_count are kept out of
// comparisons.
std::vector<std::string> Entries(const std::string* items, int count) {
  return std::vector<std::string>(items, items + count);
}

TEST(NetBookArticleList, CapacityOfSetAllAddAndAppend) {
  auto list = std::make_unique<CNetBookArticleList>();
  std::vector<std::string> many = Lines(2500);
  // 2500 items are offered and 0 is still returned, but only the first 2000 are kept, ending at
  // r1999#.
  EXPECT_EQ(list->SetAll(2500, many.data()), 0);
  EXPECT_EQ(list->m_count, 2000);
  EXPECT_EQ(list->m_items[1999], "r1999#");
  EXPECT_EQ(list->Add("x#"), 1);  // full: refused, unchanged
  EXPECT_EQ(list->m_count, 2000);

  list->SetAll(1900, many.data());
  std::vector<std::string> more = Lines(300, "n");
  // 1900 + 300 exceeds the 2000 cap, so only n0#..n99# land, at indexes 1900..1999, and the call
  // still returns 0.
  EXPECT_EQ(list->Append(300, more.data()), 0);
  EXPECT_EQ(list->m_count, 2000);
  EXPECT_EQ(list->m_items[1900], "n0#");
  EXPECT_EQ(list->m_items[1999], "n99#");

  // Zero entries with a null array empties the store, and the next Add goes to index 0.
  list->SetAll(0, nullptr);
  EXPECT_EQ(list->Add("a#"), 0);
  EXPECT_EQ(list->m_count, 1);
  EXPECT_EQ(list->m_items[0], "a#");
}

TEST(NetBookArticleList, ReplaceAndRemoveTouchOnlyTheFirstEqualEntry) {
  auto list = std::make_unique<CNetBookArticleList>();
  const std::string items[] = {"a#", "b#", "a#", "c#"};
  list->SetAll(4, items);

  EXPECT_EQ(list->Replace("a#", "z#"), 0);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"z#", "b#", "a#", "c#"}));
  EXPECT_EQ(list->Replace("A#", "q#"), 0);  // bytes compared exactly: nothing equal
  EXPECT_EQ(list->Replace("a", "q#"), 0);   // a prefix is not equal
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"z#", "b#", "a#", "c#"}));

  list->SetAll(4, items);
  // Removing the first a# shifts the later entries down one place, and the second a# stays.
  EXPECT_EQ(list->Remove("a#"), 0);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"b#", "a#", "c#"}));
  EXPECT_EQ(list->Remove("c#"), 0);  // the last entry
  EXPECT_EQ(list->Remove("nope#"), 1);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"b#", "a#"}));
  // Entries behind the count are not found.
  EXPECT_EQ(list->Remove("c#"), 1);
}

TEST(NetBookArticleList, GetIfInClass) {
  auto list = std::make_unique<CNetBookArticleList>();
  // Fields are title-free at index 2: "1", the GBK title, "5", "r9". A record is returned whole
  // only when field 2 equals the id exactly and four '#'-closed fields exist; otherwise the result
  // is empty.
  const std::string rec = "1#" + platform::Utf8ToGbk("标题") + "#5#r9#";
  const std::string items[] = {rec, "1#x#5#", "1#x#15#r#", "1#x#5#r"};
  list->SetAll(4, items);
  struct Case {
    int index;
    const char* id;
    std::string expected;
  } cases[] = {
      {0, "5", rec},
      {0, "05", ""},    // compared exactly, not as numbers
      {0, "1", ""},     // field 0 is not the category
      {1, "5", ""},     // three fields only
      {2, "5", ""},
      {2, "15", items[2]},
      {3, "5", ""},     // "r" is not closed by '#': three fields
      {4, "5", ""},     // behind the count
      {-1, "5", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(list->GetIfInClass(c.index, c.id), c.expected) << c.index << " " << c.id;
}

TEST(NetBookClassList, CapacitySetAtAndRemoveAt) {
  auto list = std::make_unique<CNetBookClassList>();
  std::vector<std::string> many = Lines(600);
  EXPECT_EQ(list->SetAll(600, many.data()), 0);
  EXPECT_EQ(list->m_count, 500);
  EXPECT_EQ(list->Add("x#"), 1);
  EXPECT_EQ(list->m_count, 500);

  const std::string items[] = {"a#", "b#", "c#"};
  list->SetAll(3, items);
  // SetAt accepts only indexes in [0, m_count).
  EXPECT_EQ(list->SetAt(3, "d#"), 1);   // behind the count: unchanged
  EXPECT_EQ(list->SetAt(-1, "d#"), 1);
  EXPECT_EQ(list->SetAt(1, "B#"), 0);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"a#", "B#", "c#"}));

  EXPECT_EQ(list->RemoveAt(3), 1);  // outside: nothing changes
  EXPECT_EQ(list->RemoveAt(-1), 1);
  EXPECT_EQ(list->m_count, 3);
  // Removing index 0 moves "B#" and "c#" down to 0 and 1.
  EXPECT_EQ(list->RemoveAt(0), 0);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"B#", "c#"}));
  EXPECT_EQ(list->RemoveAt(1), 0);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"B#"}));
  EXPECT_EQ(list->Add("e#"), 0);
  EXPECT_EQ(Entries(list->m_items.data(), list->m_count), (std::vector<std::string>{"B#", "e#"}));
}

TEST(NetBookClassList, GetClassIdAt) {
  auto list = std::make_unique<CNetBookClassList>();
  // GetClassIdAt returns field 1 only when at least three fields are closed by '#'. "7#12#" has
  // two and "7#13#n" leaves its third unclosed, so both give "-1", as does an index outside the
  // count.
  const std::string items[] = {"7#", "7#12#" + platform::Utf8ToGbk("名") + "#", "7#12#", "7#13#n", "1#2#n#x#"};
  list->SetAll(5, items);
  struct Case {
    int index;
    const char* expected;
  } cases[] = {{0, "-1"}, {1, "12"}, {2, "-1"}, {3, "-1"}, {4, "2"}, {5, "-1"}, {-1, "-1"}};
  for (const Case& c : cases) EXPECT_EQ(list->GetClassIdAt(c.index), c.expected) << c.index;
}

// A 501st category gets no entry, so its row has no category id.
TEST(NetBookClassList, FullStoreLeavesLaterRowsWithoutId) {
  // Fills the store to its 500-entry cap, so the following Add is refused and index 500 has no
  // entry.
  auto list = std::make_unique<CNetBookClassList>();
  std::vector<std::string> full;
  for (int i = 0; i < 500; ++i) full.push_back("1#" + std::to_string(i) + "#n#");
  list->SetAll(500, full.data());
  EXPECT_EQ(list->Add("1#999#n#"), 1);
  EXPECT_EQ(list->GetClassIdAt(499), "499");
  EXPECT_EQ(list->GetClassIdAt(500), "-1");
}

}  // namespace
