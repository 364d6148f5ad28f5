/*
 * Paints the launcher's splash picture and icon at run time with QPainter. DrawSplashPicture
 * builds a 400 x 300 image in layers: sky gradient, sun glow, stars, an open book, shadowed titles
 * and a pale band at the bottom. Each later layer paints over the earlier ones. DrawLauncherIcon
 * puts the same book on a rounded square at three sizes. Both call DrawBook, which scales every
 * point from the spine, width and height it is given.
 */
#include "res/launcher/LauncherArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

// A pixel size keeps the splash text the same size whatever the screen's dots per inch.
QFont TitleFont(int pixelSize, bool bold) {
  QFont font;
  // The installed CJK face first; fontconfig falls back when it is missing.
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("宋体")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// An open book seen from the front: two pages curving away from the spine.
void DrawBook(QPainter& p, QPointF spine, double width, double height, const QColor& page) {
  // Side -1 draws the left page and 1 the right, mirroring every x offset about the spine.
  for (int side : {-1, 1}) {
    QPainterPath path;
    path.moveTo(spine);
    path.cubicTo(spine + QPointF(side * width * 0.35, -height * 0.12),
                 spine + QPointF(side * width * 0.75, -height * 0.05),
                 spine + QPointF(side * width, -height * 0.02));
    path.lineTo(spine + QPointF(side * width, height * 0.88));
    path.cubicTo(spine + QPointF(side * width * 0.7, height * 0.84),
                 spine + QPointF(side * width * 0.3, height * 0.9),
                 spine + QPointF(0, height));
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(page);
    p.drawPath(path);
    p.setPen(QPen(QColor(150, 130, 110), 1));
    // Six text lines at y = height × (0.08 + i × 0.11). With the splash's height of 96 they run
    // from about 18 px (i = 1) to 71 px (i = 6) below the spine, each rising 2 px toward the outer
    // edge.
    for (int i = 1; i <= 6; ++i) {
      double y = height * (0.08 + i * 0.11);
      p.drawLine(spine + QPointF(side * width * 0.15, y), spine + QPointF(side * width * 0.85, y - 2));
    }
  }
}

}  // namespace

QImage DrawSplashPicture() {
  QImage image(400, 300, QImage::Format_RGB888);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, 300);
  sky.setColorAt(0.0, QColor(18, 42, 92));
  sky.setColorAt(0.62, QColor(64, 120, 186));
  sky.setColorAt(1.0, QColor(226, 236, 246));
  p.fillRect(image.rect(), sky);

  QRadialGradient glow(QPointF(300, 70), 120);
  glow.setColorAt(0.0, QColor(255, 244, 200, 200));
  glow.setColorAt(1.0, QColor(255, 244, 200, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(300, 70), 120, 120);

  p.setBrush(QColor(255, 255, 255, 180));
  const QPointF stars[] = {{30, 24}, {74, 52}, {128, 18}, {190, 44}, {236, 14}, {356, 130}, {22, 120}};
  for (const QPointF& s : stars) p.drawEllipse(s, 1.6, 1.6);

  // Spine at (300, 92) with pages 72 wide on each side: the book covers x 228 to 372 and its spine
  // reaches down to y 188.
  DrawBook(p, QPointF(300, 92), 72, 96, QColor(252, 248, 236));

  p.setFont(TitleFont(38, true));
  // The title is painted first in translucent black, 2 px right and down, then in white on top,
  // which leaves a drop shadow.
  p.setPen(QColor(0, 0, 0, 90));
  p.drawText(QRectF(22, 92, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("小说下载器"));
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRectF(20, 90, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("小说下载器"));
  p.setFont(TitleFont(22, true));
  p.setPen(QColor(255, 214, 120));
  p.drawText(QRectF(22, 56, 200, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Novarel"));
  p.setFont(TitleFont(14, false));
  p.setPen(QColor(230, 238, 250));
  p.drawText(QRectF(22, 150, 260, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("搜索 · 下载 · 阅读 网络小说"));

  // A light band under the status line and the progress bar keeps them readable.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 150));
  // Covers the bottom 42 rows, y 258 to 299.
  p.drawRect(0, 258, 400, 42);
  return image;
}

QIcon DrawLauncherIcon() {
  QIcon icon;
  // All three sizes go into one icon, which hands out the closest one when a size is asked for.
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 140));
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.2, size * 0.2);
    // For the 32 px icon: spine at (16, about 7), pages 12.8 wide on each side and 19.2 high, so
    // the book spans x 3.2 to 28.8.
    DrawBook(p, QPointF(size / 2.0, size * 0.22), size * 0.4, size * 0.6, QColor(252, 248, 236));
    icon.addPixmap(pixmap);
  }
  return icon;
}
