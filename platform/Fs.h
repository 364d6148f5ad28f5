#pragma once
// The only code that touches the operating system's files and folders. Paths inside
// the system are Windows paths in GBK ("D:\小说下载结果\a.txt", "data\main.htm"); this
// layer maps them to POSIX paths in UTF-8 and back, the way Wine does:
//   '\' -> '/', GBK -> UTF-8, a drive letter -> a folder (Z: = /, D: = home,
//   C: = $XDG_DATA_HOME/kadro/drive_c), $KADRO_DRIVES ("C=/p;D=/q") overrides any of them;
//   a relative path stays relative to the current directory;
//   a component longer than a Linux name may be (255 bytes; a Chinese character takes 3)
//   gets a shortened name: cut at a character boundary, "~" and a digest of the whole name
//   appended, the extension kept, the same every time, so every caller finds the file.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

// Windows path (GBK) -> POSIX path (UTF-8).
std::string ToPosix(std::string_view windowsPath);
// POSIX path (UTF-8) -> drive path (GBK) with the longest matching drive root; Z: at the least.
// A relative POSIX path comes back relative, with backslashes.
std::string FromPosix(std::string_view posixPath);

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};
using File = std::unique_ptr<FILE, FileCloser>;

// fopen of a Windows path; an empty pointer when it cannot be opened.
File Open(std::string_view path, const char* mode);

bool Exists(std::string_view path);        // file or folder
bool IsFile(std::string_view path);
bool IsFolder(std::string_view path);
int64_t FileSize(std::string_view path);   // -1 when missing
bool CreateFolder(std::string_view path);  // one level; true when it exists afterwards
bool RemoveFile(std::string_view path);
bool RemoveFolderTree(std::string_view path);
bool Rename(std::string_view from, std::string_view to);  // replaces the target
bool TruncateFile(std::string_view path, int64_t size);   // cut back to size bytes

// Copies a file over the target through a temporary file and a rename, so a reader never
// sees half a file; the copy keeps the source's permission bits (an executable stays one).
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists = false);
// Writes the bytes to a temporary file beside the target and renames it into place.
bool WriteFileAtomic(std::string_view path, std::string_view bytes);
bool ReadFile(std::string_view path, std::string& bytes);
// Reads a regular file of at most maxBytes whole. The file is checked on the opened handle
// (no race with a rename) and opened without blocking, so a pipe or a device is refused
// rather than waited on or read without end.
enum class ReadRegularResult { kRead, kCannotOpen, kNotRegular, kTooLarge, kReadError };
ReadRegularResult ReadRegularFile(std::string_view path, std::string& bytes, int64_t maxBytes);
// Last-modified (and last-access) time, seconds since 1970.
bool SetModifiedTime(std::string_view path, int64_t unixSeconds);
bool GetModifiedTime(std::string_view path, int64_t& unixSeconds);
// Owner read and write always (no read-only file); the execute bits set or cleared.
bool SetExecutable(std::string_view path, bool executable);

// Names (GBK) of the entries of a folder matching a pattern with '*' and '?' (ASCII case
// ignored, as the Windows file finder does); folders included only when asked.
std::vector<std::string> ListFolder(std::string_view folder, std::string_view pattern,
                                    bool includeFolders = false);

std::string GetCurrentFolder();               // drive path with a trailing '\'
bool SetCurrentFolder(std::string_view path);
std::string GetModulePath();                  // drive path of the running program file

// The path as the user knows it on this system (the POSIX path, GBK text), for messages,
// edits and pickers; the system keeps working with the drive path.
std::string DisplayPath(std::string_view windowsPath);
// What the user typed or was shown (GBK text): a POSIX path becomes its drive path; a
// drive or relative path stays as it is.
std::string FromDisplayPath(std::string_view userText);

// Environment variable as GBK text; false when it is not set.
bool GetEnv(const char* name, std::string& value);

}  // namespace platform::fs
