#pragma once
// An owner-drawn button that runs a command string when released: a rounded face in the
// normal or hovered colours, the first picture of its image list on top and its caption
// below. The command is '*'-separated; every command word it holds runs, in the order
// MSGBOX, QMSOFT, URL, KADRON.
#include "foundation/widgets/HoverPoll.h"

#include <QPixmap>
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

class CHoverLinkButton : public QPushButton {
  Q_OBJECT
 public:
  struct Colours {
    uint32_t m_pen = 0;
    uint32_t m_brush = 0;
    uint32_t m_text = 0;
  };
  struct Action {
    enum Kind { kMessageBox, kLaunchTool, kOpenUrl, kLinkSearch } m_kind;
    std::vector<std::string> m_args;
  };

  explicit CHoverLinkButton(QWidget* parent = nullptr);

  // What the command string does, in order (tests and RunCommand).
  static std::vector<Action> ParseCommand(const std::string& command);
  void RunCommand();
  // The face as painted now.
  QPixmap RenderFace() const;
  bool UpdateHover();

  std::string m_command;  // GBK
  int m_hover = 0;
  std::vector<QPixmap> m_images;  // the image list; image 0 is drawn (32 pixels)
  int m_bitmapId = 0;
  uint32_t m_background = 0xFFFFFF;
  Colours m_normal{0xC0C0C0, 0xF3EEE1, 0x404040};
  Colours m_hovered{0x996633, 0xE1B786, 0x000000};

  static constexpr int kHoverTimerMs = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  CHoverPoll m_poll;
};
