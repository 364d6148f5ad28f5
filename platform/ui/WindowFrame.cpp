#include "platform/ui/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr char kPlacementName[] = "platform.frame-placement";

QRect AvailableAreaFor(const QRect& frame) {
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : frame;
}

bool CanHaveDecorations(const QWidget* window) {
  return window->isWindow() && !(window->windowFlags() & Qt::FramelessWindowHint) &&
         window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
}

// Waits, on the window's own events, for the window system to tell the decorations of a
// window placed before it knew them, and places the window again with them. It lets go
// when somebody else sized the window or changed its state first: that size wins.
class FramePlacement : public QObject {
 public:
  FramePlacement(QWidget* window, const QRect& frame, const QSize& clientSize)
      : QObject(window), m_window(window), m_frame(frame), m_clientSize(clientSize) {
    setObjectName(kPlacementName);
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_window) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        Check();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Check() {
    if (m_done) return;
    if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized) ||
        m_window->size() != m_clientSize) {
      Finish();
      return;
    }
    if (!m_window->isVisible() || WindowDecorations(m_window).isNull()) return;
    Finish();
    MoveWindowFrame(m_window, m_frame);
  }
  void Finish() {
    m_done = true;
    m_window->removeEventFilter(this);
    // Out of the window's children at once: a placement started from here must not find
    // this one, which is still running.
    setParent(nullptr);
    deleteLater();
  }

  QWidget* m_window;
  QRect m_frame;
  QSize m_clientSize;
  bool m_done = false;
};

}  // namespace

QRect FitFrameInside(QRect frame, const QRect& area) {
  frame.setWidth(std::min(frame.width(), area.width()));
  frame.setHeight(std::min(frame.height(), area.height()));
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
  return frame;
}

QRect ClientRectForFrame(const QRect& frame, const QMargins& decorations, const QRect& area) {
  QRect client = FitFrameInside(frame, area).marginsRemoved(decorations);
  client.setWidth(std::max(1, client.width()));
  client.setHeight(std::max(1, client.height()));
  return client;
}

QMargins WindowDecorations(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

QRect WindowFrameRect(const QWidget* window) { return window->frameGeometry(); }

void MoveWindowFrame(QWidget* window, const QRect& frame) {
  if (QObject* pending = window->findChild<QObject*>(kPlacementName, Qt::FindDirectChildrenOnly)) delete pending;
  const QRect area = AvailableAreaFor(frame);
  const QMargins decorations = WindowDecorations(window);
  const QRect client = ClientRectForFrame(frame, decorations, area);
  window->resize(client.size());
  // A top-level window's position is that of its frame, before and after it is shown.
  window->move(FitFrameInside(frame, area).topLeft());
  if (decorations.isNull() && CanHaveDecorations(window)) new FramePlacement(window, frame, client.size());
}

}  // namespace platform
