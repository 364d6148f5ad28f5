#pragma once
// Fixtures of the shell tests: a working folder of one test (the program's data\ lives
// under it), GBK files, a main frame with its view, and the message-box hook.
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "shell/app/AppConfig.h"
#include "shell/app/AppGlobals.h"
#include "shell/docview/FolivoView.h"
#include "shell/frame/MainFrame.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A temporary folder that is the working folder while the object lives.
class WorkFolder {
 public:
  WorkFolder() : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(m_env.Root());
    std::filesystem::create_directories("data");
  }
  ~WorkFolder() { std::filesystem::current_path(m_old); }
  // Writes a file below the working folder; the text is UTF-8 and stored as GBK.
  void WriteGbk(const std::string& relative, const std::string& utf8) const {
    WriteBytes(relative, platform::Utf8ToGbk(utf8));
  }
  void WriteBytes(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(m_env.Root()) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(m_env.Root()) / relative);
  }
  std::string Read(const std::string& relative) const { return m_env.ReadFile(relative); }
  const TestEnv& Env() const { return m_env; }

 private:
  TestEnv m_env;
  std::filesystem::path m_old;
};

// $XDG_RUNTIME_DIR pointed into a folder while the object lives (the browser engine wants
// one of its own).
class RuntimeDir {
 public:
  explicit RuntimeDir(const std::string& folder) {
    const char* old = getenv("XDG_RUNTIME_DIR");
    if (old) m_old = old, m_had = true;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~RuntimeDir() {
    if (m_had) setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  std::string m_old;
  bool m_had = false;
};

// Message boxes answered by the hook; their texts (UTF-8) are recorded.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder() {
    platform::dialogs::Hooks hooks;
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      texts.push_back(platform::GbkToUtf8(call.text));
      return static_cast<int>(platform::dialogs::IDOK);
    };
    platform::dialogs::SetHooks(hooks);
  }
  ~MessageBoxRecorder() { platform::dialogs::SetHooks({}); }
  std::vector<std::string> texts;
};

// The shared fonts and colours, made once per test program.
inline void MakeSharedObjects() {
  static bool made = false;
  if (made) return;
  made = true;
  CreateGdiObjects();
  MakeAppFonts();
}

// A main frame with its view, as start-up makes them, without the start-up pages.
struct FrameFixture {
  explicit FrameFixture(int width = 1000, int height = 700) {
    MakeSharedObjects();
    g_appConfig.SetDefaults(width + 50, height + 50);
    frame = std::make_unique<CMainFrame>();
    frame->OnCreate();
    auto* view = new CFolivoView(frame.get());
    frame->SetView(view);
    frame->resize(width, height);
    frame->show();
    frame->LayoutPages();
  }
  ~FrameFixture() {
    frame->DestroyWindow();
    frame.reset();
  }
  std::unique_ptr<CMainFrame> frame;
};

// Handles events until the condition holds or the time is up; the condition's last value.
template <class Pred>
bool WaitFor(Pred done, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

// Handles events for a while.
inline void Pump(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

// A mouse event delivered to the widget as the window system would.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::NoButton) {
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
  QMouseEvent ev(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}
inline void Click(QWidget* w, QPoint pos) {
  SendMouse(w, QEvent::MouseButtonPress, pos);
  SendMouse(w, QEvent::MouseButtonRelease, pos);
}
inline void DoubleClick(QWidget* w, QPoint pos) {
  Click(w, pos);
  SendMouse(w, QEvent::MouseButtonDblClick, pos);
  SendMouse(w, QEvent::MouseButtonRelease, pos);
}
inline void MoveWithLeftButton(QWidget* w, QPoint pos) {
  SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

inline std::string U(const std::string& gbk) { return platform::GbkToUtf8(gbk); }
inline std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }
