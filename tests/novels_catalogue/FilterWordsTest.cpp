/*
 * Each test writes data/fil.dat into the fixture's program folder, loads a CFilterWords from it,
 * then checks the stored words, their extras and what Contains answers, including the main.htm
 * switch, a wrongly keyed or missing file, and the word limit.
 */
#include "novels/catalogue/FilterWords.h"

#include "platform/GbkText.h"
#include "tests/novels_catalogue/CatalogueFixture.h"

namespace {

class FilterWordsTest : public CatalogueFixture {
 protected:
  void WriteList(const std::string& lines) {
    WriteScrambled("data/fil.dat", "[filter_list_begin]\r\n" + lines + "[filter_list_end]\r\n", "[FILTER_XOR_KEY]");
  }
};

TEST_F(FilterWordsTest, WordsFromTheScrambledList) {
  // Of these five lines, three become words: the line with an empty word before its comma and the
  // "//" line are left out, ABC is stored lowered, and a line without a comma gets an empty extra.
  WriteList(",x\r\nABC,x\r\n// comment,y\r\n" + GBK("敏感词,二") + "\r\nlast\r\n");
  CFilterWords words;
  EXPECT_EQ(words.Load(), 0);
  ASSERT_EQ(words.m_nCount, 3);
  EXPECT_EQ(words.m_words[0], "abc");
  EXPECT_EQ(words.m_extras[0], "x");
  EXPECT_EQ(words.m_words[1], GBK("敏感词"));
  EXPECT_EQ(words.m_extras[1], GBK("二"));
  EXPECT_EQ(words.m_words[2], "last");
  EXPECT_EQ(words.m_extras[2], "");

  struct Case {
    std::string text;
    int contains;
  } cases[] = {{"xxAbCxx", 1}, {"ab c", 0}, {GBK("一个敏感词"), 1}, {"", 0}, {"LAST", 1}};
  for (const Case& c : cases) EXPECT_EQ(words.Contains(c.text), c.contains) << c.text;
}

TEST_F(FilterWordsTest, SwitchedOffMissingOrUnscrambled) {
  WriteList("abc,x\r\n");
  WriteMain("[FILTER]\r\nno\r\n");
  CFilterWords words;
  EXPECT_EQ(words.Load(), 1);
  EXPECT_EQ(words.m_nCount, 0);
  EXPECT_EQ(words.Contains("abc"), 0);

  WriteMain("[FILTER]\r\nNO\r\n");  // only "no" exactly switches it off
  EXPECT_EQ(words.Load(), 0);
  EXPECT_EQ(words.m_nCount, 1);

  // A list written with another key reads as noise: no words.
  Write("data/fil.dat", "[filter_list_begin]\r\nabc,x\r\n[filter_list_end]\r\n");
  EXPECT_EQ(words.Load(), 0);
  EXPECT_EQ(words.m_nCount, 0);

  std::filesystem::remove("data/fil.dat");
  EXPECT_EQ(words.Load(), 0);
  EXPECT_EQ(words.m_nCount, 0);
}

TEST_F(FilterWordsTest, AtMostOneHundredWords) {
  std::string lines;
  for (int i = 0; i < 150; ++i) lines += "w" + std::to_string(i) + ",\r\n";
  WriteList(lines);
  CFilterWords words;
  words.Load();
  EXPECT_EQ(words.m_nCount, CFilterWords::kMaxWords);
  EXPECT_EQ(words.Contains("w99"), 1);
  EXPECT_EQ(words.Contains("w100"), 1);  // "w10" is a word
  EXPECT_EQ(words.m_words[99], "w99");
  EXPECT_EQ(words.Contains("wx"), 0);
}

}  // namespace
