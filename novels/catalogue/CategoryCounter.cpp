/*
 * Keeps up to 500 category names in arrival order, each with its count, found by linear search.
 */
#include "novels/catalogue/CategoryCounter.h"

#include "platform/GbkText.h"

int CCategoryCounter::Add(const std::string& name) {
  if (name.empty() || name == "none" || name == "default" || name == GBK("小说")) return 0;
  if (m_nCount >= kMaxNames || name.size() > kMaxNameBytes) return m_nCount;
  for (int i = 0; i < m_nCount; ++i)
    if (m_names[i] == name) return ++m_counts[i];
  m_names[m_nCount] = name;
  m_counts[m_nCount] = 1;
  return ++m_nCount;
}

void CCategoryCounter::ResetCounts() {
  // Names stay in place but are overwritten by later appends.
  for (int& count : m_counts) count = 0;
  m_nCount = 0;
}
