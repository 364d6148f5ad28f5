#pragma once
// Twenty growable lists of three-string records. The program keeps one instance for its
// whole run; nothing fills or reads it yet.
#include <array>
#include <string>
#include <vector>

class CTripleList {
 public:
  using Record = std::array<std::string, 3>;
  std::vector<Record> m_items;
};

class CTripleListSet {
 public:
  static constexpr int kListCount = 20;
  std::array<CTripleList, kListCount> m_lists;
};
