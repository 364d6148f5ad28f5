// kadro.exe: the launcher. Updates the program files and starts kadromain.exe.
#include "launcher/LauncherApp.h"
#include "platform/GbkText.h"
#include "platform/ui/Translations.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::InstallChineseTranslations();
  CLauncherApp::InstallTestHooks();
  std::vector<std::string> arguments;
  const QStringList args = QCoreApplication::arguments();
  // Index 0, the program's own path, is skipped; the rest are converted to GBK text.
  for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(platform::QStringToGbk(args[i]));
  g_launcherApp.InitInstance(arguments);
  // The result of InitInstance is not used; the exit code is 0.
  return 0;
}
