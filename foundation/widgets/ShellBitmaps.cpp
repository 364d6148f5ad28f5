/*
 * Draws the shell's tool-bar, tab-strip, button and icon bitmaps with QPainter rather than loading
 * images. LoadShellBitmap keys a static cache by id and calls Draw only on a miss. Draw maps the
 * id to one of the painters, which build a pixmap at the resource's size from fixed colours.
 * Normal and hover ids share a painter and differ only in its hover flag. The tab edges reuse the
 * tab bodies' gradients, so the pieces join without a step.
 */
#include "foundation/widgets/ShellBitmaps.h"

#include "res/ShellIds.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

using namespace shellid;

// Tool-bar glyphs are 31x31: a soft rounded tile with a symbol; the hover face has a
// warmer tile and a darker outline.
enum class Glyph { House, Arrow, Flame, News, Star, Globe, Bag, Page, Bubble, Shield, Heart, Picture };

// Draws one symbol in the 31x31 tile's coordinates, centred near x 15.5. Outlines use a 1.6-pixel
// round pen in ink, and fills use the accent unless a case changes the brush.
void DrawGlyph(QPainter& p, Glyph g, const QColor& ink, const QColor& accent) {
  p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(accent);
  switch (g) {
    case Glyph::House: {
      QPolygonF roof{{5, 15}, {15.5, 5}, {26, 15}};
      p.drawPolygon(roof);
      p.drawRect(QRectF(8, 15, 15, 11));
      // The door is filled with ink after the walls, so it lies over them.
      p.setBrush(ink);
      p.drawRect(QRectF(13.5, 19, 4, 7));
      break;
    }
    case Glyph::Arrow: {
      QPolygonF a{{11, 4}, {20, 4}, {20, 14}, {26, 14}, {15.5, 25}, {5, 14}, {11, 14}};
      p.drawPolygon(a);
      p.drawLine(QPointF(6, 27.5), QPointF(25, 27.5));
      break;
    }
    case Glyph::Flame: {
      QPainterPath f;
      // One outline of five curves: from the tip round the right side and bottom up the left, then
      // an inner notch back to the tip.
      f.moveTo(15.5, 3);
      f.cubicTo(24, 11, 25, 17, 22, 23);
      f.cubicTo(19, 28, 12, 28, 9, 23);
      f.cubicTo(6, 18, 9, 13, 12, 10);
      f.cubicTo(12, 14, 14, 15, 15, 15);
      f.cubicTo(13, 10, 14, 6, 15.5, 3);
      p.drawPath(f);
      break;
    }
    case Glyph::News: {
      p.drawRoundedRect(QRectF(5, 6, 21, 20), 2, 2);
      // Lines fall at y 11, 15 and 19; the next step, 23, passes the limit.
      for (int y = 11; y <= 22; y += 4) p.drawLine(QPointF(9, y), QPointF(22, y));
      break;
    }
    case Glyph::Star: {
      QPolygonF s;
      for (int i = 0; i < 10; ++i) {
        // Ten points alternate radius 11.5 and 5, 36 degrees apart starting straight up round
        // (15.5, 16), which gives a five-pointed star.
        double r = (i % 2) ? 5.0 : 11.5;
        double a = -M_PI / 2 + i * M_PI / 5;
        s << QPointF(15.5 + r * std::cos(a), 16 + r * std::sin(a));
      }
      p.drawPolygon(s);
      break;
    }
    case Glyph::Globe: {
      p.drawEllipse(QRectF(5, 5, 21, 21));
      // The brush is dropped so the meridian ellipse and the equator stroke over the filled globe.
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(11, 5, 9, 21));
      p.drawLine(QPointF(5, 15.5), QPointF(26, 15.5));
      break;
    }
    case Glyph::Bag: {
      p.drawRoundedRect(QRectF(6, 11, 19, 15), 2, 2);
      p.setBrush(Qt::NoBrush);
      // Angles are in sixteenths of a degree, so 0 to 180 degrees is the upper half of the
      // ellipse, the handle.
      p.drawArc(QRectF(10, 5, 11, 12), 0, 180 * 16);
      break;
    }
    case Glyph::Page: {
      QPolygonF d{{8, 4}, {19, 4}, {24, 9}, {24, 27}, {8, 27}};
      p.drawPolygon(d);
      for (int y = 12; y <= 22; y += 5) p.drawLine(QPointF(11, y), QPointF(21, y));
      break;
    }
    case Glyph::Bubble: {
      QPainterPath b;
      b.addRoundedRect(QRectF(4, 5, 23, 16), 5, 5);
      b.moveTo(9, 20);
      b.lineTo(8, 27);
      b.lineTo(15, 20);
      // simplified() merges the rounded body and the tail into one outline, so no seam is stroked
      // between them.
      p.drawPath(b.simplified());
      p.setBrush(ink);
      for (int x = 10; x <= 21; x += 5) p.drawEllipse(QPointF(x, 13), 1.3, 1.3);
      break;
    }
    case Glyph::Shield: {
      QPainterPath s;
      s.moveTo(15.5, 3);
      s.lineTo(26, 7);
      s.cubicTo(26, 18, 22, 24, 15.5, 28);
      s.cubicTo(9, 24, 5, 18, 5, 7);
      s.closeSubpath();
      p.drawPath(s);
      // The check mark is a stroke only, so the brush is dropped first.
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF{{10, 15}, {14, 19}, {21, 11}});
      break;
    }
    case Glyph::Heart: {
      QPainterPath h;
      h.moveTo(15.5, 26);
      h.cubicTo(3, 18, 4, 7, 10, 7);
      h.cubicTo(13, 7, 15, 9, 15.5, 11);
      h.cubicTo(16, 9, 18, 7, 21, 7);
      h.cubicTo(27, 7, 28, 18, 15.5, 26);
      p.drawPath(h);
      break;
    }
    case Glyph::Picture: {
      p.drawRect(QRectF(4, 7, 23, 18));
      p.setBrush(ink);
      p.drawPolygon(QPolygonF{{7, 22}, {13, 14}, {17, 19}, {20, 16}, {24, 22}});
      p.drawEllipse(QPointF(21, 11.5), 2, 2);
      break;
    }
  }
}

