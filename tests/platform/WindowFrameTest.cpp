// Windows placed by their frame rectangle: the arithmetic over given decorations and work
// areas, and real windows of the offscreen platform, which decorates every top-level
// window with a 2-pixel frame once it is shown.
#include "platform/ui/WindowFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace {

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

TEST(WindowFrameTest, ClientRectKeepsTheWholeFrameInsideTheWorkArea) {
  const QMargins titleBar(1, 20, 1, 1);  // a decorating window manager's borders and title
  const QRect screen(0, 0, 1024, 768);
  struct {
    const char* what;
    QRect frame, area, client;
  } cases[] = {
      {"frame at the origin", QRect(0, 0, 800, 600), screen, QRect(1, 20, 798, 579)},
      {"frame above and left of the screen", QRect(-1, -20, 800, 600), screen, QRect(1, 20, 798, 579)},
      {"frame past the right and bottom edges", QRect(500, 400, 800, 600), screen, QRect(225, 188, 798, 579)},
      {"frame larger than the screen", QRect(-50, -50, 2000, 2000), screen, QRect(1, 20, 1022, 747)},
      {"work area below a panel", QRect(0, 0, 800, 600), QRect(0, 30, 1024, 738), QRect(1, 50, 798, 579)},
      {"second screen to the right", QRect(1000, -5, 400, 300), QRect(1024, 0, 1280, 1024),
       QRect(1025, 20, 398, 279)},
      {"frame smaller than its decorations", QRect(10, 10, 4, 4), screen, QRect(11, 30, 2, 1)},
  };
  for (const auto& c : cases) {
    const QRect client = platform::ClientRectForFrame(c.frame, titleBar, c.area);
    EXPECT_EQ(client, c.client) << c.what << ": " << Text(client);
    if (client.height() > 1) {
      EXPECT_TRUE(c.area.contains(client.marginsAdded(titleBar))) << c.what;
    }
  }
}

class PlacedWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char arg0[] = "platform_window_frame_tests";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }
  // Handles events until the window shows with its decorations, or the time is up.
  static bool WaitForDecorations(QWidget& w) {
    QDeadlineTimer deadline(5000);
    while (platform::WindowDecorations(&w).isNull() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(2);
    }
    QCoreApplication::processEvents();
    return !platform::WindowDecorations(&w).isNull();
  }
  static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// Placed before the window system has decorated it, the window is placed again once it
// knows the decorations: the frame, not the client area, covers the asked rectangle.
TEST_F(PlacedWindow, TheFrameCoversTheRectangleOnceShown) {
  const QRect area = Area();
  struct {
    const char* what;
    QRect frame, expected;
  } cases[] = {
      {"inside the screen", QRect(area.left() + 100, area.top() + 80, 400, 300),
       QRect(area.left() + 100, area.top() + 80, 400, 300)},
      {"at the work area's corner", QRect(area.topLeft(), QSize(400, 300)), QRect(area.topLeft(), QSize(400, 300))},
      {"larger than the screen", area.adjusted(-40, -40, 40, 40), area},
  };
  for (const auto& c : cases) {
    QWidget w;
    platform::MoveWindowFrame(&w, c.frame);
    w.show();
    ASSERT_TRUE(WaitForDecorations(w)) << c.what;
    EXPECT_EQ(platform::WindowFrameRect(&w), c.expected) << c.what << ": " << Text(platform::WindowFrameRect(&w));
    EXPECT_EQ(w.geometry(), c.expected.marginsRemoved(platform::WindowDecorations(&w))) << c.what;
  }
}

TEST_F(PlacedWindow, AShownWindowIsPlacedWithItsKnownDecorations) {
  QWidget w;
  w.resize(300, 200);
  w.show();
  ASSERT_TRUE(WaitForDecorations(w));
  const QRect frame(Area().left() + 30, Area().top() + 40, 500, 350);
  platform::MoveWindowFrame(&w, frame);
  QCoreApplication::processEvents();
  EXPECT_EQ(platform::WindowFrameRect(&w), frame) << Text(platform::WindowFrameRect(&w));
}

// Whoever sizes the window after placing it, before it is shown, keeps that size.
TEST_F(PlacedWindow, ASizeSetAfterThePlacementWins) {
  QWidget w;
  platform::MoveWindowFrame(&w, QRect(Area().left() + 10, Area().top() + 10, 400, 300));
  w.resize(420, 310);
  w.show();
  ASSERT_TRUE(WaitForDecorations(w));
  EXPECT_EQ(w.size(), QSize(420, 310));
}

}  // namespace
