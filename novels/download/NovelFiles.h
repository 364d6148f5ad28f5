#pragma once
// Where and how a downloaded novel is saved: one TXT file per novel (header, then each
// chapter block followed by the chapter end) or a folder named after the novel with one
// file per chapter. Also the marks that decide which chapters a download skips.
// Folders end in '\'; names are already safe for file names.
#include "novels/sites/ChapterRow.h"

#include <string>
#include <vector>

class CNovelFiles {
 public:
  static const std::string& MarkTodo();     // "    "
  static const std::string& MarkFetching(); // "下载..."
  static const std::string& MarkDone();     // "下载完成"

  static std::string NovelFilePath(const std::string& folder, const std::string& name);
  static std::string ChapterFolder(const std::string& folder, const std::string& name);
  // "[%05d]" + title + ".txt"; the title is made safe here, so a title that a site gave
  // with '\', '/', ':' or ".." cannot name a file outside the novel's folder.
  static std::string ChapterFilePath(const std::string& folder, const std::string& name, int row,
                                     const std::string& title);
  // "《" + name + "》" + long advert + CR LF.
  static std::string Header(const std::string& name);

  static void ClearChapterMarks(std::vector<ChapterRow>& rows);
  static void MarkChaptersBefore(std::vector<ChapterRow>& rows, int count);
  // The chapters a previous download saved: in the single file, rows from the first on
  // for as long as the file holds their headings; with chapter files, every row whose
  // file exists and is not empty.
  static void MarkDownloadedChapters(std::vector<ChapterRow>& rows, const std::string& folder,
                                     const std::string& name, bool oneFile);

  // One chapter file, replaced whole through a temporary file and a rename; false when it
  // cannot be written (the earlier file then stays as it was).
  static bool WriteChapterFile(const std::string& path, const std::string& block);
  // The single file's text of one download (header and chapters), replacing the file
  // through a temporary file and a rename (replace) or appended to it; an append that
  // fails is cut off again, leaving the file as it was.
  static bool WriteNovelFile(const std::string& path, const std::string& text, bool replace);
};
