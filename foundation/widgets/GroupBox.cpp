#include "foundation/widgets/GroupBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

namespace {
constexpr int kTitleLeft = 8;     // where the title's cell starts, from the box's left
constexpr int kTitlePadding = 2;  // blank on each side of the title inside its cell
}  // namespace

CGroupBox::CGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect CGroupBox::FrameRect() const {
  const int top = fontMetrics().height() / 2;
  return QRect(0, top, width(), std::max(0, height() - top));
}

QRect CGroupBox::TitleRect() const {
  if (title().isEmpty()) return QRect();
  const QFontMetrics fm = fontMetrics();
  return QRect(kTitleLeft, 0, fm.horizontalAdvance(title()) + 2 * kTitlePadding, fm.height());
}

void CGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = FrameRect();
  const QRect titleCell = TitleRect();
  if (frame.width() > 2 && frame.height() > 2) {
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(titleCell)));
    // Etched: a shadow line with a light line one pixel to the lower right.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.restore();
  }
  if (!titleCell.isEmpty()) {
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(titleCell, Qt::AlignCenter | Qt::TextSingleLine, title());
  }
}
