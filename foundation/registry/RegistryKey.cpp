/*
 * Reads and writes string values under one registry key: SetRootKey picks the root, OpenKey checks
 * or creates a path and remembers it, and the value calls then address that root and path through
 * platform::registry. Strings are held to 254 bytes, the 255-byte buffer less its zero, on reading
 * and writing alike. GetSiblingBrowserPath uses a key to find webbo.exe.
 */
#include "foundation/registry/RegistryKey.h"

#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

namespace reg = platform::registry;

namespace {

constexpr int kErrorSuccess = 0;
constexpr int kErrorFileNotFound = 2;
// A value is read into a buffer of this many bytes, its terminating zero included.
constexpr size_t kValueBufferSize = 255;

reg::Root ToRoot(HKEY root) { return static_cast<reg::Root>(root); }

}  // namespace

// Any other value returns 0 and keeps the previous root.
int CRegistryKey::SetRootKey(HKEY root) {
  if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE && root != HKEY_USERS)
    return 0;
  m_root = root;
  return 1;
}

int CRegistryKey::OpenKey(const std::string& path, int create) {
  // An empty path makes later calls address the root itself.
  if (path.empty()) {
    m_path.clear();
    return 1;
  }
  // A failed open keeps m_path as it was, so later calls still address the previous key.
  if (create != 0) {
    if (!reg::CreateKey(ToRoot(m_root), path)) return 0;
  } else {
    m_lastError = reg::KeyExists(ToRoot(m_root), path) ? kErrorSuccess : kErrorFileNotFound;
    if (m_lastError != kErrorSuccess) return 0;
  }
  // Every change of the file-backed store reaches the disk at once, so there is nothing
  // left to flush whatever the lazy flag says.
  m_path = path;
  return 1;
}

int CRegistryKey::GetValueType(const std::string& name) {
  if (!m_path.empty() && !reg::KeyExists(ToRoot(m_root), m_path)) {
    m_lastError = kErrorFileNotFound;
    return 0;
  }
  int type = reg::GetValueType(ToRoot(m_root), m_path, name);
  m_lastError = type == reg::kNone ? kErrorFileNotFound : kErrorSuccess;
  return type;
}

std::string CRegistryKey::ReadString(const std::string& name, const std::string& defaultText) {
  int type = GetValueType(name);
  if (type != REG_SZ && type != REG_EXPAND_SZ) return defaultText;
  std::string value;
  if (!reg::GetString(ToRoot(m_root), m_path, name, value)) return defaultText;
  // A value of 254 bytes fits with its zero and is returned; one of 255 bytes gives defaultText.
  if (value.size() + 1 > kValueBufferSize) return defaultText;  // does not fit the buffer
  return value;
}

int CRegistryKey::WriteString(const std::string& name, const std::string& text) {
  if (text.size() > kValueBufferSize - 1) return 0;
  if (!m_path.empty() && !reg::KeyExists(ToRoot(m_root), m_path)) return 0;
  return reg::SetString(ToRoot(m_root), m_path, name, text) ? 1 : 0;
}

void CRegistryKey::Reset() {
  m_path.clear();
  m_root = HKEY_CURRENT_USER;
  m_lazy = 1;
}

std::string GetSiblingBrowserPath() {
  std::string folder;
  CRegistryKey key;
  key.SetRootKey(HKEY_LOCAL_MACHINE);
  // Create mode makes the key when it is missing; the folder is joined to the file name as read,
  // so it must end in '\'.
  if (key.OpenKey("software\\quenmoor\\webbo", 1)) folder = key.ReadString("path", "");
  std::string path = folder + "webbo.exe";
  if (platform::fs::IsFile(path)) return path;
  path = GetProgramFilesFolder() + "qmsoft\\webbo\\webbo.exe";
  return platform::fs::IsFile(path) ? path : "";
}
