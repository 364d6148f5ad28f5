// Finding a text in the reader's text: character starts only, no overlaps, letter case,
// and the same answer however the text is cut into blocks or whether a worker runs it.
#include "ReaderViewTestSupport.h"
#include "reader/view/TextFinder.h"
#include "reader/view/TextSearch.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using readerview::G;

namespace {

struct FindCase {
  const char* name;
  std::string text, what;
  bool caseSensitive;
  std::vector<int> offsets;
};

TEST(TextFinderTest, Occurrences) {
  const std::vector<FindCase> cases = {
      {"never overlapping", "aaaa", "aa", true, {0, 2}},
      {"letter case ignored, offsets of the unchanged text", "The THE the", "the", false, {0, 4, 8}},
      {"letter case kept", "The THE the", "the", true, {8}},
      {"trail byte equal to the text is no match", "\xB0" "A" "A", "A", true, {2}},
      {"a trail byte is not lower-cased", "\xB0" "A", "a", false, {}},
      {"two-byte text", G("的了的的"), G("的"), true, {0, 4, 6}},
      {"at the very end", "xyz", "yz", true, {1}},
      {"longer than the text", "ab", "abc", true, {}},
      {"empty text to find", "abc", "", true, {}},
      {"empty book", "", "a", false, {}},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(FindAllOccurrences(c.text, c.what, c.caseSensitive), c.offsets) << c.name;
}

// A text of two-byte characters, letters and line feeds in which the searched bytes often
// stand across a character boundary.
std::string MixedText(size_t bytes) {
  std::mt19937 random(7);
  std::string text;
  while (text.size() < bytes) {
    switch (random() % 5) {
      case 0: text += "\xB5\xC4"; break;          // 的
      case 1: text += "\xC4\xB5"; break;          // the same bytes the other way round
      case 2: text += random() % 2 ? "Ab" : "aB"; break;
      case 3: text += "\xB0" "A"; break;          // a trail byte that is a letter
      default: text += '\n'; break;
    }
  }
  return text;
}

TEST(TextFinderTest, BlocksAndLetterCaseGiveTheWholeTextsAnswer) {
  const std::string text = MixedText(5000);
  for (const std::string& what : {std::string("\xC4\xB5"), std::string("ab"), std::string("A\xB5"), std::string("\n\xB0" "a")}) {
    for (bool caseSensitive : {true, false}) {
      // The reference: every character start, compared byte by byte.
      const std::string t = caseSensitive ? text : LowerSingleByteLetters(text);
      const std::string s = caseSensitive ? what : LowerSingleByteLetters(what);
      std::vector<int> expected;
      for (size_t at = 0; at + s.size() <= t.size();) {
        if (t.compare(at, s.size(), s) == 0) {
          expected.push_back(static_cast<int>(at));
          at += s.size();
        } else {
          at += static_cast<unsigned char>(t[at]) >= 0x80 ? 2 : 1;
        }
      }
      for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{1000}, CTextFinder::kBlockBytes}) {
        std::vector<int> found;
        size_t lastSearched = 0;
        CTextFinder(what, caseSensitive).Run(text, [&](std::vector<int>&& offsets, size_t searched) {
          EXPECT_GE(searched, lastSearched);
          lastSearched = searched;
          found.insert(found.end(), offsets.begin(), offsets.end());
        }, nullptr, block);
        EXPECT_EQ(found, expected) << "block " << block << " case " << caseSensitive;
        EXPECT_EQ(lastSearched, text.size());
      }
    }
  }
}

TEST(TextFinderTest, WorkerReportsEveryBlockThenTheEndAndStopsWhenAsked) {
  const std::string text = MixedText(3 * CTextFinder::kBlockBytes + 100);
  std::mutex lock;
  std::condition_variable ended;
  std::vector<int> found;
  size_t reports = 0;
  bool finished = false;
  CTextSearch search;
  search.Start(text, "\xB5\xC4", true, [&](std::vector<int>&& offsets, size_t, bool end) {
    std::lock_guard<std::mutex> guard(lock);
    found.insert(found.end(), offsets.begin(), offsets.end());
    ++reports;
    if (end) {
      finished = true;
      ended.notify_all();
    }
  });
  {
    std::unique_lock<std::mutex> guard(lock);
    ended.wait(guard, [&] { return finished; });
  }
  search.Stop();
  EXPECT_EQ(found, FindAllOccurrences(text, "\xB5\xC4", true));
  EXPECT_GE(reports, 4u);

  // Stopped at once: Stop() waits for the worker, so nothing reaches the receiver after it.
  bool stopped = false;
  search.Start(text, "a", false, [&](std::vector<int>&&, size_t, bool) {
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_FALSE(stopped);
  });
  search.Stop();
  {
    std::lock_guard<std::mutex> guard(lock);
    stopped = true;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace
