/*
 * Build loads bookmark lines into parallel offset and text arrays by index; OffsetForCommand maps
 * a command id back to that index and its offset.
 */
#include "reader/bookmarks/BookmarkMenuModel.h"

#include <vector>

int CBookmarkMenuModel::Build(const CBookmarkFile& file) {
  m_nCount = 0;
  std::vector<CBookmarkLine> lines;
  // The limit keeps the count within the fixed arrays.
  file.Load(lines, kMaxItems);
  for (const CBookmarkLine& line : lines) {
    m_offsets[m_nCount] = line.m_nOffset;
    m_texts[m_nCount] = line.m_description;
    ++m_nCount;
  }
  return m_nCount;
}

bool CBookmarkMenuModel::OffsetForCommand(int commandId, int& offset) const {
  const int index = commandId - kFirstCommand;
  if (index < 0 || index >= m_nCount) return false;
  offset = m_offsets[index];
  return true;
}
