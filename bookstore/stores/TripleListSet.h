#pragma once
// Twenty growable lists of three-string records. The program keeps one instance for its
// whole run (g_tripleListSet); nothing fills or reads it yet.
#include <array>
#include <memory>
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

// Made by start-up and freed by shut-down; none before and after.
extern std::unique_ptr<CTripleListSet> g_tripleListSet;
