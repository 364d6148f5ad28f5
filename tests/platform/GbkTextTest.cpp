#include "platform/GbkText.h"

#include <QString>
#include <gtest/gtest.h>

using platform::ConvertCharset;
using platform::GbkToUtf8;
using platform::Utf8ToGbk;

TEST(GbkText, ChineseRoundTrip) {
  EXPECT_EQ(Utf8ToGbk("中文"), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(GbkToUtf8("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(GBK("小说下载结果"), Utf8ToGbk("小说下载结果"));
  EXPECT_EQ(GbkToUtf8("\x81\x5C"), "乗");  // trail byte '\'
  EXPECT_EQ(Utf8ToGbk("　"), "\xA1\xA1");  // the full-width space
  EXPECT_EQ(Utf8ToGbk(""), "");

  // Longer than the conversion's output block.
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "章节";
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk(many)), many);
}

TEST(GbkText, UnreadableOrUnmappableCharactersBecomeOneQuestionMark) {
  struct {
    const char* from;
    const char* to;
    std::string in, out;
  } cases[] = {
      {"UTF-8", "CP936", "a\xF0\x9F\x98\x80" "b", "a?b"},  // an emoji has no GBK code
      {"UTF-8", "CP936", "a\xFF" "b", "a?b"},
      {"UTF-8", "CP936", "a\xE4\xB8", "a?"},               // cut in the middle of a character
      {"UTF-8", "CP936", "\xE4\xB8" "a", "?a"},
      {"CP936", "UTF-8", "a\x81", "a?"},                   // a lead byte at the end
      {"CP936", "UTF-8", "\x81 abc", "? abc"},             // no trail byte: the blank stays
      {"CP936", "UTF-8", "\xFF" "x", "?x"},
      {"BIG5", "UTF-8", "\xA4\xA4\xA4\xE5", "中文"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConvertCharset(c.from, c.to, c.in), c.out) << c.from << " -> " << c.to << ": " << c.in;
  EXPECT_EQ(ConvertCharset("NO-SUCH-CHARSET", "UTF-8", "abc"), "abc");
}

// A megabyte in which every other character has no GBK code, with characters of one to
// four bytes falling across every piece boundary of the conversion: each becomes one '?'
// and nothing else changes (in time in proportion to the text).
TEST(GbkText, MegabyteOfUnmappableCharacters) {
  const std::string pieces[] = {"a", "\xF0\x9F\x98\x80", "中", "\xC2\xB5", "\xF0\x9F\x98\x81", "b\x7F"};
  const std::string gbk[] = {"a", "?", Utf8ToGbk("中"), Utf8ToGbk("\xC2\xB5"), "?", "b\x7F"};
  std::string in, expected;
  for (size_t i = 0; in.size() < (1u << 20); i = (i + 1) % 6) {
    in += pieces[i];
    expected += gbk[i];
  }
  EXPECT_EQ(Utf8ToGbk(in), expected);
  EXPECT_EQ(ConvertCharset("UTF-8", "CP936", in + "\xE4\xB8"), expected + "?");
}

TEST(GbkText, QStringBoundary) {
  EXPECT_EQ(platform::GbkToQString(GBK("中文 ok")), QString::fromUtf8("中文 ok"));
  EXPECT_EQ(platform::QStringToGbk(QString::fromUtf8("网上书城")), GBK("网上书城"));
  EXPECT_EQ(platform::QStringToGbk(QString::fromUtf8("x😀")), "x?");
}
