// The word card: cutting the transcription into runs, the width it asks for, its face.
#include "platform/GbkText.h"
#include "reader/widgets/WordCardButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace {

void EnsureApp() {
  static int argc = 1;
  static char arg0[] = "reader_dict_ui_test";
  static char* argv[] = {arg0, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

std::vector<std::string> AllRuns(std::string text) {
  std::vector<std::string> runs;
  std::string run;
  while (CWordCardButton::SplitRun(text, run) == 0) runs.push_back(run);
  EXPECT_TRUE(run.empty());
  return runs;
}

TEST(WordCardButtonTest, SplitRunCutsAtEveryChangeOfWidth) {
  using Runs = std::vector<std::string>;
  const std::string zhong = GBK("中"), wen = GBK("文");
  EXPECT_EQ(AllRuns(""), Runs{});
  EXPECT_EQ(AllRuns("buk"), Runs{"buk"});
  EXPECT_EQ(AllRuns("'bu:k" + zhong + wen + "bk"), (Runs{"'bu:k", zhong + wen, "bk"}));
  // A pair is led by a byte of 0x80 or above, whatever its trail byte.
  EXPECT_EQ(AllRuns("\x81\x41x"), (Runs{"\x81\x41", "x"}));
  // A lead byte at the very end stands alone; nothing is read past the text.
  EXPECT_EQ(AllRuns("a" + zhong + "\xB0"), (Runs{"a", zhong + "\xB0"}));
}

TEST(WordCardButtonTest, SetWordKeepsTenRunsAndTheGivenHeights) {
  EnsureApp();
  CWordCardButton card;
  EXPECT_EQ(card.WordFontHeight(), 14);
  EXPECT_EQ(card.RunFontHeight(), 14);
  EXPECT_EQ(card.MeasureWidth(), 0);  // nothing to show yet

  std::string twelve;
  for (int i = 0; i < 6; ++i) twelve += std::string(1, static_cast<char>('a' + i)) + GBK("中");
  EXPECT_EQ(card.SetWord("book", twelve, 18, 0), 0);
  EXPECT_EQ(card.WordFontHeight(), 18);
  EXPECT_EQ(card.RunFontHeight(), 14);  // 0 keeps the current height
  EXPECT_EQ(card.Phonetic(), twelve);
  ASSERT_EQ(card.RunCount(), 10);
  EXPECT_EQ(card.Run(8), "e");
  EXPECT_EQ(card.Run(9), GBK("中"));

  card.SetWord("book", "", -1, 20);
  EXPECT_EQ(card.WordFontHeight(), 18);
  EXPECT_EQ(card.RunFontHeight(), 20);
  EXPECT_EQ(card.RunCount(), 0);
}

TEST(WordCardButtonTest, WidthIsWordAndRunsPlusTen) {
  EnsureApp();
  CWordCardButton card;
  card.SetWord("", "x", 18, 18);
  const int phoneticOnly = card.MeasureWidth();
  EXPECT_GT(phoneticOnly, 10);
  card.SetWord("book", "", 18, 18);
  const int wordOnly = card.MeasureWidth();
  EXPECT_GT(wordOnly, 10);
  card.SetWord("book", "x", 18, 18);
  EXPECT_EQ(card.MeasureWidth(), wordOnly + phoneticOnly - 10);

  // A capital I of a single-byte run is measured as a small i.
  card.SetWord("book", "aIb", 18, 18);
  const int withCapital = card.MeasureWidth();
  card.SetWord("book", "aib", 18, 18);
  EXPECT_EQ(withCapital, card.MeasureWidth());
}

TEST(WordCardButtonTest, FaceShowsTheWordInBlueThenTheRunsInGreen) {
  EnsureApp();
  CWordCardButton card;
  card.resize(200, 30);
  card.SetWord("book", "buk" + GBK("书"), 18, 18);
  QImage img(card.size(), QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    QPainter p(&img);
    card.DrawItem(p, card.rect());
  }
  EXPECT_EQ(img.pixel(0, 0), qRgb(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(img.pixel(199, 29), qRgb(0xF0, 0xF0, 0xF0));
  int lastBlue = -1, firstGreen = 1000, green = 0, blue = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 100 && c.green() < 100) {
        ++blue;
        lastBlue = std::max(lastBlue, x);
      } else if (c.green() > 90 && c.red() < 80 && c.blue() < 80) {
        ++green;
        firstGreen = std::min(firstGreen, x);
      }
    }
  EXPECT_GT(blue, 10);
  EXPECT_GT(green, 10);
  EXPECT_GE(blue > 0 ? lastBlue : 0, 5);
  EXPECT_LT(lastBlue, firstGreen);  // the transcription follows the word
  EXPECT_EQ(card.grab().toImage().convertToFormat(QImage::Format_RGB32), img);
}

}  // namespace
