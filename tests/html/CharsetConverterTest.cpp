#include "foundation/html/CharsetConverter.h"

#include "platform/GbkText.h"

#include <gtest/gtest.h>

namespace {

std::string Big5Of(const char* utf8) { return platform::ConvertCharset("UTF-8", "CP950", utf8); }

TEST(CharsetConverter, Utf8ToGbkKeepsAsciiAndChineseAndMarksWhatGbkLacks) {
  CCharsetConverter converter;
  struct Case {
    const char* utf8;
    std::string gbk;
  } cases[] = {
      {"plain ascii\r\n", "plain ascii\r\n"},
      {"第一章 开始", GBK("第一章 开始")},
      // An emoji and a Hangul syllable have no GBK code: one '?' each, neighbours intact.
      {"前😀后", GBK("前") + "?" + GBK("后")},
      {"가a", "?a"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out = "stale";
    converter.Utf8ToGbk(c.utf8, out);
    EXPECT_EQ(out, c.gbk) << c.utf8;
  }
}

TEST(CharsetConverter, BrokenUtf8BecomesQuestionMarksWithoutLosingTheRest) {
  CCharsetConverter converter;
  std::string out;
  converter.Utf8ToGbk(std::string("a\xE4\xB8") + "b" + "\xFF" + "中", out);
  // Marks in place of the broken bytes (how many is the converter's affair).
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(out.substr(0, 2), "a?");
  EXPECT_EQ(out.substr(out.size() - 4), "b?" + GBK("中"));
  EXPECT_EQ(out.find_first_not_of('?', 1), out.size() - 4);
}

TEST(CharsetConverter, Big5ComesOutSimplified) {
  CCharsetConverter converter;
  struct Case {
    const char* traditional;
    const char* simplified;
  } cases[] = {
      {"中華民國體育", "中华民国体育"},
      {"頭髮與發展", "头发与发展"},
      {"第十二章 歸來 (ASCII)", "第十二章 归来 (ASCII)"},
  };
  for (const Case& c : cases) {
    std::string out;
    converter.Big5ToGbk(Big5Of(c.traditional), out);
    EXPECT_EQ(out, platform::Utf8ToGbk(c.simplified)) << c.traditional;
  }

  std::string out;  // a NUL byte does not end the text
  converter.Big5ToGbk(Big5Of("體a") + std::string(1, '\0') + Big5Of("體b"), out);
  EXPECT_EQ(out, GBK("体a") + std::string(1, '\0') + GBK("体b"));
}

}  // namespace
