#include "reader/shelf/BookFiles.h"

#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdio>

CBookFiles::CBookFiles(std::string appFolder) : m_appFolder(std::move(appFolder)) {}

bool CBookFiles::IsValidName(const std::string& name) {
  // The size is counted in bytes, so a name of two double-byte characters (4 bytes) passes while
  // "abc" fails.
  if (name.size() <= 3 || name == "." || name == "..") return false;
  // Stepping by whole characters means a trail byte equal to '\\' or '/' inside a double-byte
  // character is not rejected; only single-byte characters are tested.
  for (size_t i = 0; i < name.size(); i += GbkCharLength(name, i)) {
    const char c = name[i];
    if (GbkCharLength(name, i) == 1 && (c == '\\' || c == '/' || c == ':')) return false;
  }
  return true;
}

bool CBookFiles::Exists(const std::string& name) const { return platform::fs::Exists(BookPath(name)); }

std::vector<std::string> CBookFiles::ListBooks() const {
  std::vector<std::string> names;
  for (const std::string& file : platform::fs::ListFolder(BookFolder(), "*.txt"))
    names.push_back(file.substr(0, file.size() - 4));
  return names;
}

CBookFiles::RenameResult CBookFiles::Rename(const std::string& oldName, const std::string& newName) const {
  // The checks run in this order, so a taken new name is reported before a missing old book would
  // be.
  if (oldName.empty()) return kNoOldName;
  if (!IsValidName(newName)) return kBadNewName;
  if (Exists(newName)) return kNewNameTaken;
  // A missing old book gives kRenameFailed without a rename being tried.
  if (!platform::fs::IsFile(BookPath(oldName))) return kRenameFailed;
  return platform::fs::Rename(BookPath(oldName), BookPath(newName)) ? kRenamed : kRenameFailed;
}

std::string CBookFiles::RenameMessage(RenameResult result) {
  switch (result) {
    case kRenamed: return "";
    case kNoOldName: return GBK("源书目录不正确");
    case kBadNewName: return GBK("书籍名字不正确");
    case kNewNameTaken: return GBK("该书籍己经存在,请换个新名字?");
    case kRenameFailed: break;
  }
  return GBK("更改名字失败,源书不存在");
}

bool CBookFiles::Delete(const std::string& name) const {
  // An empty name is refused, since BookPath("") would name the file "book\.txt".
  return !name.empty() && platform::fs::RemoveFile(BookPath(name));
}

bool CBookFiles::SaveImportedText(const std::string& text) const {
  // Creating the folders first keeps a missing data folder from failing the open.
  CreatePathFolders(ImportedTextPath());
  platform::fs::File file = platform::fs::Open(ImportedTextPath(), "wb");
  if (!file) return false;
  return std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}
