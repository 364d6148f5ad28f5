/*
 * Keeps registry-like keys and values in one text file, which every call reads in full and every
 * change rewrites. Load parses the file into a Store, with keys and value names indexed
 * lower-cased and their spelling kept. Save serialises the Store back with escapes and writes it
 * atomically. Each public call holds a StoreLock across its Load and Save, so threads and
 * processes do not lose each other's changes. NormalKey turns a root and a path into the full key
 * name used as the index.
 */
#include "platform/Registry.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform::registry {
namespace {

// One value as stored: its type and its bytes (GBK text, or the decimal DWORD).
struct Value {
  int type = kNone;
  std::string data;
};

// Folds only ASCII letters. A byte of 0x80 or above starts a GBK double-byte character, and its
// trail byte, which may fall in the ASCII letter range, is kept as it is.
std::string Lower(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 0x80) {
      ++i;  // never fold a trail byte
      continue;
    }
    if (c >= 'A' && c <= 'Z') r[i] = static_cast<char>(c + 32);
  }
  return r;
}

const char* RootName(Root root) {
  switch (root) {
    case Root::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case Root::CurrentUser: return "HKEY_CURRENT_USER";
    case Root::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case Root::Users: return "HKEY_USERS";
  }
  // Reached only for a value outside the four roots, which then falls back to the current user's
  // root.
  return "HKEY_CURRENT_USER";
}

// Example: CurrentUser with /Software/Kadro/ gives HKEY_CURRENT_USER\Software\Kadro, and
// software\kadro gives a name that matches it once lower-cased.
std::string NormalKey(Root root, std::string_view path) {
  std::string p(path);
  for (char& c : p)
    if (c == '/') c = '\\';
  while (!p.empty() && p.back() == '\\') p.pop_back();
  while (!p.empty() && p.front() == '\\') p.erase(p.begin());
  // An empty path names the root key itself.
  return p.empty() ? std::string(RootName(root)) : std::string(RootName(root)) + "\\" + p;
}

// Escapes the backslash, '=', '[' and line breaks, so a name or value stays on one line and Load
// splits it where Save joined it; a=b, for example, is written a\=b.
std::string Escape(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == '\\') r += "\\\\";
    else if (c == '=' || c == '[') r += std::string("\\") + c;  // never read as a separator or a key line
    else if (c == '\r') r += "\\r";
    else if (c == '\n') r += "\\n";
    else r += c;
  }
  return r;
}

// Reverses Escape: a backslash takes the next byte literally, except r and n, which become CR and
// LF. A lone trailing backslash is kept.
std::string Unescape(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      r += n == 'r' ? '\r' : n == 'n' ? '\n' : n;
    } else {
      r += s[i];
    }
  }
  return r;
}

// Position of the first c that no backslash escapes.
size_t FindUnescaped(const std::string& line, char c) {
  for (size_t i = 0; i < line.size(); ++i) {
    // Skips the byte after a backslash, so an escaped '=' is not taken as the separator.
    if (line[i] == '\\') ++i;
    else if (line[i] == c) return i;
  }
  return std::string::npos;
}

// Keys by lower-cased path; each keeps its spelling and its values by lower-cased name.
struct Key {
  std::string spelling;
  std::map<std::string, std::pair<std::string, Value>> values;
};
using Store = std::map<std::string, Key>;

Store Load() {
  Store store;
  std::string text;
  std::string path = StorePath();
  // A missing or unreadable file gives an empty store, so reads then find nothing.
  if (!fs::ReadFile(fs::FromPosix(path), text)) return store;
  Key* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line of the form [name] opens a key; value lines before the first key line are ignored.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string name = Unescape(line.substr(1, line.size() - 2));
      current = &store[Lower(name)];
      current->spelling = name;
    } else if (current) {
      size_t eq = FindUnescaped(line, '=');
      // A value line has the shape name=T:data, and lines of any other shape are skipped. Any type
      // letter but D reads as a string.
      if (eq == std::string::npos || eq + 2 >= line.size() || line[eq + 2] != ':') continue;
      std::string name = Unescape(line.substr(0, eq));
      Value v;
      v.type = line[eq + 1] == 'D' ? kDword : kString;
      v.data = Unescape(line.substr(eq + 3));
      // A later line whose name differs only in case replaces the earlier one.
      current->values[Lower(name)] = {name, v};
    }
  }
  return store;
}

bool Save(const Store& store) {
  std::string text;
  for (const auto& [lower, key] : store) {
    // Keys come out in lower-cased order, with CRLF line ends that Load strips again.
    text += "[" + Escape(key.spelling) + "]\r\n";
    for (const auto& [vlower, nv] : key.values)
      text += Escape(nv.first) + "=" + (nv.second.type == kDword ? "D" : "S") + ":" +
              Escape(nv.second.data) + "\r\n";
  }
  std::string path = StorePath();
  std::string folder = path.substr(0, path.rfind('/'));
  // Create the folders of the store's path.
  for (size_t i = 1; i <= folder.size(); ++i)
    if (i == folder.size() || folder[i] == '/') fs::CreateFolder(fs::FromPosix(folder.substr(0, i)));
  return fs::WriteFileAtomic(fs::FromPosix(path), text);
}

// Serialises read-modify-write between threads and, through flock, between processes.
class StoreLock {
 public:
  // The in-process mutex is taken first, because guard_ is declared before fd_, and the file lock
  // second. When the lock file cannot be opened, only the mutex is held.
  StoreLock() : guard_(mutex()) {
    std::string lockPath = StorePath() + ".lock";
    std::string folder = lockPath.substr(0, lockPath.rfind('/'));
    for (size_t i = 1; i <= folder.size(); ++i)
      if (i == folder.size() || folder[i] == '/') fs::CreateFolder(fs::FromPosix(folder.substr(0, i)));
    fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    // flock blocks until other processes release the lock, and the lock is held until the
    // destructor.
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~StoreLock() {
    if (fd_ >= 0) {
      flock(fd_, LOCK_UN);
      close(fd_);
    }
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  std::lock_guard<std::mutex> guard_;
  int fd_ = -1;
};

// Returns a pointer into the given store, valid only while that store lives.
const Value* Find(const Store& store, Root root, std::string_view path, std::string_view name) {
  auto k = store.find(Lower(NormalKey(root, path)));
  if (k == store.end()) return nullptr;
  auto v = k->second.values.find(Lower(name));
  return v == k->second.values.end() ? nullptr : &v->second.second;
}

bool SetValue(Root root, std::string_view path, std::string_view name, const Value& value) {
  StoreLock lock;
  Store store = Load();
  std::string keyName = NormalKey(root, path);
  auto k = store.find(Lower(keyName));
  if (k == store.end()) {
    // The predefined roots always exist; any other key must be created first.
    if (keyName != RootName(root)) return false;
    k = store.emplace(Lower(keyName), Key{keyName, {}}).first;
  }
  // Replacing a value also takes the new spelling of its name.
  k->second.values[Lower(name)] = {std::string(name), value};
  return Save(store);
}

}  // namespace

// Accepts exactly the four values of Root.
bool IsPredefinedRoot(uintptr_t root) { return root >= 0x80000000 && root <= 0x80000003; }

std::string StorePath() {
  // A non-empty KADRO_REGISTRY overrides the whole path; without HOME the base is /root.
  if (const char* p = getenv("KADRO_REGISTRY"); p && *p) return p;
  const char* xdg = getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && *xdg)
    base = xdg;
  else
    base = std::string(getenv("HOME") ? getenv("HOME") : "/root") + "/.config";
  return base + "/kadro/registry.ini";
}

bool KeyExists(Root root, std::string_view keyPath) {
  std::string keyName = NormalKey(root, keyPath);
  // The root key always exists, so no file read is needed.
  if (keyName == RootName(root)) return true;
  StoreLock lock;
  return Load().count(Lower(keyName)) != 0;
}

bool CreateKey(Root root, std::string_view keyPath) {
  StoreLock lock;
  Store store = Load();
  std::string name = NormalKey(root, keyPath);
  // An existing key is left alone, and the file is not rewritten.
  if (store.count(Lower(name))) return true;
  // Like the registry, creating a key creates the keys above it.
  for (size_t i = 0; i <= name.size(); ++i) {
    // Example: HKEY_CURRENT_USER\A\B adds HKEY_CURRENT_USER, then HKEY_CURRENT_USER\A, then
    // HKEY_CURRENT_USER\A\B, and keys that already exist keep their spelling.
    if (i == name.size() || name[i] == '\\') {
      std::string part = name.substr(0, i);
      Key& key = store[Lower(part)];
      if (key.spelling.empty()) key.spelling = part;
    } else if (static_cast<unsigned char>(name[i]) >= 0x80) {
      ++i;
    }
  }
  return Save(store);
}

int GetValueType(Root root, std::string_view keyPath, std::string_view name) {
  StoreLock lock;
  Store store = Load();
  const Value* v = Find(store, root, keyPath, name);
  return v ? v->type : kNone;
}

bool GetString(Root root, std::string_view keyPath, std::string_view name, std::string& value) {
  StoreLock lock;
  Store store = Load();
  const Value* v = Find(store, root, keyPath, name);
  if (!v || v->type != kString) return false;
  value = v->data;
  return true;
}

bool GetDword(Root root, std::string_view keyPath, std::string_view name, uint32_t& value) {
  StoreLock lock;
  Store store = Load();
  const Value* v = Find(store, root, keyPath, name);
  if (!v || v->type != kDword) return false;
  // The stored decimal text is parsed back; text that is not a number reads as 0.
  value = static_cast<uint32_t>(strtoul(v->data.c_str(), nullptr, 10));
  return true;
}

bool SetString(Root root, std::string_view keyPath, std::string_view name, std::string_view value) {
  return SetValue(root, keyPath, name, Value{kString, std::string(value)});
}

bool SetDword(Root root, std::string_view keyPath, std::string_view name, uint32_t value) {
  return SetValue(root, keyPath, name, Value{kDword, std::to_string(value)});
}

}  // namespace platform::registry
