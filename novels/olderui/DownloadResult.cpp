/*
 * Picks a viewer from the path. A trailing '\' means a folder, which opens in the shell if it
 * holds any entry. Any other existing file opens as an article, and every other case gets the
 * not-found message.
 */
#include "novels/olderui/DownloadResult.h"

#include "novels/panel/ResultViewers.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/Dialogs.h"

void ViewDownloadResult(QWidget* owner, const std::string& path) {
  if (!path.empty() && path.back() == '\\') {
    if (!platform::fs::ListFolder(path, "*").empty()) {
      platform::shell::Execute(path);
      return;
    }
  } else if (!path.empty() && platform::fs::IsFile(path)) {
    novelpanel::OpenArticle(owner, path);
    return;
  }
  platform::dialogs::MessageBox(owner, GBK("未找到下载的文件"));
}