QPixmap ToolButtonBitmap(Glyph g, bool hover, const QColor& accent) {
  QPixmap pm(31, 31);
  pm.fill(QColor(0xE1, 0xEE, 0xF3));  // the face fill of the bitmap styles
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient tile(0, 0, 0, 31);
  tile.setColorAt(0, hover ? QColor(0xFF, 0xF4, 0xD6) : QColor(0xF8, 0xFB, 0xFD));
  tile.setColorAt(1, hover ? QColor(0xF6, 0xD2, 0x8A) : QColor(0xD9, 0xE6, 0xEE));
  p.setPen(hover ? QColor(0xC0, 0x8A, 0x30) : QColor(0xA9, 0xBC, 0xCB));
  p.setBrush(tile);
  // The half-pixel offset puts the 1-pixel antialiased border on pixel centres.
  p.drawRoundedRect(QRectF(0.5, 0.5, 30, 30), 5, 5);
  DrawGlyph(p, g, hover ? QColor(0x7A, 0x3E, 0x00) : QColor(0x33, 0x4E, 0x68),
            hover ? accent.lighter(115) : accent);
  return pm;
}

// Tab bodies, edges and icons share one look: a rounded top band fading into the strip.
QPixmap TabBody(const QColor& top, const QColor& bottom) {
  // A 170x29 vertical gradient with a one-pixel top border, drawn without antialiasing.
  QPixmap pm(170, 29);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, 29);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(pm.rect(), g);
  p.setPen(QColor(0x70, 0x88, 0x9E));
  p.drawLine(0, 0, 169, 0);
  return pm;
}

