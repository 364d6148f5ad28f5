/*
 * Paints the button itself and polls the cursor, so the face switches between normal and hovered
 * colours. A left release inside the button parses m_command into actions and runs each in turn.
 * The poll calls UpdateHover every kHoverTimerMs, and mouse moves and timer events are passed on
 * to it.
 */
#include "shell/older/HoverLinkButton.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/widgets/UiGlobals.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "shell/frame/FrameUtils.h"
#include "shell/frame/MainFrame.h"
#include "shell/tools/ToolLauncher.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

CHoverLinkButton::CHoverLinkButton(QWidget* parent)
    : QPushButton(parent), m_poll(this, kHoverTimerMs, [this] { return UpdateHover(); }) {
  setMouseTracking(true);
  setAutoDefault(false);
}

std::vector<CHoverLinkButton::Action> CHoverLinkButton::ParseCommand(const std::string& command) {
  CFieldSplitter fields;
  fields.Split(command, '*');
  // Fields past the splitter's count read as empty, so a short command runs its action with empty
  // arguments instead of failing.
  auto field = [&fields](int i) { return i < fields.m_count ? fields.m_fields[i] : std::string(); };
  std::vector<Action> actions;
  // Each word is looked for anywhere in the whole command, not in one field, so one command can
  // yield several actions, always in this order; KADRON receives the command whole.
  if (command.find("MSGBOX") != std::string::npos) actions.push_back({Action::kMessageBox, {field(2)}});
  if (command.find("QMSOFT") != std::string::npos)
    actions.push_back({Action::kLaunchTool, {field(2), field(3), field(4)}});
  if (command.find("URL") != std::string::npos) actions.push_back({Action::kOpenUrl, {field(2)}});
  if (command.find("KADRON") != std::string::npos) actions.push_back({Action::kLinkSearch, {command}});
  return actions;
}

void CHoverLinkButton::RunCommand() {
  for (const Action& action : ParseCommand(m_command)) {
    switch (action.m_kind) {
      case Action::kMessageBox:
        platform::dialogs::MessageBox(this, action.m_args[0]);
        break;
      case Action::kLaunchTool: {
        CToolLauncher launcher;
        launcher.Launch(action.m_args[0], action.m_args[1], action.m_args[2]);
        break;
      }
      case Action::kOpenUrl:
        OpenUrlInNewPage(action.m_args[0]);
        break;
      case Action::kLinkSearch:
        RunLinkSearch(action.m_args[0]);
        break;
    }
  }
}

QPixmap CHoverLinkButton::RenderFace() const {
  // A widget of empty size gets a 1×1 pixmap, since a painter cannot draw on a null pixmap.
  QPixmap face(size().isEmpty() ? QSize(1, 1) : size());
  QPainter p(&face);
  p.fillRect(face.rect(), ColorRef(m_background));
  const Colours& c = m_hover ? m_hovered : m_normal;
  p.setPen(ColorRef(c.m_pen));
  p.setBrush(ColorRef(c.m_brush));
  p.drawRoundedRect(face.rect().adjusted(0, 0, -1, -1), 4.5, 4.5);
  // The 32-pixel image is centred across the width, for example at x = 24 on an 80-pixel button,
  // and the caption begins below it at y = 38.
  if (!m_images.empty() && !m_images[0].isNull()) p.drawPixmap((width() - 32) / 2, 3, m_images[0]);
  p.setPen(ColorRef(c.m_text));
  p.setFont(g_fonts.Font(0));
  p.drawText(QRect(0, 38, width(), std::max(0, height() - 38)), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
             text());
  return face;
}

bool CHoverLinkButton::UpdateHover() {
  const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
  // Repaints only when the state changes, not on every poll.
  if (m_hover != (inside ? 1 : 0)) {
    m_hover = inside ? 1 : 0;
    update();
  }
  return inside;
}

void CHoverLinkButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, RenderFace());
}

void CHoverLinkButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  m_poll.OnMouseMove();
}

void CHoverLinkButton::mouseReleaseEvent(QMouseEvent* event) {
  QPushButton::mouseReleaseEvent(event);
  // The base handler runs first so clicked is still emitted; the command runs only for a
  // left-button release inside the button.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) RunCommand();
}

void CHoverLinkButton::timerEvent(QTimerEvent* event) {
  // Timers that the poll does not own go on to QPushButton.
  if (!m_poll.OnTimer(event)) QPushButton::timerEvent(event);
}
