#pragma once
// The file list of the update page: after the first line that begins with
// "[FILE_LIST_BEGIN]" (any case), up to a line that is exactly "[FILE_LIST_END]" or the
// end of the file; "//" lines are comments. Each entry: digest, relative path, URL,
// separated by blanks or tabs.
#include "launcher/TextFileLoader.h"

#include <string>
#include <vector>

struct UpdateListEntry {
  std::string digest;  // 32 lower-case hexadecimal digits of the current version
  std::string path;    // relative to the program folder, e.g. "data\kadro.exe"
  std::string url;
};

class CUpdateFileList {
 public:
  static constexpr size_t kMaxDigest = 51;
  static constexpr size_t kMaxPath = 255;
  static constexpr size_t kMaxUrl = 255;

  virtual ~CUpdateFileList() = default;

  // Reads the list from the saved page: 0 (entries in m_entries, possibly none);
  // 1 the file cannot be loaded or holds no list start.
  int Read(const std::string& path);
  int Read(CTextFileLoader& loader);

  // One list line: 0 and the entry; 1 when the line is no entry (fewer than three
  // fields, or a field over its limit). Fields past the third are ignored.
  static int ParseLine(const char* line, UpdateListEntry& entry);
  // A listed path may only name a file inside the program folder: no drive, no root,
  // no ".." step.
  static bool IsSafeRelativePath(const std::string& path);

  std::vector<UpdateListEntry> m_entries;
};
