#pragma once
// What the shelf's lists show: the rows of a folder (its subfolders and the files of the
// wanted types) and of the books, and the TXT files that join the P2P share list. No
// widgets: the scan worker builds rows here and hands them to the panel's window.
#include <cstdint>
#include <string>
#include <vector>

struct ShelfRow {
  enum { kColumns = 7 };
  bool m_folder = false;
  std::string m_columns[kColumns];  // name, action, type, size, edit, time, full path
  const std::string& Path() const { return m_columns[6]; }
};

struct ShelfShareFile {
  std::string m_name;
  std::string m_path;
  int m_size = 0;
};

class CShelfListing {
 public:
  // "%d B" below 1,024 bytes, "%d KB" below 1,024 KB, else "%.02f MB".
  static std::string FormatSize(int64_t bytes);
  // "%04d-%02d-%02d %02d:%02d", local time.
  static std::string FormatTime(int64_t unixSeconds);
  // True when the path holds ".txt", ".html", ".htm" or ".shtml" (ASCII case ignored).
  static bool IsEditable(const std::string& path);
  // '/' made '\', a trailing '\' added, cut to 490 bytes (never inside a character).
  static std::string NormalizeFolder(std::string folder);
  // The extension after the last dot of the name, lower case; "" without one.
  static std::string Extension(const std::string& name);

  // The folder's rows: "." and ".." (below a drive root), its subfolders, then its files
  // whose extension is "txt" or occurs in extraTypes (lower case).
  static std::vector<ShelfRow> ListFolder(const std::string& folder, const std::string& extraTypes);
  // One row per book file of the folder (any "*.txt").
  static std::vector<ShelfRow> ListBooks(const std::string& bookFolder);
  static ShelfRow FileRow(const std::string& folder, const std::string& name);
  static ShelfRow FolderRow(const std::string& folder, const std::string& name);

  // The TXT files (any case of ".txt") of each root and of its direct subfolders.
  static std::vector<ShelfShareFile> CollectShareFiles(const std::vector<std::string>& roots);
};
