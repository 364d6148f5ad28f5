#pragma once
// ShellExecute stand-in: a program file is run with the parameter text as its one
// argument (an empty text gives no argument); a URL or folder opens in the desktop's
// handler; "explorer.exe" with "/select,<path>" opens the containing folder.
// A test hook records the call and answers in place of the system.
#include <functional>
#include <string>

namespace platform::shell {

struct ExecuteCall {
  std::string file;        // GBK, drive or relative path, or a URL
  std::string parameters;  // GBK
  std::string folder;      // GBK working folder, "" for the current one
};

// true when started (ShellExecute's result above 32).
bool Execute(const std::string& file, const std::string& parameters = "", const std::string& folder = "");

void SetHook(std::function<bool(const ExecuteCall&)> hook);

}  // namespace platform::shell
