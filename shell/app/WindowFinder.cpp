#include "shell/app/WindowFinder.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {
int g_passWaitMs = 300;
}

void SetCloseOtherInstancesWait(int milliseconds) { g_passWaitMs = milliseconds; }

std::optional<platform::instances::Instance> CWindowFinder::Find(const std::string& suffix) {
  m_suffix = AsciiLowerCopy(suffix);
  m_found.reset();
  for (const platform::instances::Instance& window : platform::instances::ListInstances())
    if (!EnumTitleProc(window)) break;
  return m_found;
}

bool CWindowFinder::EnumTitleProc(const platform::instances::Instance& window) {
  // A window title holds at most 255 characters.
  std::string title = AsciiLowerCopy(window.title.substr(0, 255));
  if (title.size() >= m_suffix.size() &&
      title.compare(title.size() - m_suffix.size(), m_suffix.size(), m_suffix) == 0) {
    m_found = window;
    return false;
  }
  return true;
}

int CloseOtherInstances() {
  for (int pass = 0; pass < 3; ++pass) {
    CWindowFinder finder;
    std::optional<platform::instances::Instance> window = finder.Find(GBK(" - Novarel小说下载器"));
    if (!window) return 1;
    platform::instances::PostToInstance(*window, platform::instances::kWmClose);
    // This run has no window of its own; letting events through while waiting changes
    // nothing for it and lets an in-process peer (tests) take its message.
    QDeadlineTimer deadline(g_passWaitMs);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  }
  return 0;
}
