/*
 * Keeps the article records in a fixed array with a count. Adding and appending stop at kMaxItems,
 * while Replace and Remove find entries by exact text rather than by index.
 */
#include "bookstore/stores/NetBookArticleList.h"

#include "bookstore/protocol/NetBookResultLine.h"

#include <algorithm>

int CNetBookArticleList::SetAll(int n, const std::string* items) {
  // A negative n stores nothing; an n above kMaxItems keeps only the first kMaxItems.
  m_count = std::clamp(n, 0, kMaxItems);
  for (int i = 0; i < m_count; ++i) m_items[i] = items[i];
  return 0;
}

int CNetBookArticleList::Add(const std::string& record) {
  if (m_count >= kMaxItems) return 1;
  m_items[m_count++] = record;
  return 0;
}

int CNetBookArticleList::Append(int n, const std::string* items) {
  for (int i = 0; i < n && m_count < kMaxItems; ++i) m_items[m_count++] = items[i];
  return 0;
}

// When no entry equals oldText, nothing changes and the result is still 0.
int CNetBookArticleList::Replace(const std::string& oldText, const std::string& newText) {
  for (int i = 0; i < m_count; ++i) {
    if (m_items[i] == oldText) {
      m_items[i] = newText;
      break;
    }
  }
  return 0;
}

int CNetBookArticleList::Remove(const std::string& text) {
  for (int i = 0; i < m_count; ++i) {
    if (m_items[i] != text) continue;
    std::move(m_items.begin() + i + 1, m_items.begin() + m_count, m_items.begin() + i);
    // The freed last slot is cleared, so the entries behind m_count hold no old record.
    m_items[--m_count].clear();
    return 0;
  }
  return 1;
}

std::string CNetBookArticleList::GetIfInClass(int i, const std::string& classId) const {
  if (i < 0 || i >= m_count) return "";
  NetBookResultLine fields(m_items[i]);
  // Example: "7#u#12#Title#" has four fields and belongs to class "12"; a record of three fields
  // belongs to no class.
  if (fields.FieldCount() < 4 || fields.Field(2) != classId) return "";
  return m_items[i];
}