QPixmap TabEdges() {
  // selected left, selected right, normal left, normal right, hover left, hover right;
  // the strip colour 0x86B7E1 around the rounded corner is the mask colour.
  QPixmap pm(48, 29);
  pm.fill(QColor(0x86, 0xB7, 0xE1));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // These are the gradients of the current, normal and hover tab bodies, so each edge meets its
  // body without a step.
  const QColor tops[3] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xD6, 0xE6, 0xF4), QColor(0xF0, 0xF6, 0xFC)};
  const QColor bottoms[3] = {QColor(0xE1, 0xEE, 0xF3), QColor(0xB4, 0xCF, 0xE8), QColor(0xD2, 0xE4, 0xF4)};
  for (int s = 0; s < 3; ++s) {
    for (int side = 0; side < 2; ++side) {
      // Six 8-pixel pieces sit side by side, state first, fill the 48-pixel width: x0 = (state*2 +
      // side)*8, e.g. hover right is (2*2+1)*8 = 40.
      int x0 = (s * 2 + side) * 8;
      // The gradient spans the full 29 pixels as in TabBody, so edge and body shade alike on every
      // row.
      QLinearGradient g(0, 0, 0, 29);
      g.setColorAt(0, tops[s]);
      g.setColorAt(1, bottoms[s]);
      QPainterPath path;
      // A left piece rises from the bottom-left, curves into the top-right corner and fills down
      // its right side; a right piece mirrors it.
      if (side == 0) {
        path.moveTo(x0, 29);
        path.lineTo(x0 + 1, 6);
        path.quadTo(x0 + 2, 0, x0 + 8, 0);
        path.lineTo(x0 + 8, 29);
      } else {
        path.moveTo(x0, 0);
        path.quadTo(x0 + 6, 0, x0 + 7, 6);
        path.lineTo(x0 + 8, 29);
        path.lineTo(x0, 29);
      }
      path.closeSubpath();
      p.setPen(QColor(0x70, 0x88, 0x9E));
      p.setBrush(g);
      p.drawPath(path);
    }
  }
  return pm;
}

QPixmap TabIcon(const QColor& paper, const QColor& ink) {
  QPixmap pm(15, 15);
  // The icon is transparent so it lies over any tab gradient; its lines fall at y 4, 7 and 10.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(ink);
  p.setBrush(paper);
  p.drawRect(2, 1, 10, 12);
  for (int y = 4; y <= 10; y += 3) p.drawLine(4, y, 10, y);
  return pm;
}

QPixmap CloseBox(bool hover) {
  QPixmap pm(19, 18);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Only the hover face gets the red disc, and its cross turns white.
  if (hover) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0x4F, 0x3D));
    p.drawEllipse(QRectF(2, 1.5, 15, 15));
  }
  p.setPen(QPen(hover ? Qt::white : QColor(0x55, 0x66, 0x77), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6.5, 5.5), QPointF(12.5, 11.5));
  p.drawLine(QPointF(12.5, 5.5), QPointF(6.5, 11.5));
  return pm;
}

QPixmap StripButton(int w, int h, bool hover, const QString& label, bool plus, bool list) {
  QPixmap pm(w, h);
  // The strip colour fills the corners left outside the rounded face.
  pm.fill(QColor(0x86, 0xB7, 0xE1));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, hover ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEC, 0xF3, 0xFA));
  g.setColorAt(1, hover ? QColor(0xC8, 0xDD, 0xF1) : QColor(0xAE, 0xCB, 0xE6));
  p.setPen(QColor(0x70, 0x88, 0x9E));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1.5, 2.5, w - 3, h - 4), 4, 4);
  p.setPen(QPen(QColor(0x2A, 0x4A, 0x6A), 2));
  // plus wins over list, and list over the label; the label is drawn only when both are false.
  if (plus) {
    double cx = w / 2.0, cy = 12;
    p.drawLine(QPointF(cx - 5, cy), QPointF(cx + 5, cy));
    p.drawLine(QPointF(cx, cy - 5), QPointF(cx, cy + 5));
  } else if (list) {
    p.setBrush(QColor(0x2A, 0x4A, 0x6A));
    p.drawPolygon(QPolygonF{{w / 2.0 - 5, 10}, {w / 2.0 + 5, 10}, {w / 2.0, 16}});
  } else {
    QFont f("SimSun");
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 3, w, 20), Qt::AlignCenter, label);
  }
  return pm;
}

// A 300x22 rounded face on a light grey ground; the three button-face ids differ only in gradient
// and border colours.
QPixmap ButtonFace(const QColor& top, const QColor& bottom, const QColor& line) {
  QPixmap pm(300, 22);
  pm.fill(QColor(0xF0, 0xF0, 0xF0));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 22);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(line);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0.5, 0.5, 299, 21), 6, 6);
  return pm;
}

QPixmap UrlLeftPiece() {
  QPixmap pm(6, 31);
  pm.fill(QColor(0xE1, 0xEE, 0xF3));
  QPainter p(&pm);
  p.setPen(QColor(0x88, 0xAB, 0xC2));
  // A vertical line at x 5 from y 12 down, capped at y 12 by a short foot to its left.
  p.drawLine(5, 12, 5, 30);
  p.drawLine(3, 12, 5, 12);
  return pm;
}

QPixmap GoButton(bool hover) {
  QPixmap pm(21, 31);
  pm.fill(QColor(0xE1, 0xEE, 0xF3));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x88, 0xAB, 0xC2));
  p.setBrush(hover ? QColor(0x4C, 0x9A, 0x2A) : QColor(0x3A, 0x7B, 0xC8));
  // The button fills only the lower 19 pixels from y 12, where UrlLeftPiece's edge also begins.
  p.drawRoundedRect(QRectF(0.5, 12.5, 20, 18), 3, 3);
  p.setPen(Qt::white);
  QFont f("Sans");
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 12, 21, 19), Qt::AlignCenter, "GO");
  return pm;
}

