/*
 * Builds the text rows of the shelf's lists and the share entries from the file system, touching
 * no widget. ListFolder and ListBooks turn names into rows through FolderRow and FileRow. Those
 * fill the seven columns with GBK captions, formatted size and time, and the full path.
 * CollectShareFiles walks each root one level deep for TXT files.
 */
#include "reader/shelf/ShelfListing.h"

#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdio>
#include <ctime>

std::string CShelfListing::FormatSize(int64_t bytes) {
  char text[64];
  // 1,500 bytes give "1 KB" by integer division; 3,145,728 bytes give "3.00 MB".
  if (bytes < 1024)
    std::snprintf(text, sizeof text, "%lld B", static_cast<long long>(bytes));
  else if (bytes < 1024 * 1024)
    std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>(bytes / 1024));
  else
    std::snprintf(text, sizeof text, "%.02f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

std::string CShelfListing::FormatTime(int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm local {};
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
  localtime_r(&t, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

bool CShelfListing::IsEditable(const std::string& path) {
  const std::string lower = AsciiLowerCopy(path);
  // Matches anywhere in the path, not just at the end: "notes.txt.bak" counts as editable.
  for (const char* type : {".txt", ".html", ".htm", ".shtml"})
    if (lower.find(type) != std::string::npos) return true;
  return false;
}

std::string CShelfListing::NormalizeFolder(std::string folder) {
  // Steps one GBK character at a time, so only the first byte of each character is tested.
  for (size_t i = 0; i < folder.size(); i += GbkCharLength(folder, i))
    if (folder[i] == '/') folder[i] = '\\';
  if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
  constexpr size_t kMax = 490;
  // The cut keeps whole characters: if a two-byte character starts at byte 489, cut stops there
  // and the result is 489 bytes, with no trailing '\'.
  if (folder.size() > kMax) {
    size_t cut = 0;
    while (cut < folder.size() && cut + GbkCharLength(folder, cut) <= kMax) cut += GbkCharLength(folder, cut);
    folder.resize(cut);
  }
  return folder;
}

std::string CShelfListing::Extension(const std::string& name) {
  // "a.tar.GZ" gives "gz"; a name ending in a dot gives "".
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  return AsciiLowerCopy(name.substr(dot + 1));
}

ShelfRow CShelfListing::FolderRow(const std::string& folder, const std::string& name) {
  ShelfRow row;
  row.m_folder = true;
  row.m_columns[0] = GBK("[目录]") + name;
  row.m_columns[1] = GBK("打开目录");
  row.m_columns[2] = GBK("目录");
  row.m_columns[6] = folder + name;
  return row;
}

ShelfRow CShelfListing::FileRow(const std::string& folder, const std::string& name) {
  ShelfRow row;
  const std::string path = folder + name;
  row.m_columns[0] = GBK("[文件]") + name;
  row.m_columns[1] = GBK("阅读文件");
  row.m_columns[2] = GBK("TXT文件");
  row.m_columns[3] = FormatSize(platform::fs::FileSize(path));
  if (IsEditable(path)) row.m_columns[4] = GBK("编辑文件");
  int64_t modified = 0;
  if (platform::fs::GetModifiedTime(path, modified)) row.m_columns[5] = FormatTime(modified);
  row.m_columns[6] = path;
  return row;
}

std::vector<ShelfRow> CShelfListing::ListFolder(const std::string& folder, const std::string& extraTypes) {
  std::vector<ShelfRow> rows;
  if (!platform::fs::IsFolder(folder)) return rows;
  // The Windows finder lists "." and ".." in every folder below a drive root.
  if (folder.size() > 3) {
    rows.push_back(FolderRow(folder, "."));
    rows.push_back(FolderRow(folder, ".."));
  }
  // Folders are added as they are met while files wait, so all folder rows come before any file
  // row.
  std::vector<std::string> files;
  for (const std::string& name : platform::fs::ListFolder(folder, "*", true)) {
    if (platform::fs::IsFolder(folder + name))
      rows.push_back(FolderRow(folder, name));
    else
      files.push_back(name);
  }
  for (const std::string& name : files) {
    const std::string type = Extension(name);
    // extraTypes is searched as a substring: with "htm html", a ".ht" file matches too. An empty
    // extension never matches.
    if (type == "txt" || (!type.empty() && extraTypes.find(type) != std::string::npos))
      rows.push_back(FileRow(folder, name));
  }
  return rows;
}

std::vector<ShelfRow> CShelfListing::ListBooks(const std::string& bookFolder) {
  std::vector<ShelfRow> rows;
  for (const std::string& name : platform::fs::ListFolder(bookFolder, "*.txt")) rows.push_back(FileRow(bookFolder, name));
  return rows;
}

namespace {

void AddTxtFiles(const std::string& folder, std::vector<ShelfShareFile>& out) {
  for (const std::string& name : platform::fs::ListFolder(folder, "*.txt")) {
    const std::string path = folder + name;
    const int64_t size = platform::fs::FileSize(path);
    // The size is clamped to fit the int field: a 3 GB file records 2,147,483,647.
    out.push_back({name, path, size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size)});
  }
}

}  // namespace

std::vector<ShelfShareFile> CShelfListing::CollectShareFiles(const std::vector<std::string>& roots) {
  std::vector<ShelfShareFile> files;
  for (std::string root : roots) {
    if (root.empty()) continue;
    if (root.back() != '\\') root.push_back('\\');
    AddTxtFiles(root, files);
    // Only one level down: D:\s\a\b.txt is shared, D:\s\a\c\d.txt is not.
    for (const std::string& name : platform::fs::ListFolder(root, "*", true))
      if (platform::fs::IsFolder(root + name)) AddTxtFiles(root + name + "\\", files);
  }
  return files;
}
