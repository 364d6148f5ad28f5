/*
 * Paints a push button's face itself in the draw style held in m_drawStyle, chosen through
 * SetBitmaps, SetBitmapsStyle41 or SetStyle. m_hoverState selects the hover look: a mouse move
 * sets it from the point, a left press sets it and a release clears it. The button's own timer,
 * polling every kHoverTimerMs, clears it once the cursor is outside. paintEvent passes the whole
 * widget rectangle to DrawItem, which picks the normal, hover or disabled bitmap and draws the
 * chosen style. The caption is always read from text() at paint time.
 */
#include "foundation/widgets/ImageButton.h"

#include "platform/GbkText.h"
#include "res/ShellIds.h"
#include "foundation/widgets/ShellBitmaps.h"
#include "foundation/widgets/UiGlobals.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {

constexpr uint32_t kSkinFace = 0xF3EEE1;  // the first skin colour
constexpr uint32_t kDefaultFill = 0xF0F0F0;
constexpr int kFaceWidth = 300;
constexpr int kFaceHeight = 22;

}  // namespace

CImageButton::CImageButton(QWidget* parent) : QPushButton(parent) { Init(); }

CImageButton::CImageButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  Init();
}

CImageButton::~CImageButton() {
  // Stops a hover timer that is still running when the button goes away.
  if (m_hoverTimer) killTimer(m_hoverTimer);
}

void CImageButton::Init() {
  // Mouse tracking lets move events arrive with no button held, which is what drives the hover
  // state.
  setMouseTracking(true);
  setAutoDefault(false);
  setFocusPolicy(Qt::TabFocus);
}

int CImageButton::SetBitmaps(int width, int height, int normalId, int hoverId, int disabledId,
                             const std::string& tooltipGbk) {
  m_bitmapWidth = width;
  m_bitmapHeight = height;
  m_drawStyle = 4;
  m_bmpNormal = LoadShellBitmap(normalId);
  m_bmpHover = LoadShellBitmap(hoverId);
  // With a disabled id of 0, the disabled face is the hover bitmap.
  m_bmpDisabled = LoadShellBitmap(disabledId ? disabledId : hoverId);
  // m_tooltipCreations is raised only on the first call; later calls only replace the tooltip
  // text.
  if (!m_tooltipCreated) {
    m_tooltipCreated = true;
    ++m_tooltipCreations;
  }
  setToolTip(platform::GbkToQString(tooltipGbk));
  update();
  return 0;
}

int CImageButton::SetBitmapsStyle41(int width, int height, int normalId, int hoverId,
                                    int disabledId, const std::string& tooltipGbk) {
  // SetBitmaps sets style 4 and only schedules a repaint, so the style 41 set next is what the
  // queued paint uses.
  SetBitmaps(width, height, normalId, hoverId, disabledId, tooltipGbk);
  m_drawStyle = 41;
  return 0;
}

int CImageButton::SetStyle(int style, uint32_t colour) {
  m_lineColour = colour;
  m_stripStyle = style;
  // The style also becomes the draw style, so strips 51 and 52 and any other style are chosen
  // here.
  m_drawStyle = style;
  update();
  return 0;
}

void CImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawItem(painter, rect(), !isEnabled());
}

