// The hyperlink-looking button: blue caption on a light grey face, whatever its state.
#include "platform/GbkText.h"
#include "reader/widgets/LinkButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// Creates one QApplication for the whole test binary, and only if none exists yet. argc and argv
// are static because QApplication keeps references to them after this call returns.
void EnsureApp() {
  static int argc = 1;
  static char arg0[] = "reader_view_ui_test";
  static char* argv[] = {arg0, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

// Paints the button face through DrawItem onto a black image, so any pixel the face leaves
// unpainted stays black and shows up when images are compared.
QImage Face(CLinkButton& b) {
  QImage img(b.size(), QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  b.DrawItem(p, b.rect());
  return img;
}

// Counts strongly blue pixels (blue above 200, red and green below 80) as a rough sign that the
// caption was drawn in blue.
int BluePixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      QColor c = img.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++n;
    }
  return n;
}

TEST(LinkButtonTest, BlueCaptionOnLightGreyInEveryState) {
  EnsureApp();
  CLinkButton b(platform::GbkToQString(GBK("显示单词详细解释")));
  b.resize(150, 20);
  const QImage enabled = Face(b);
  EXPECT_EQ(enabled.pixel(0, 0), qRgb(0xF0, 0xF0, 0xF0));
  EXPECT_EQ(enabled.pixel(149, 19), qRgb(0xF0, 0xF0, 0xF0));
  EXPECT_GT(BluePixels(enabled), 20);
  b.setEnabled(false);
  // Disabling must leave the whole image unchanged, not just the corners.
  EXPECT_EQ(Face(b), enabled);
  b.setEnabled(true);
  b.setDown(true);
  EXPECT_EQ(Face(b), enabled);
  // The widget paints the same face.
  b.setDown(false);
  // grab() goes through the widget's own paint path; converting to RGB32 lets it be compared with
  // the DrawItem image.
  EXPECT_EQ(b.grab().toImage().convertToFormat(QImage::Format_RGB32), enabled);
}

}  // namespace
