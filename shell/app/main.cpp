// kadromain: the main program.
#include "platform/ProcessMemory.h"
#include "platform/ui/Translations.h"
#include "shell/app/FolivoApp.h"

#include <QApplication>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
  platform::KeepLargeBuffersInHeap();
  // The web engine refuses to run as root with its sandbox on.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  platform::InstallChineseTranslations();
  // The program ends when its main window goes, not when some last visible window closes
  // (a hidden main window would otherwise end it with its first dialog).
  app.setQuitOnLastWindowClosed(false);
  QStringList arguments = QCoreApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  return theApp.Run(arguments);
}
