/*
 * Runs or opens a file, folder or URL for the caller, or passes the call to a test hook when one
 * is set. Execute chooses the action from the text it gets: first an http or https prefix, then an
 * explorer command, and otherwise a file path converted to POSIX and examined on disk.
 */
#include "platform/Shell.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <mutex>

namespace platform::shell {
namespace {

std::mutex g_mutex;
std::function<bool(const ExecuteCall&)> g_hook;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t n = strlen(prefix);
  return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

}  // namespace

void SetHook(std::function<bool(const ExecuteCall&)> hook) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_hook = std::move(hook);
}

bool Execute(const std::string& file, const std::string& parameters, const std::string& folder) {
  std::function<bool(const ExecuteCall&)> hook;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The hook is copied under the lock and called outside it, so a hook may itself call SetHook
    // without deadlocking.
    hook = g_hook;
  }
  if (hook) return hook(ExecuteCall{file, parameters, folder});

  // The prefixes match without regard to case.
  if (StartsWithNoCase(file, "http://") || StartsWithNoCase(file, "https://"))
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(GbkToUtf8(file))));
  if (StartsWithNoCase(file, "explorer")) {
    std::string target = parameters;
    if (StartsWithNoCase(target, "/select,")) {
      // Drops /select, (8 bytes) and cuts after the last backslash, so /select,C:\dir\a.txt opens
      // C:\dir\.
      target = target.substr(8);
      size_t slash = target.find_last_of('\\');
      if (slash != std::string::npos) target = target.substr(0, slash + 1);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fs::ToPosix(target))));
  }
  std::string posix = fs::ToPosix(file);
  QFileInfo info(QString::fromStdString(posix));
  if (info.isDir())
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
  // A missing path fails, while an existing file that is not executable opens in the desktop's
  // handler.
  if (!info.exists()) return false;
  if (!info.isExecutable())
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
  QStringList args;
  // The whole parameter text becomes one argument.
  if (!parameters.empty()) args << GbkToQString(parameters);
  QString work = folder.empty() ? QString() : QString::fromStdString(fs::ToPosix(folder));
  return QProcess::startDetached(info.absoluteFilePath(), args, work);
}

}  // namespace platform::shell
