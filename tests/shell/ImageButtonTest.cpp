// Image buttons and navigation buttons: faces by style and state, hover tracking.
#include "res/ShellIds.h"
#include "foundation/widgets/ShellBitmaps.h"
#include "foundation/widgets/ImageButton.h"
#include "foundation/widgets/NavButton.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QPainter>

namespace {

// Face renders the button through DrawItem into an offscreen RGB32 image of the widget's size, so
// the painted face can be read pixel by pixel without showing a window; disabled goes straight to
// DrawItem.
QImage Face(CImageButton& b, bool disabled = false) {
  QImage img(b.size(), QImage::Format_RGB32);
  QPainter p(&img);
  b.DrawItem(p, b.rect(), disabled);
  return img;
}

// Rgb turns a colorref into a QRgb through ColorRef, so expected colours compare directly with
// QImage::pixel.
QRgb Rgb(uint32_t colorref) { return ColorRef(colorref).rgb(); }

TEST(ImageButtonTest, DefaultFaceTakesBothEndsOfTheBitmap) {
  MakeSharedObjects();
  CImageButton b;
  b.resize(101, 30);
  const QImage face = LoadShellBitmap(shellid::IDB_BUTTON_FACE).toImage();
  const QImage img = Face(b);
  // The face is centred vertically: in a 30-high button, (30 - 22) / 2 = 4 rows lie above it, so
  // rows 0..3 and 26..29 must keep the 0xF0F0F0 fill checked next.
  const int top = (30 - 22) / 2;
  ASSERT_EQ(top, 4);
  for (int y : {0, 3, 26, 29}) EXPECT_EQ(img.pixel(50, y), Rgb(0xF0F0F0)) << y;
  // Left 50 columns are the face's columns 0..49, the right 51 its columns 249..299.
  for (int y : {0, 5, 21}) {
    EXPECT_EQ(img.pixel(0, top + y), face.pixel(0, y));
    EXPECT_EQ(img.pixel(49, top + y), face.pixel(49, y));
    // Button column 50 maps to face column 249, and 50 + 51 columns end at 100 and 299, so the
    // right part is aligned with the bitmap's right end.
    EXPECT_EQ(img.pixel(50, top + y), face.pixel(249, y));
    EXPECT_EQ(img.pixel(100, top + y), face.pixel(299, y));
  }
}

TEST(ImageButtonTest, DisabledWithoutItsOwnBitmapShowsTheHoverBitmap) {
  MakeSharedObjects();
  CImageButton b;
  b.resize(31, 31);
  // The disabled bitmap id is 0, so the disabled face has no bitmap of its own.
  b.SetBitmaps(31, 31, shellid::IDB_MAIN, shellid::IDB_MAIN_HOVER, 0, G("提示"));
  const QImage hover = LoadShellBitmap(shellid::IDB_MAIN_HOVER).toImage();
  const QImage normal = LoadShellBitmap(shellid::IDB_MAIN).toImage();
  // If both bitmaps matched at the centre pixel, the two checks below could not tell which one was
  // drawn.
  ASSERT_NE(hover.pixel(15, 15), normal.pixel(15, 15));
  EXPECT_EQ(Face(b, true).pixel(15, 15), hover.pixel(15, 15));
  EXPECT_EQ(Face(b, false).pixel(15, 15), normal.pixel(15, 15));
}

TEST(ImageButtonTest, SecondSetBitmapsOnlyChangesTheTooltipText) {
  MakeSharedObjects();
  CImageButton b;
  b.SetBitmaps(6, 31, shellid::IDB_URL_LEFT, shellid::IDB_URL_LEFT, 0, G("输入网址,打开网页"));
  b.SetBitmaps(21, 31, shellid::IDB_GO, shellid::IDB_GO_HOVER, 0, G("打开网页"));
  // The second SetBitmaps call leaves the tooltip count at one and only replaces its text;
  // m_drawStyle is 4 after SetBitmaps and becomes 41 after SetBitmapsStyle41.
  EXPECT_EQ(b.m_tooltipCreations, 1);
  EXPECT_EQ(b.toolTip(), QString::fromUtf8("打开网页"));
  EXPECT_EQ(b.m_drawStyle, 4);
  b.SetBitmapsStyle41(31, 31, shellid::IDB_HOT, shellid::IDB_HOT_HOVER, 0, G("显示热门小说"));
  EXPECT_EQ(b.m_drawStyle, 41);
}

TEST(ImageButtonTest, StripStylesDrawTheirLine) {
  MakeSharedObjects();
  CImageButton b;
  b.resize(50, 13);
  // For a 13-high strip, style 51 expects 0xF3EEE1 at row 0, the given line colour at row 9 and
  // white at row 12; style 52 moves the line to row 0 with the fill starting at row 1.
  b.SetStyle(51, 0xC2AB88);
  QImage img = Face(b);
  EXPECT_EQ(img.pixel(10, 0), Rgb(0xF3EEE1));
  EXPECT_EQ(img.pixel(10, 9), Rgb(0xC2AB88));
  EXPECT_EQ(img.pixel(10, 12), Rgb(0xFFFFFF));
  b.SetStyle(52, 0xC2AB88);
  img = Face(b);
  EXPECT_EQ(img.pixel(10, 0), Rgb(0xC2AB88));
  EXPECT_EQ(img.pixel(10, 1), Rgb(0xF3EEE1));
}

TEST(ImageButtonTest, PressShowsHoverAndReleaseTheNormalFace) {
  MakeSharedObjects();
  QWidget parent;
  CImageButton b(&parent);
  b.setGeometry(0, 0, 60, 30);
  parent.show();
  // A press sets m_hoverState to 2, the hover face, and the release brings it back to 0.
  SendMouse(&b, QEvent::MouseButtonPress, {10, 10});
  EXPECT_EQ(b.m_hoverState, 2);
  SendMouse(&b, QEvent::MouseButtonRelease, {10, 10});
  EXPECT_EQ(b.m_hoverState, 0);
}

TEST(ImageButtonTest, HoverClearsOnItsTimerWhenTheCursorHasLeft) {
  MakeSharedObjects();
  QWidget parent;
  CImageButton b(&parent);
  b.setGeometry(0, 0, 60, 30);
  parent.show();
  // The real cursor is placed over the button first so that, when the hover timer checks the
  // cursor's position, it finds it inside; a nonzero m_hoverTimer shows that a timer was started.
  QCursor::setPos(b.mapToGlobal(QPoint(10, 10)));
  SendMouse(&b, QEvent::MouseMove, {10, 10}, Qt::NoButton);
  EXPECT_EQ(b.m_hoverState, 2);
  ASSERT_NE(b.m_hoverTimer, 0);
  // 150 ms of events lets the timer tick while the cursor is still inside, and the state must stay
  // 2.
  Pump(150);
  EXPECT_EQ(b.m_hoverState, 2);  // still inside: the face stays
  // The cursor leaves without a move over the button being seen.
  QCursor::setPos(b.mapToGlobal(QPoint(500, 500)));
  // With no mouse event sent, only the timer can notice that the cursor has left; WaitFor polls
  // until the state is 0, and the timer id must then be reset to 0.
  EXPECT_TRUE(WaitFor([&] { return b.m_hoverState == 0; }));
  EXPECT_EQ(b.m_hoverTimer, 0);
}

TEST(NavButtonTest, SelectedLookWinsOverHover) {
  MakeSharedObjects();
  CNavButton b(QString::fromUtf8("推荐小说"));
  b.resize(124, 24);
  // m_hover is set directly, so no events are needed; pixel (1,1) is 0x996633 while selected and
  // 0xEEEEEE once deselected with the hover still set.
  b.m_hover = 1;
  b.SetSelected(1);
  QImage face = b.RenderFace().toImage();
  EXPECT_EQ(face.pixel(1, 1), Rgb(0x996633));
  b.SetSelected(0);
  face = b.RenderFace().toImage();
  EXPECT_EQ(face.pixel(1, 1), Rgb(0xEEEEEE));
}

TEST(NavButtonTest, HoverClearsOnItsTimerWhenTheCursorHasLeft) {
  MakeSharedObjects();
  QWidget parent;
  CNavButton b(QString::fromUtf8("关  于"), &parent);
  b.setGeometry(0, 0, 124, 24);
  parent.show();
  QCursor::setPos(b.mapToGlobal(QPoint(5, 5)));
  // m_hover goes to 1 on the move, and after the cursor leaves both the flag and the running timer
  // must clear.
  SendMouse(&b, QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_EQ(b.m_hover, 1);
  QCursor::setPos(b.mapToGlobal(QPoint(400, 400)));
  EXPECT_TRUE(WaitFor([&] { return b.m_hover == 0; }));
  // The timer ends at its next tick once the cursor is outside.
  EXPECT_TRUE(WaitFor([&] { return !b.HoverTimerRunning(); }));
}

}  // namespace
