#pragma once
// Starts a sibling tool of the product family, installing it first when the registry does
// not know it: the set-up service names the tool's files, each is fetched through the
// transfer dialog, the main program is started and the installation is recorded under
// HKEY_LOCAL_MACHINE "software\quenmoor\<tool id>" ("path", "ver").
//
// Every destination and the recorded folder must lie in the tool's own folder, and the
// main program is started only when its MD5 digest matches the set-up reply.
#include <functional>
#include <string>

class CToolLauncher {
 public:
  CToolLauncher();
  virtual ~CToolLauncher() = default;

  int Launch(const std::string& displayName, const std::string& toolId, const std::string& exeName);
  // 0 when the installed tool was started, 1 otherwise.
  int RunInstalled(const std::string& toolId, const std::string& exeName);
  // 1 when the tool was started or the service answered with a message, 0 when the
  // downloads did not give a main program that may be started.
  int InstallTool(const std::string& displayName, const std::string& toolId, const std::string& exeName);

  static std::string GetToolPageUrl(const std::string& toolId);
  static std::string GetProgramFilesFolder();

  // Opens a URL in a new current page (OpenUrlInNewPage unless a test sets another).
  std::function<void(const std::string& url)> m_openUrl;

 private:
  bool FetchPlainFile(const std::string& caption, const std::string& url, const std::string& dest);
};
