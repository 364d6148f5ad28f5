// The group box: its frame's top edge runs through the middle of the title, which
// interrupts it, so controls one line below the box's top sit inside the frame.
#include "foundation/widgets/GroupBox.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(GroupBoxTest, TheTitleInterruptsTheFramesTopEdgeAtHalfItsHeight) {
  CGroupBox box(QStringLiteral("我的书城分类"));
  box.resize(220, 120);
  const int middle = box.fontMetrics().height() / 2;
  EXPECT_EQ(box.FrameRect(), QRect(0, middle, 220, 120 - middle));
  const QRect title = box.TitleRect();
  ASSERT_FALSE(title.isEmpty());
  EXPECT_EQ(title.top(), 0);
  EXPECT_LT(title.right(), 219);

  const QImage img = box.grab().toImage();
  const QRgb background = img.pixel(110, 60);
  auto lineAt = [&](int x) { return img.pixel(x, middle) != background; };
  EXPECT_TRUE(lineAt(2));                 // left of the title
  EXPECT_TRUE(lineAt(title.right() + 5));  // right of it
  // The edge leaves the title's blank margin alone; nothing is drawn a line lower either.
  EXPECT_FALSE(lineAt(title.left() + 1));
  for (int x : {2, 60, 200}) EXPECT_EQ(img.pixel(x, middle + box.fontMetrics().height()), background) << x;

  CGroupBox untitled(QString{});
  untitled.resize(100, 50);
  EXPECT_TRUE(untitled.TitleRect().isEmpty());
}

}  // namespace
