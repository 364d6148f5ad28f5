/*
 * Fill loads a bookmark file's lines, Delete drops one by index and counts it, and WriteFile
 * rewrites the file from the whole lines still kept.
 */
#include "reader/bookmarks/BookmarkDeleteList.h"

void CBookmarkDeleteList::Fill() {
  m_nDeleted = 0;
  m_file.Load(m_lines);
}

std::vector<std::string> CBookmarkDeleteList::Texts() const {
  std::vector<std::string> texts;
  for (const CBookmarkLine& line : m_lines) texts.push_back(CBookmarkFile::ListText(line));
  return texts;
}

int CBookmarkDeleteList::Delete(int index) {
  if (index < 0 || index >= Count()) return 1;
  m_lines.erase(m_lines.begin() + index);
  ++m_nDeleted;
  return 0;
}

int CBookmarkDeleteList::WriteFile() const {
  std::vector<std::string> kept;
  // The stored whole lines go back, not the texts the list shows.
  for (const CBookmarkLine& line : m_lines) kept.push_back(line.m_line);
  return m_file.Rewrite(kept);
}
