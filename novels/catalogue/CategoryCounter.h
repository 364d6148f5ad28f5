#pragma once
// Counts how many catalogue rows carry each category name (at most 500 names of at most
// 16 bytes); the list-preparation tool reads the names and counts.
#include <string>

class CCategoryCounter {
 public:
  static constexpr int kMaxNames = 500;
  static constexpr size_t kMaxNameBytes = 16;

  virtual ~CCategoryCounter() = default;

  // 0 for a name that counts for nothing ("", "none", "default", "小说"); the number of names
  // when the name is ignored (500 held, or longer than 16 bytes); else the name's new count
  // when it was held already, or the new number of names when it was appended.
  int Add(const std::string& name);
  void ResetCounts();

  std::string m_names[kMaxNames];
  int m_counts[kMaxNames] = {};
  int m_nCount = 0;
};
