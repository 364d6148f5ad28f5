/*
 * Runs one add-book job. It checks the source and the name, asks before overwriting an existing
 * book, and creates the book folder. It then either copies the file as it is or reads it whole,
 * reformats it and writes the result. Each failure shows a message through the view and returns 0;
 * only a completed copy or write returns 1. While reformatting, progress reaches the view as one
 * caption per source line.
 */
#include "reader/shelf/AddBookJob.h"

#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "reader/shelf/BookFiles.h"
#include "reader/shelf/BookFormatter.h"

#include <cstdio>

int CAddBookJob::Run(IAddBookView& view) const {
  view.SetCaption(GBK("加入..."));
  // Only emptiness is checked here; a source that does not exist fails later, at the copy or the
  // read.
  if (m_source.empty()) {
    view.ShowMessage(GBK("源书目录不正确"));
    return 0;
  }
  if (!CBookFiles::IsValidName(m_name)) {
    view.ShowMessage(GBK("书籍名字不正确"));
    return 0;
  }
  CBookFiles books(m_appFolder);
  const std::string destination = books.BookPath(m_name);
  // Declining the overwrite returns 0 without a message.
  if (platform::fs::Exists(destination) && !view.AskYesNo(GBK("该书籍己经存在,是否覆盖?"))) return 0;
  CreatePathFolders(destination);

  if (m_reformat) return Reformat(view, destination);
  if (!platform::fs::CopyFile(m_source, destination)) {
    view.ShowMessage(GBK("源书目录不正确或书籍名字非法"));
    return 0;
  }
  return 1;
}

int CAddBookJob::Reformat(IAddBookView& view, const std::string& destination) const {
  view.SetCaption(GBK("计算行数...."));
  std::string text;
  // The whole source is read before the destination is opened with "wb", so a bad source leaves an
  // existing book untouched.
  if (!platform::fs::IsFile(m_source) || !platform::fs::ReadFile(m_source, text)) {
    view.ShowMessage(GBK("源书目录不正确或书籍名字非法"));
    return 0;
  }
  platform::fs::File out = platform::fs::Open(destination, "wb");
  if (!out) {
    view.ShowMessage(GBK("结果目录不正确或书籍名字非法"));
    return 0;
  }
  const std::string formatted = CBookFormatter::Format(
      text, [&view](int line, int count) { view.SetCaption(CBookFormatter::ProgressCaption(line, count)); });
  if (std::fwrite(formatted.data(), 1, formatted.size(), out.get()) != formatted.size()) {
    view.ShowMessage(GBK("结果目录不正确或书籍名字非法"));
    return 0;
  }
  return 1;
}
