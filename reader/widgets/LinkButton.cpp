/*
 * Draws the button as link text: the caption centred on one line, underlined, over a flat face
 * colour instead of the standard button look.
 */
#include "reader/widgets/LinkButton.h"

#include "platform/GbkText.h"
#include "reader/common/ColorRef.h"
#include "reader/common/FontFromLogFont.h"

#include <QPainter>

// Not auto-default, so a focused button does not take the dialog's Enter key.
CLinkButton::CLinkButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

CLinkButton::CLinkButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
}

CLinkButton::~CLinkButton() = default;

void CLinkButton::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  DrawItem(dc, rect());
}

void CLinkButton::DrawItem(QPainter& dc, const QRect& rect) {
  dc.fillRect(rect, FromColorRef(kFaceColor));
  dc.setBackgroundMode(Qt::TransparentMode);
  LogFont lf;
  lf.m_height = kFontHeight;
  lf.m_underline = 1;
  lf.m_charSet = 1;  // default character set
  lf.SetFaceName(GBK("宋体"));
  // Saved and restored so that the caller's painter keeps its own font and pen.
  dc.save();
  dc.setFont(FontFromLogFont(lf));
  dc.setPen(FromColorRef(kTextColor));
  dc.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text());
  dc.restore();
}
