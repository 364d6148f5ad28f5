// The scroll bar's script texts, speed values and page list without widgets.
#include "platform/GbkText.h"
#include "reader/scroll/ScrollBarLogic.h"

#include <gtest/gtest.h>

#include <climits>

// SetOptionScript prints pause then step as signed decimals with no blanks and, unlike the play
// and stop scripts, without a closing semicolon.
TEST(ScrollBarLogic, ScriptTexts) {
  EXPECT_EQ(CScrollBarLogic::PlayScript(), "Folivo_Play();");
  EXPECT_EQ(CScrollBarLogic::StopScript(), "Folivo_Stop();");
  EXPECT_EQ(CScrollBarLogic::SetOptionScript(100, 2), "Folivo_SetOption(100,2)");
  EXPECT_EQ(CScrollBarLogic::SetOptionScript(-7, 35), "Folivo_SetOption(-7,35)");
}

// Pause and step are checked apart: a value below 1 becomes 100 for pause or 2 for step, and
// values of 1 or more pass through with no upper bound.
TEST(ScrollBarLogic, OptionsBelowOneTakeTheDefaults) {
  struct Case { int pause, step, wantPause, wantStep; };
  for (const Case& c : {Case{0, 0, 100, 2}, Case{-5, -1, 100, 2}, Case{1, 1, 1, 1}, Case{250, 0, 250, 2},
                        Case{0, 9, 100, 9}}) {
    int pause = c.pause, step = c.step;
    CScrollBarLogic::NormaliseOptions(pause, step);
    EXPECT_EQ(pause, c.wantPause) << c.pause;
    EXPECT_EQ(step, c.wantStep) << c.step;
  }
}

// Reads a leading signed integer, skipping leading blanks and ignoring what follows. No digits
// gives 0, and values past the int range stop at INT_MAX or INT_MIN.
TEST(ScrollBarLogic, IntegerValueOfAnEdit) {
  struct Case { const char* text; int want; };
  for (const Case& c : {Case{"120", 120}, Case{"  42ms", 42}, Case{"-3", -3}, Case{"+8", 8}, Case{"", 0},
                        Case{"abc", 0}, Case{"-", 0}, Case{"99999999999", INT_MAX},
                        Case{"-99999999999", INT_MIN}}) {
    EXPECT_EQ(CScrollBarLogic::IntegerValue(c.text), c.want) << c.text;
  }
}

TEST(ScrollBarLogic, PageListItems) {
  // The item text comes back in GBK, so it is converted before it is compared with UTF-8 literals.
  EXPECT_EQ(platform::GbkToUtf8(CScrollBarLogic::PageItemText(1, 1)), "第 1 页(共1页)");
  EXPECT_EQ(platform::GbkToUtf8(CScrollBarLogic::PageItemText(12, 30)), "第 12 页(共30页)");
}

// Previous of 0 is count - 1 and next of the last is 0. With no selection (-1), previous goes to
// the last and next to the first, and an empty list gives -1 both ways.
TEST(ScrollBarLogic, ArrowsWrapAround) {
  struct Case { int selected, count, prev, next; };
  for (const Case& c : {Case{0, 5, 4, 1}, Case{4, 5, 3, 0}, Case{2, 5, 1, 3}, Case{-1, 5, 4, 0},
                        Case{0, 1, 0, 0}, Case{-1, 0, -1, -1}}) {
    EXPECT_EQ(CScrollBarLogic::PreviousIndex(c.selected, c.count), c.prev) << c.selected << "/" << c.count;
    EXPECT_EQ(CScrollBarLogic::NextIndex(c.selected, c.count), c.next) << c.selected << "/" << c.count;
  }
}

// Sizes of 1,024 bytes up to 1,048,575 show whole kilobytes rounded down (3500 gives 3K, 1048575
// gives 1023K), and larger sizes show whole megabytes (2500000 gives 2M). A size under 1,024 shows
// its byte count followed by K, so 500 gives 500K.
TEST(ScrollBarLogic, PagingInfoShowsKilobytesOrMegabytesThenTheByteCount) {
  struct Case { int bytes; const char* size; };
  for (const Case& c : {Case{3500, "3K(3500bytes)"}, Case{2500000, "2M(2500000bytes)"}, Case{1024, "1K(1024bytes)"},
                        Case{1048575, "1023K(1048575bytes)"}, Case{1048576, "1M(1048576bytes)"},
                        Case{500, "500K(500bytes)"}, Case{0, "0K(0bytes)"}}) {
    EXPECT_EQ(platform::GbkToUtf8(CScrollBarLogic::PagingInfoText(platform::Utf8ToGbk("书名"), c.bytes)),
              std::string("文章: 书名\r\n大小: ") + c.size)
        << c.bytes;
  }
}
