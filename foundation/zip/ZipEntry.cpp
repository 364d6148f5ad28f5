#include "foundation/zip/ZipEntry.h"

#include "foundation/text/GbkChar.h"
#include "platform/Fs.h"

#include <minizip/unzip.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr size_t kChunk = 10240;

struct ArchiveCloser {
  void operator()(void* zip) const {
    if (zip) unzClose(static_cast<unzFile>(zip));
  }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

// The entry closes on every path out; CloseEntry() reports the CRC check at the end.
class OpenEntry {
 public:
  explicit OpenEntry(unzFile zip) : zip_(zip), open_(unzOpenCurrentFile(zip) == UNZ_OK) {}
  ~OpenEntry() {
    if (open_) unzCloseCurrentFile(zip_);
  }
  OpenEntry(const OpenEntry&) = delete;
  OpenEntry& operator=(const OpenEntry&) = delete;
  bool ok() const { return open_; }
  bool Close() {
    open_ = false;
    return unzCloseCurrentFile(zip_) == UNZ_OK;
  }

 private:
  unzFile zip_;
  bool open_;
};

// A stored name is taken only as a plain file name: a folder part, a root, a drive or a
// ".." could place the file outside the archive's folder (or anywhere on the disk).
// Names are GBK: a trail byte that looks like '\' belongs to its character (錦, 誠, ...).
bool IsPlainFileName(const std::string& name) {
  if (name.empty()) return false;
  if (name.find("..") != std::string::npos) return false;
  for (size_t i = 0; i < name.size(); i += GbkCharLength(name, i)) {
    const char c = name[i];
    if (c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// Drive and folder of a path: everything up to its last '\', '/' or drive colon.
std::string FolderOf(const std::string& path) {
  size_t cut = std::string::npos;
  for (size_t i = 0; i < path.size(); i += GbkCharLength(path, i)) {
    const char c = path[i];
    if (c == '\\' || c == '/' || (c == ':' && i == 1)) cut = i;
  }
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string FullPath(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path;
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return path;
  return platform::fs::GetCurrentFolder() + path;
}

bool IsExeName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return ext == ".exe";
}

// Seconds since 1970 of the entry's stored (local) date and time.
int64_t EntryTime(const tm_unz& date) {
  struct tm t;
  memset(&t, 0, sizeof t);
  t.tm_sec = static_cast<int>(date.tm_sec);
  t.tm_min = static_cast<int>(date.tm_min);
  t.tm_hour = static_cast<int>(date.tm_hour);
  t.tm_mday = static_cast<int>(date.tm_mday);
  t.tm_mon = static_cast<int>(date.tm_mon);
  t.tm_year = static_cast<int>(date.tm_year) - 1900;
  t.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&t));
}

int Extract(const std::string& archivePath, const std::string& folder, std::string& unpackedPath) {
  Archive archive(unzOpen64(platform::fs::ToPosix(archivePath).c_str()));
  unzFile zip = static_cast<unzFile>(archive.get());
  if (!zip) return 1;
  if (unzGoToFirstFile(zip) != UNZ_OK) return 1;

  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return 1;
  std::vector<char> nameBuffer(info.size_filename + 1, 0);
  if (unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), static_cast<uLong>(nameBuffer.size()), nullptr, 0,
                              nullptr, 0) != UNZ_OK)
    return 1;
  std::string name(nameBuffer.data());
  if (!IsPlainFileName(name)) return 1;

  OpenEntry entry(zip);
  if (!entry.ok()) return 1;

  const std::string target = folder + name;
  platform::fs::File out = platform::fs::Open(target, "wb");
  if (!out) return 1;
  unpackedPath = FullPath(target);

  bool ok = true;
  std::vector<char> chunk(kChunk);
  for (;;) {
    int n = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(kChunk));
    if (n < 0) {
      ok = false;
      break;
    }
    if (n > 0 && fwrite(chunk.data(), 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
    if (static_cast<size_t>(n) < kChunk) break;
  }
  if (fclose(out.release()) != 0) ok = false;
  // Closing the entry checks the CRC of what was read.
  if (!entry.Close()) ok = false;
  if (ok) {
    platform::fs::SetModifiedTime(target, EntryTime(info.tmu_date));
    // A plain, writable file. Programs are files named *.exe here as on Windows, and an
    // archive made on Unix (host 3) keeps its execute bits.
    bool unixHost = (info.version >> 8) == 3;
    bool executable = IsExeName(name) || (unixHost && ((info.external_fa >> 16) & 0111) != 0);
    ok = platform::fs::SetExecutable(target, executable);
  }
  if (!ok) platform::fs::RemoveFile(target);
  return ok ? 0 : 1;
}

}  // namespace

int ExtractFirstZipEntry(const std::string& archivePath, const std::string& folder, std::string& unpackedPath) {
  try {
    return Extract(archivePath, folder, unpackedPath);
  } catch (...) {
    return 1;
  }
}

int ExtractFirstZipEntry(const std::string& archivePath, std::string& unpackedPath) {
  return ExtractFirstZipEntry(archivePath, FolderOf(archivePath), unpackedPath);
}
