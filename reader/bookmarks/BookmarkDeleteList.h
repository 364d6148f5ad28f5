#pragma once
// What the delete-bookmark dialog works on: the lines of one bookmark file, each kept
// whole beside the text the list shows, and how many were deleted. The file is rewritten
// only when the dialog goes and something was deleted; it then holds the remaining lines,
// trimmed, without empty and comment lines.
#include "reader/bookmarks/BookmarkFile.h"

#include <string>
#include <vector>

class CBookmarkDeleteList {
 public:
  explicit CBookmarkDeleteList(const CBookmarkFile& file) : m_file(file) {}
  virtual ~CBookmarkDeleteList() = default;

  // Reads the file (a missing one gives an empty list); the texts to list come from Texts().
  void Fill();
  std::vector<std::string> Texts() const;
  int Count() const { return static_cast<int>(m_lines.size()); }

  // 0: the line at index leaves the list; 1 without a selection (index out of range): the
  // dialog shows NoSelectionMessage() and the list stays.
  int Delete(int index);
  int Deleted() const { return m_nDeleted; }

  // Creates the file anew with the remaining lines, in list order; 1 when it cannot be
  // written (the old file then stays whole). The dialog calls it only when something was
  // deleted, so a dialog that deleted nothing leaves the file untouched.
  int WriteFile() const;
  // Lets go of the lines (the dialog is destroyed).
  void Clear() { m_lines.clear(); }

 private:
  CBookmarkFile m_file;
  std::vector<CBookmarkLine> m_lines;
  int m_nDeleted = 0;
};
