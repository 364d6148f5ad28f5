#pragma once
// The application object of a widget test, made on first use and kept for the process.
#include <QApplication>
#include <cstdlib>
#include <unistd.h>

inline QApplication& TestApp() {
  static int argc = 3;
  static char arg0[] = "kadro_test", arg1[] = "--disable-gpu", arg2[] = "--no-sandbox";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static QApplication* app = [] {
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return new QApplication(argc, argv);
  }();
  return *app;
}
