#include "launcher/LauncherApp.h"

#include "launcher/LauncherDlg.h"
#include "platform/Fs.h"
#include "platform/ui/Dialogs.h"

#include <cstdlib>
#include <mutex>

std::string g_commandLineArg;
CLauncherApp g_launcherApp;

std::string CLauncherApp::FirstPlainArgument(const std::vector<std::string>& argumentsGbk) {
  for (const std::string& argument : argumentsGbk)
    if (argument.empty() || (argument[0] != '-' && argument[0] != '/')) return argument;
  return "";
}

bool CLauncherApp::InitInstance(const std::vector<std::string>& argumentsGbk) {
  g_commandLineArg = FirstPlainArgument(argumentsGbk);
  CLauncherDlg dlg;
  dlg.DoModal();
  return false;
}

void CLauncherApp::InstallTestHooks() {
  // KADRO_TEST_CLOSE_DELAY_MS: the pause between starting the main program and closing.
  if (const char* delay = getenv("KADRO_TEST_CLOSE_DELAY_MS"))
    CLauncherDlg::SetCloseDelayForTests(atoi(delay));
  // KADRO_TEST_MESSAGEBOX_LOG: message boxes are appended to this file (GBK text, each
  // followed by a LF) and answered with OK instead of being shown.
  if (const char* log = getenv("KADRO_TEST_MESSAGEBOX_LOG")) {
    std::string path = platform::fs::FromPosix(log);
    platform::dialogs::Hooks hooks;
    hooks.messageBox = [path](const platform::dialogs::MessageBoxCall& call) {
      static std::mutex mutex;
      std::lock_guard<std::mutex> lock(mutex);
      if (platform::fs::File f = platform::fs::Open(path, "ab")) {
        fwrite(call.text.data(), 1, call.text.size(), f.get());
        fputc('\n', f.get());
      }
      return static_cast<int>(platform::dialogs::IDOK);
    };
    platform::dialogs::SetHooks(hooks);
  }
}