// Each normal and hover pair uses the same glyph and accent, and any other id gives a null pixmap.
QPixmap Draw(int id) {
  const QColor blue(0x6F, 0xA8, 0xDC), gold(0xF5, 0xC2, 0x42), red(0xE0, 0x5A, 0x3A),
      green(0x7C, 0xC0, 0x5A), pink(0xF0, 0x8C, 0xB4), teal(0x5A, 0xC0, 0xB8);
  switch (id) {
    case IDB_MAIN: return ToolButtonBitmap(Glyph::House, false, blue);
    case IDB_MAIN_HOVER: return ToolButtonBitmap(Glyph::House, true, blue);
    case IDB_DOWNLOAD: return ToolButtonBitmap(Glyph::Arrow, false, green);
    case IDB_DOWNLOAD_HOVER: return ToolButtonBitmap(Glyph::Arrow, true, green);
    case IDB_HOT: return ToolButtonBitmap(Glyph::Flame, false, red);
    case IDB_HOT_HOVER: return ToolButtonBitmap(Glyph::Flame, true, red);
    case IDB_NEWS: return ToolButtonBitmap(Glyph::News, false, QColor(0xFA, 0xFA, 0xF0));
    case IDB_NEWS_HOVER: return ToolButtonBitmap(Glyph::News, true, QColor(0xFA, 0xFA, 0xF0));
    case IDB_FAV: return ToolButtonBitmap(Glyph::Star, false, gold);
    case IDB_FAV_HOVER: return ToolButtonBitmap(Glyph::Star, true, gold);
    case IDB_NETFAV: return ToolButtonBitmap(Glyph::Globe, false, teal);
    case IDB_NETFAV_HOVER: return ToolButtonBitmap(Glyph::Globe, true, teal);
    case IDB_SHOP: return ToolButtonBitmap(Glyph::Bag, false, gold);
    case IDB_SHOP_HOVER: return ToolButtonBitmap(Glyph::Bag, true, gold);
    case IDB_WEB: return ToolButtonBitmap(Glyph::Page, false, Qt::white);
    case IDB_WEB_HOVER: return ToolButtonBitmap(Glyph::Page, true, Qt::white);
    case IDB_SUGGEST: return ToolButtonBitmap(Glyph::Bubble, false, QColor(0xFF, 0xF8, 0xE0));
    case IDB_SUGGEST_HOVER: return ToolButtonBitmap(Glyph::Bubble, true, QColor(0xFF, 0xF8, 0xE0));
    case IDB_WEBBO: return ToolButtonBitmap(Glyph::Shield, false, blue);
    case IDB_WEBBO_HOVER: return ToolButtonBitmap(Glyph::Shield, true, blue);
    case IDB_WOMEN: return ToolButtonBitmap(Glyph::Heart, false, pink);
    case IDB_WOMEN_HOVER: return ToolButtonBitmap(Glyph::Heart, true, pink);
    case IDB_PICS: return ToolButtonBitmap(Glyph::Picture, false, Qt::white);
    case IDB_PICS_HOVER: return ToolButtonBitmap(Glyph::Picture, true, Qt::white);
    case IDB_URL_LEFT: return UrlLeftPiece();
    case IDB_GO: return GoButton(false);
    case IDB_GO_HOVER: return GoButton(true);
    case IDB_TAB_EDGES: return TabEdges();
    case IDB_TAB_BODY_CURRENT: return TabBody(QColor(0xFF, 0xFF, 0xFF), QColor(0xE1, 0xEE, 0xF3));
    case IDB_TAB_BODY_HOVER: return TabBody(QColor(0xF0, 0xF6, 0xFC), QColor(0xD2, 0xE4, 0xF4));
    case IDB_TAB_BODY: return TabBody(QColor(0xD6, 0xE6, 0xF4), QColor(0xB4, 0xCF, 0xE8));
    case IDB_TAB_ICON_CURRENT: return TabIcon(Qt::white, QColor(0x2A, 0x6A, 0xB0));
    case IDB_TAB_ICON_HOVER: return TabIcon(QColor(0xF4, 0xF9, 0xFF), QColor(0x3A, 0x6A, 0x9A));
    case IDB_TAB_ICON: return TabIcon(QColor(0xE8, 0xF0, 0xF8), QColor(0x60, 0x78, 0x90));
    case IDB_TAB_CLOSE_HOVER: return CloseBox(true);
    case IDB_TAB_CLOSE: return CloseBox(false);
    case IDB_NEW_TAB_HOVER: return StripButton(35, 29, true, {}, true, false);
    case IDB_NEW_TAB: return StripButton(35, 29, false, {}, true, false);
    case IDB_MENU_HOVER: return StripButton(60, 29, true, QString::fromUtf8("菜单"), false, false);
    case IDB_MENU: return StripButton(60, 29, false, QString::fromUtf8("菜单"), false, false);
    case IDB_TAB_LIST_HOVER: return StripButton(25, 25, true, {}, false, true);
    case IDB_TAB_LIST: return StripButton(25, 25, false, {}, false, true);
    case IDB_BUTTON_FACE:
      return ButtonFace(QColor(0xFD, 0xFE, 0xFF), QColor(0xDC, 0xE7, 0xF1), QColor(0x9A, 0xB1, 0xC6));
    case IDB_BUTTON_FACE_HOVER:
      return ButtonFace(QColor(0xFF, 0xF8, 0xE6), QColor(0xF7, 0xD9, 0x9C), QColor(0xC9, 0x9A, 0x45));
    case IDB_BUTTON_FACE_DISABLED:
      return ButtonFace(QColor(0xF4, 0xF4, 0xF4), QColor(0xE4, 0xE4, 0xE4), QColor(0xC0, 0xC0, 0xC0));
    case IDI_MAINFRAME: {
      QPixmap pm(32, 32);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QColor(0x1F, 0x4E, 0x79));
      p.setBrush(QColor(0x3A, 0x7B, 0xC8));
      p.drawRoundedRect(QRectF(2.5, 3.5, 27, 25), 4, 4);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7.5, 8.5, 8, 15));
      p.drawRect(QRectF(16.5, 8.5, 8, 15));
      return pm;
    }
    default: return QPixmap();
  }
}

}  // namespace

QPixmap LoadShellBitmap(int id) {
  // The cache lives for the program's life, so a hit returns the drawn pixmap without painting
  // again.
  static QMap<int, QPixmap> cache;
  auto it = cache.find(id);
  if (it != cache.end()) return *it;
  QPixmap pm = Draw(id);
  // Null results are not kept, so an unknown id runs Draw on every call.
  if (!pm.isNull()) cache.insert(id, pm);
  return pm;
}
