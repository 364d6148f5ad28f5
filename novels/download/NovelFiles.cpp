#include "novels/download/NovelFiles.h"

#include "foundation/text/TextUtils.h"
#include "novels/download/NovelTexts.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdio>

const std::string& CNovelFiles::MarkTodo() {
  static const std::string mark = "    ";
  return mark;
}
const std::string& CNovelFiles::MarkFetching() { return GBK("下载..."); }
const std::string& CNovelFiles::MarkDone() { return GBK("下载完成"); }

std::string CNovelFiles::NovelFilePath(const std::string& folder, const std::string& name) {
  return folder + name + ".txt";
}

std::string CNovelFiles::ChapterFolder(const std::string& folder, const std::string& name) {
  return folder + name + "\\";
}

std::string CNovelFiles::ChapterFilePath(const std::string& folder, const std::string& name, int row,
                                         const std::string& title) {
  char number[32];
  std::snprintf(number, sizeof number, "[%05d]", row + 1);
  return ChapterFolder(folder, name) + number + MakeSafeFileName(title) + ".txt";
}

std::string CNovelFiles::Header(const std::string& name) {
  return GBK("《") + name + GBK("》") + noveltexts::LongAdvert() + "\r\n";
}

void CNovelFiles::ClearChapterMarks(std::vector<ChapterRow>& rows) {
  for (ChapterRow& r : rows) r.mark = MarkTodo();
}

void CNovelFiles::MarkChaptersBefore(std::vector<ChapterRow>& rows, int count) {
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) rows[i].mark = MarkDone();
}

void CNovelFiles::MarkDownloadedChapters(std::vector<ChapterRow>& rows, const std::string& folder,
                                         const std::string& name, bool oneFile) {
  if (oneFile) {
    std::string text;
    if (!platform::fs::ReadFile(NovelFilePath(folder, MakeSafeFileName(name)), text) || text.empty())
      return;
    // Headings normally follow one another: look behind the last one first, and search
    // the whole text only when that fails, so a long novel costs one pass, not one per row.
    size_t from = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string heading = noveltexts::Heading(rows[i].title, static_cast<int>(i));
      size_t at = text.find(heading, from);
      if (at == std::string::npos) at = text.find(heading);
      if (at == std::string::npos) break;
      rows[i].mark = MarkDone();
      from = at + heading.size();
    }
    return;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (platform::fs::FileSize(ChapterFilePath(folder, name, static_cast<int>(i), rows[i].title)) > 0)
      rows[i].mark = MarkDone();
  }
}

bool CNovelFiles::WriteChapterFile(const std::string& path, const std::string& block) {
  // Through a temporary file, so a failed write never truncates an earlier download's file.
  return platform::fs::WriteFileAtomic(path, block);
}

bool CNovelFiles::WriteNovelFile(const std::string& path, const std::string& text, bool replace) {
  if (replace) return platform::fs::WriteFileAtomic(path, text);
  const int64_t before = platform::fs::FileSize(path);
  platform::fs::File f = platform::fs::Open(path, "ab");
  if (!f) return false;
  bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
  // A full disk shows only when the buffered bytes are flushed.
  ok = std::fflush(f.get()) == 0 && ok;
  f.reset();
  if (!ok) {
    // What did get written is cut off again, so the file holds the earlier downloads
    // whole and no half chapter that "only new chapters" would take as saved.
    if (before >= 0)
      platform::fs::TruncateFile(path, before);
    else
      platform::fs::RemoveFile(path);
  }
  return ok;
}
