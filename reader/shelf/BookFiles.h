#pragma once
// The books of the shelf: the TXT files of the folder "book\" under the program folder.
// A book's name is its file name without ".txt". Names and paths are GBK.
#include <string>
#include <vector>

class CBookFiles {
 public:
  // appFolder ends in '\' (the program folder; tests give their own).
  explicit CBookFiles(std::string appFolder);

  // A typed name must be longer than 3 bytes and stay a plain file name inside book\:
  // no '\', '/' or ':' and not "." or "..".
  static bool IsValidName(const std::string& name);

  std::string BookFolder() const { return m_appFolder + "book\\"; }
  std::string BookPath(const std::string& name) const { return BookFolder() + name + ".txt"; }
  bool Exists(const std::string& name) const;
  // The names of the books, sorted.
  std::vector<std::string> ListBooks() const;

  enum RenameResult { kRenamed, kNoOldName, kBadNewName, kNewNameTaken, kRenameFailed };
  RenameResult Rename(const std::string& oldName, const std::string& newName) const;
  // The message a rename result shows ("" for success).
  static std::string RenameMessage(RenameResult result);
  bool Delete(const std::string& name) const;

  // Pasted text goes raw into data\tmp.txt; false when the file cannot be written.
  bool SaveImportedText(const std::string& text) const;
  std::string ImportedTextPath() const { return m_appFolder + "data\\tmp.txt"; }

 private:
  std::string m_appFolder;
};
