/*
 * Watches, on request by an environment variable, for the main window's first paint, then prints
 * the time since the given monotonic start and quits. WatchWhenAsked parents a probe to the window
 * and installs it as an application-wide event filter. eventFilter reacts only once, guarded by
 * m_done, and always passes the event on.
 */
#include "shell/app/ShownProbe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

void CShownProbe::WatchWhenAsked(QWidget* mainWindow) {
  const char* start = std::getenv("KADRO_TEST_QUIT_WHEN_SHOWN");
  if (!start || !*start || !mainWindow) return;
  auto* probe = new CShownProbe(std::atoll(start), mainWindow);
  probe->setParent(mainWindow);
  // The first paint of any widget of the window: the frame itself may be covered whole.
  qApp->installEventFilter(probe);
}

bool CShownProbe::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::Paint && !m_done && widget && widget->window() == m_window) {
    m_done = true;
    // Once this paint is done.
    QTimer::singleShot(0, qApp, [start = m_startNs] {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      // Seconds and nanoseconds become one count: 2 s and 500 ns give 2000000500.
      const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
      std::printf("kadro: main window shown after %.1f ms\n", static_cast<double>(ns - start) / 1e6);
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  }
  return QObject::eventFilter(watched, event);
}
