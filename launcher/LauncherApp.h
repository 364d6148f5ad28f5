#pragma once
// The application object of kadro.exe: takes the first plain command-line argument,
// runs the splash modally and ends when it has closed.
#include <string>
#include <vector>

// The launcher's first command-line argument that does not begin with '-' or '/'
// ("" when there is none); handed on to the main program.
extern std::string g_commandLineArg;

class CLauncherApp {
 public:
  CLauncherApp() = default;
  virtual ~CLauncherApp() = default;

  // Needs the QApplication made by main(). Returns false: the program ends after it.
  bool InitInstance(const std::vector<std::string>& argumentsGbk);

  // The first argument that is no flag, "" when none.
  static std::string FirstPlainArgument(const std::vector<std::string>& argumentsGbk);
  // Hooks for tests of the running program, read from the environment.
  static void InstallTestHooks();
};

extern CLauncherApp g_launcherApp;