void CImageButton::DrawItem(QPainter& p, const QRect& r, bool disabled) {
  const int W = r.width(), H = r.height();
  const QPixmap& bitmap = disabled ? m_bmpDisabled : (m_hoverState == 2 ? m_bmpHover : m_bmpNormal);
  // A bitmap size of -1 stretches that dimension to the button's rectangle.
  const int bw = m_bitmapWidth == -1 ? W : m_bitmapWidth;
  const int bh = m_bitmapHeight == -1 ? H : m_bitmapHeight;
  const QString caption = text();
  switch (m_drawStyle) {
    case 1: {
      p.fillRect(r, ColorRef(kDefaultFill));
      int faceId = shellid::IDB_BUTTON_FACE;
      uint32_t captionColour = 0x101010;
      if (disabled) {
        faceId = shellid::IDB_BUTTON_FACE_DISABLED;
        captionColour = 0xA5A5A5;
      } else if (m_hoverState == 2) {
        faceId = shellid::IDB_BUTTON_FACE_HOVER;
        captionColour = 0x333333;
      }
      QPixmap face = LoadShellBitmap(faceId);
      // The 22-pixel face is centred vertically, so a taller button shows the grey fill above and
      // below it.
      const int top = (H - kFaceHeight) / 2;
      const int half = W / 2;
      // The left half takes the face's first columns, the right half its last ones, so
      // any width keeps both rounded ends. A button wider than two faces repeats the
      // face's middle column between the halves.
      const int leftW = half < kFaceWidth ? half : kFaceWidth;
      // Worked example: W 200 gives half 100, so columns 0..99 of the face go left and columns
      // 200..299 go right. W 700 gives leftW and rightW 300, and column 150 is stretched over the
      // 50 pixels left on each side.
      const int rightW = (W - half) < kFaceWidth ? (W - half) : kFaceWidth;
      p.drawPixmap(r.left(), r.top() + top, face, 0, 0, leftW, kFaceHeight);
      if (leftW < half)
        p.drawPixmap(QRect(r.left() + leftW, r.top() + top, half - leftW, kFaceHeight), face,
                     QRect(kFaceWidth / 2, 0, 1, kFaceHeight));
      if (rightW < W - half)
        p.drawPixmap(QRect(r.left() + half, r.top() + top, W - half - rightW, kFaceHeight), face,
                     QRect(kFaceWidth / 2, 0, 1, kFaceHeight));
      p.drawPixmap(r.left() + W - rightW, r.top() + top, face, kFaceWidth - rightW, 0, rightW, kFaceHeight);
      p.setFont(g_fonts.Font(0));
      p.setPen(ColorRef(captionColour));
      p.drawText(QRect(r.left(), r.top() + top, W, kFaceHeight), Qt::AlignCenter | Qt::TextSingleLine, caption);
      break;
    }
    case 4:
      p.fillRect(r, ColorRef(kSkinFace));
      if (!bitmap.isNull())
        p.drawPixmap(r.left() + (W - bw) / 2, r.top() + (H - bh) / 2, bitmap, 0, 0, bw, bh);
      break;
    case 41:
      p.setFont(g_uiFonts.Font(0));
      p.fillRect(r, ColorRef(kSkinFace));
      // Style 41 puts the bitmap one pixel below the top and keeps the bottom 17 pixels for the
      // caption, which is drawn only while enabled.
      if (!bitmap.isNull()) p.drawPixmap(r.left() + (W - bw) / 2, r.top() + 1, bitmap, 0, 0, bw, bh);
      if (!disabled) {
        p.setPen(Qt::black);
        p.drawText(QRect(r.left(), r.top() + H - 17, W, 17), Qt::AlignCenter | Qt::TextSingleLine, caption);
      }
      break;
    case 51:
      p.fillRect(r, Qt::white);
      p.fillRect(QRect(r.left(), r.top(), W, H - 4), ColorRef(kSkinFace));
      p.fillRect(QRect(r.left(), r.top() + H - 4, W, 1), ColorRef(m_lineColour));
      break;
    case 52:
      p.fillRect(QRect(r.left(), r.top(), W, 1), ColorRef(m_lineColour));
      p.fillRect(QRect(r.left(), r.top() + 1, W, H - 1), ColorRef(kSkinFace));
      break;
    case 3:
      p.fillRect(r, QColor(255, 0, 0));
      break;
    case 2: {
      p.fillRect(r, ColorRef(kSkinFace));
      const int w2 = m_bitmapWidth == -1 ? W : m_bitmapWidth;
      // Style 2 keeps the bottom 15 pixels for the caption, so a height of -1 fits the bitmap into
      // H - 15.
      const int h2 = m_bitmapHeight == -1 ? H - 15 : m_bitmapHeight;
      if (!bitmap.isNull())
        p.drawPixmap(r.left() + (W - w2) / 2, r.top() + (H - 15 - h2) / 2, bitmap, 0, 0, w2, h2);
      p.setFont(g_uiFonts.Font(0));
      p.setPen(ColorRef(disabled ? 0x808080 : 0x010101));
      p.drawText(QRect(r.left(), r.top() + H - 13, W, 12), Qt::AlignCenter | Qt::TextSingleLine, caption);
      // The hover frame outlines only the bitmap area, and its four corner points are repainted in
      // the fill colour so the corners look cut.
      if (m_hoverState == 2 && m_bitmapWidth != 0) {
        p.setPen(ColorRef(0xB0B0B0));
        p.drawRect(QRect(r.left(), r.top(), W - 1, H - 16));
        p.setPen(ColorRef(0xF0F0F0));
        p.drawPoint(r.left(), r.top());
        p.drawPoint(r.left() + W - 1, r.top());
        p.drawPoint(r.left(), r.top() + H - 16);
        p.drawPoint(r.left() + W - 1, r.top() + H - 16);
      }
      break;
    }
    case 0: {
      // Entry 1 of the image list is the hover image and entry 0 the normal one, drawn unscaled at
      // the top left.
      const QPixmap& image = m_imageList[m_hoverState == 2 ? 1 : 0];
      if (!image.isNull()) p.drawPixmap(r.topLeft(), image);
      break;
    }
    default:
      p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption);
      break;
  }
}

void CImageButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  OnMouseMove(event->position().toPoint());
}

void CImageButton::mousePressEvent(QMouseEvent* event) {
  QPushButton::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) OnLButtonDown();
}

void CImageButton::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) OnLButtonUp();
}

void CImageButton::timerEvent(QTimerEvent* event) {
  // Only the hover timer's ticks are handled here; every other timer goes on to QPushButton.
  if (event->timerId() == m_hoverTimer)
    OnTimer(event->timerId());
  else
    QPushButton::timerEvent(event);
}

void CImageButton::OnMouseMove(const QPoint& point) {
  int state = rect().contains(point) ? 2 : 0;
  // The timer is restarted only when the state changes, so moves inside the button do not keep
  // pushing the next tick back.
  if (state == m_hoverState) return;
  m_hoverState = state;
  update();
  if (m_hoverTimer) killTimer(m_hoverTimer);
  m_hoverTimer = startTimer(kHoverTimerMs);
}

void CImageButton::OnTimer(int timerId) {
  if (timerId != m_hoverTimer || !m_hoverTimer) return;
  // The check is done in global coordinates against QCursor::pos(), so it works with no mouse
  // event arriving. While the cursor stays inside, the timer keeps ticking.
  QRect windowRect(mapToGlobal(QPoint(0, 0)), size());
  if (!windowRect.contains(QCursor::pos())) {
    killTimer(m_hoverTimer);
    m_hoverTimer = 0;
    m_hoverState = 0;
    update();
  }
}

void CImageButton::OnLButtonDown() {
  // Pressing shows the hover face even before any move.
  m_hoverState = 2;
  update();
}

void CImageButton::OnLButtonUp() {
  // A release clears the hover look even over the button; the next move or tick brings it back.
  m_hoverState = 0;
  update();
}
