#pragma once
// Test hook of the start-up benchmark: with KADRO_TEST_QUIT_WHEN_SHOWN set to the
// monotonic clock's nanoseconds at which the benchmark started the program, the first
// paint of the main window prints "kadro: main window shown after <ms> ms" and quits the
// program normally.
#include <QObject>

class QWidget;

class CShownProbe : public QObject {
 public:
  // Watches the window when the variable is set; else does nothing.
  static void WatchWhenAsked(QWidget* mainWindow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CShownProbe(long long startNs, QWidget* window) : m_startNs(startNs), m_window(window) {}
  long long m_startNs;
  QWidget* m_window;
  bool m_done = false;
};
