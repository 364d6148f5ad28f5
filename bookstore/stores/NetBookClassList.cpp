/*
 * Keeps the category records by row index in a fixed array with a count, bounded by kMaxItems, and
 * reads the category id out of a record.
 */
#include "bookstore/stores/NetBookClassList.h"

#include "bookstore/protocol/NetBookResultLine.h"

#include <algorithm>

int CNetBookClassList::SetAll(int n, const std::string* items) {
  m_count = std::clamp(n, 0, kMaxItems);
  for (int i = 0; i < m_count; ++i) m_items[i] = items[i];
  return 0;
}

int CNetBookClassList::Add(const std::string& record) {
  if (m_count >= kMaxItems) return 1;
  m_items[m_count++] = record;
  return 0;
}

int CNetBookClassList::SetAt(int i, const std::string& record) {
  if (i < 0 || i >= m_count) return 1;
  m_items[i] = record;
  return 0;
}

int CNetBookClassList::RemoveAt(int i) {
  if (i < 0 || i >= m_count) return 1;
  // Every row index above i drops by one, matching the panel's rows once that row is gone.
  std::move(m_items.begin() + i + 1, m_items.begin() + m_count, m_items.begin() + i);
  m_items[--m_count].clear();
  return 0;
}

std::string CNetBookClassList::GetClassIdAt(int i) const {
  if (i < 0 || i >= m_count) return "-1";
  NetBookResultLine fields(m_items[i]);
  // Example: "u#12#Name#" has three fields and answers "12"; "u#12#" answers "-1".
  if (fields.FieldCount() < 3) return "-1";
  return fields.Field(1);
}
