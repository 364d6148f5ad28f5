#include "platform/Fs.h"

#include "platform/GbkText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {
namespace {

std::string StripTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string HomeFolder() {
  const char* home = getenv("HOME");
  return home && *home ? StripTrailingSlash(home) : "/root";
}

std::string DefaultDriveC() {
  const char* xdg = getenv("XDG_DATA_HOME");
  std::string base = xdg && *xdg ? StripTrailingSlash(xdg) : HomeFolder() + "/.local/share";
  return base + "/kadro/drive_c";
}

// Drive letter (upper case) -> POSIX root without trailing slash ("" for "/").
std::map<char, std::string> DriveMap() {
  std::map<char, std::string> drives{{'Z', ""}, {'D', HomeFolder()}, {'C', DefaultDriveC()}};
  if (const char* spec = getenv("KADRO_DRIVES")) {
    std::string s(spec);
    size_t start = 0;
    while (start <= s.size()) {
      size_t end = s.find(';', start);
      if (end == std::string::npos) end = s.size();
      std::string item = s.substr(start, end - start);
      if (item.size() >= 2 && item[1] == '=' && isalpha(static_cast<unsigned char>(item[0]))) {
        std::string root = StripTrailingSlash(item.substr(2));
        drives[static_cast<char>(toupper(static_cast<unsigned char>(item[0])))] =
            root == "/" ? "" : root;
      }
      start = end + 1;
    }
  }
  return drives;
}

std::string P(std::string_view path) { return ToPosix(path); }

// Works on POSIX names throughout, so a name that GBK cannot spell is removed too; a
// symbolic link is removed itself, never what it points to.
bool RemoveTreePosix(const std::string& p) {
  struct stat st;
  if (lstat(p.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return unlink(p.c_str()) == 0;
  if (DIR* d = opendir(p.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      RemoveTreePosix(p + "/" + name);
    }
    closedir(d);
  }
  return rmdir(p.c_str()) == 0;
}

constexpr size_t kMaxNameBytes = 255;  // NAME_MAX of the Linux file systems

// The longest prefix of a UTF-8 text that is at most `limit` bytes and ends between two
// characters.
std::string CutAtCharacter(const std::string& utf8, size_t limit) {
  if (utf8.size() <= limit) return utf8;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

// 64-bit FNV-1a: a digest that is the same on every run and every machine.
uint64_t NameDigest(const std::string& name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// A name Linux can hold stays as it is; a longer one keeps as much of its beginning as
// fits, then "~" and twelve hex digits of the whole name's digest, then its extension (up
// to 16 bytes), so names that differ only after the cut stay apart.
std::string ShortenName(const std::string& name, size_t limit = kMaxNameBytes) {
  if (name.size() <= limit) return name;
  std::string ext;
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= 16) ext = name.substr(dot);
  char digest[16];
  snprintf(digest, sizeof digest, "~%012llx",
           static_cast<unsigned long long>(NameDigest(name) & 0xFFFFFFFFFFFFull));
  const std::string tail = digest + ext;
  return CutAtCharacter(name.substr(0, name.size() - ext.size()), limit - tail.size()) + tail;
}

std::string ShortenComponents(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    out += ShortenName(path.substr(start, end - start));
    if (end < path.size()) out += '/';
    start = end + 1;
  }
  return out;
}

// A temporary name in the target's folder that stays within the name limit however long
// the target's own name is.
std::string TempBeside(const std::string& posixTarget) {
  static std::atomic<unsigned> counter{0};
  const std::string suffix = ".tmp" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  const size_t slash = posixTarget.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return posixTarget.substr(0, nameStart) +
         CutAtCharacter(posixTarget.substr(nameStart), kMaxNameBytes - suffix.size()) + suffix;
}

// A descriptor closed when it goes out of scope.
class ScopedFd {
 public:
  explicit ScopedFd(int fd) : m_fd(fd) {}
  ~ScopedFd() {
    if (m_fd >= 0) close(m_fd);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

// A buffer of many megabytes is touched page by page when it is first written; on the
// virtual machines the program runs on each 4 KB fault costs tens of microseconds, so a book
// of 300 MB spent more on faults than on reading. Asked for before the first write, huge
// pages make that a fault per 2 MB where the system allows them.
void AskForHugePages(void* data, size_t length) {
  constexpr uintptr_t kHuge = 2u << 20;
  if (length < 4 * kHuge) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + length) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

std::string ToPosix(std::string_view windowsPath) {
  std::string utf8 = GbkToUtf8(windowsPath);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  utf8 = ShortenComponents(utf8);
  if (utf8.size() >= 2 && utf8[1] == ':' && isalpha(static_cast<unsigned char>(utf8[0]))) {
    auto drives = DriveMap();
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(utf8[0])));
    auto it = drives.find(letter);
    std::string root = it != drives.end() ? it->second : DefaultDriveC() + "/../drive_" +
                                                             std::string(1, static_cast<char>(tolower(letter)));
    std::string rest = utf8.substr(2);
    if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
    return root + rest;
  }
  return utf8;
}

std::string FromPosix(std::string_view posixPath) {
  std::string p(posixPath);
  if (p.empty() || p[0] != '/') {
    std::replace(p.begin(), p.end(), '/', '\\');
    return Utf8ToGbk(p);
  }
  char bestLetter = 'Z';
  size_t bestLen = 0;
  for (const auto& [letter, root] : DriveMap()) {
    if (root.empty()) continue;
    if (p.compare(0, root.size(), root) == 0 && (p.size() == root.size() || p[root.size()] == '/') &&
        root.size() > bestLen) {
      bestLetter = letter;
      bestLen = root.size();
    }
  }
  std::string rest = p.substr(bestLen);
  if (rest.empty()) rest = "/";
  std::replace(rest.begin(), rest.end(), '/', '\\');
  return Utf8ToGbk(std::string(1, bestLetter) + ":" + rest);
}

File Open(std::string_view path, const char* mode) { return File(fopen(P(path).c_str(), mode)); }

bool Exists(std::string_view path) {
  struct stat st;
  return stat(P(path).c_str(), &st) == 0;
}

bool IsFile(std::string_view path) {
  struct stat st;
  return stat(P(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(std::string_view path) {
  struct stat st;
  return stat(P(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(std::string_view path) {
  struct stat st;
  if (stat(P(path).c_str(), &st) != 0) return -1;
  return st.st_size;
}

bool CreateFolder(std::string_view path) {
  std::string p = P(path);
  // A drive root always exists on Windows; here its folder is made with every folder above
  // it (the default C: lies under $XDG_DATA_HOME and may not be there yet).
  bool driveRoot = path.size() >= 2 && path[1] == ':' && isalpha(static_cast<unsigned char>(path[0])) &&
                   (path.size() == 2 || (path.size() == 3 && (path[2] == '\\' || path[2] == '/')));
  if (driveRoot)
    for (size_t i = 1; i < p.size(); ++i)
      if (p[i] == '/') mkdir(p.substr(0, i).c_str(), 0755);
  if (mkdir(p.c_str(), 0755) == 0) return true;
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(std::string_view path) { return unlink(P(path).c_str()) == 0; }

bool RemoveFolderTree(std::string_view path) { return RemoveTreePosix(StripTrailingSlash(P(path))); }

bool Rename(std::string_view from, std::string_view to) {
  return rename(P(from).c_str(), P(to).c_str()) == 0;
}

bool TruncateFile(std::string_view path, int64_t size) {
  return size >= 0 && truncate(P(path).c_str(), static_cast<off_t>(size)) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  std::string src = P(from), dst = P(to);
  struct stat st;
  if (stat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (failIfExists && access(dst.c_str(), F_OK) == 0) return false;
  const ScopedFd in(open(src.c_str(), O_RDONLY));
  if (in.get() < 0) return false;
  std::string tmp = TempBeside(dst);
  int out = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, st.st_mode & 07777);
  if (out < 0) return false;
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = read(in.get(), buf, sizeof buf);
    if (n == 0) break;
    if (n < 0 || write(out, buf, static_cast<size_t>(n)) != n) {
      ok = false;
      break;
    }
  }
  fchmod(out, st.st_mode & 07777);
  if (close(out) != 0) ok = false;
  if (ok && rename(tmp.c_str(), dst.c_str()) == 0) return true;
  unlink(tmp.c_str());
  return false;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
  std::string dst = P(path);
  std::string tmp = TempBeside(dst);
  mode_t mode = 0644;
  struct stat st;
  if (stat(dst.c_str(), &st) == 0) mode = st.st_mode & 07777;
  int out = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (out < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(out, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (close(out) != 0) ok = false;
  if (ok && rename(tmp.c_str(), dst.c_str()) == 0) return true;
  unlink(tmp.c_str());
  return false;
}

bool ReadFile(std::string_view path, std::string& bytes) {
  File f = Open(path, "rb");
  if (!f) return false;
  bytes.clear();
  // Read straight into a string of the file's size: growing it chunk by chunk would copy a
  // large book several times into fresh memory. A file that grows meanwhile is read on.
  struct stat st;
  size_t size = fstat(fileno(f.get()), &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  bytes.resize(size);
  size_t got = size ? fread(bytes.data(), 1, size, f.get()) : 0;
  bytes.resize(got);
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
  return !ferror(f.get());
}

ReadRegularResult ReadRegularFile(std::string_view path, std::string& bytes, int64_t maxBytes) {
  bytes.clear();
  const ScopedFd file(open(P(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const int fd = file.get();
  if (fd < 0) return ReadRegularResult::kCannotOpen;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadRegularResult::kNotRegular;
  if (st.st_size > maxBytes) return ReadRegularResult::kTooLarge;
  // Read straight into a buffer of the file's size (a book of hundreds of megabytes is then
  // written once, not copied through a small buffer), one byte more to see whether the file
  // grew after the check; a file that grew past the limit is refused as well.
  const size_t size = static_cast<size_t>(st.st_size);
  bytes.reserve(size + 1);
  AskForHugePages(bytes.data(), bytes.capacity());
  bytes.resize(size + 1);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (static_cast<int64_t>(got) > maxBytes) {
        bytes.clear();
        return ReadRegularResult::kTooLarge;
      }
      bytes.resize(got + std::max<size_t>(got / 2, 65536));
    }
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return ReadRegularResult::kReadError;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (static_cast<int64_t>(got) > maxBytes) {
    bytes.clear();
    return ReadRegularResult::kTooLarge;
  }
  bytes.resize(got);
  return ReadRegularResult::kRead;
}

bool SetModifiedTime(std::string_view path, int64_t unixSeconds) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(unixSeconds);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, P(path).c_str(), times, 0) == 0;
}

bool GetModifiedTime(std::string_view path, int64_t& unixSeconds) {
  struct stat st;
  if (stat(P(path).c_str(), &st) != 0) return false;
  unixSeconds = static_cast<int64_t>(st.st_mtime);
  return true;
}

bool SetExecutable(std::string_view path, bool executable) {
  std::string p = P(path);
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return false;
  mode_t mode = (st.st_mode & 0777) | S_IRUSR | S_IWUSR;
  // Execute for whoever may read the file, as a freshly built program has it.
  if (executable)
    mode |= ((mode & S_IRUSR) ? S_IXUSR : 0) | ((mode & S_IRGRP) ? S_IXGRP : 0) | ((mode & S_IROTH) ? S_IXOTH : 0);
  else
    mode &= ~static_cast<mode_t>(S_IXUSR | S_IXGRP | S_IXOTH);
  return chmod(p.c_str(), mode) == 0;
}

std::vector<std::string> ListFolder(std::string_view folder, std::string_view pattern,
                                    bool includeFolders) {
  std::vector<std::string> names;
  std::string p = P(folder);
  if (p.empty()) p = ".";
  DIR* d = opendir(p.c_str());
  if (!d) return names;
  std::string pat = GbkToUtf8(pattern);
  // The Windows finder lets "*.*" match names without a dot as well.
  if (pat == "*.*") pat = "*";
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat st;
    std::string full = p + "/" + name;
    bool isDir = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (isDir && !includeFolders) continue;
    names.push_back(Utf8ToGbk(name));
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

std::string GetCurrentFolder() {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof buf)) return "";
  std::string drive = FromPosix(buf);
  if (drive.empty() || drive.back() != '\\') drive.push_back('\\');
  return drive;
}

bool SetCurrentFolder(std::string_view path) { return chdir(P(path).c_str()) == 0; }

std::string GetModulePath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  buf[n] = 0;
  return FromPosix(buf);
}

std::string DisplayPath(std::string_view windowsPath) { return Utf8ToGbk(ToPosix(windowsPath)); }

std::string FromDisplayPath(std::string_view userText) {
  if (!userText.empty() && userText[0] == '/') return FromPosix(GbkToUtf8(userText));
  return std::string(userText);
}

bool GetEnv(const char* name, std::string& value) {
  const char* v = getenv(name);
  if (!v) return false;
  value = Utf8ToGbk(v);
  return true;
}

}  // namespace platform::fs
