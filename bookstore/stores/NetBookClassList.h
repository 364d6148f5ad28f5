#pragma once
// The bookstore panel's category records (NetBookClassRecord lines): entry i belongs to
// row i of the panel's category list. At most kMaxItems of them.
#include <array>
#include <string>

class CNetBookClassList {
 public:
  static constexpr int kMaxItems = 500;

  CNetBookClassList() = default;
  virtual ~CNetBookClassList() = default;

  // The first min(n, kMaxItems) strings; 0.
  int SetAll(int n, const std::string* items);
  // 1 when full (unchanged), else appended and 0.
  int Add(const std::string& record);
  // 1 when i is outside the stored entries (unchanged), else entry i = record and 0.
  int SetAt(int i, const std::string& record);
  // Entry i goes, later entries move up; 0. An index outside the stored entries changes
  // nothing and answers 1.
  int RemoveAt(int i);
  // Field 1 of entry i; "-1" when there is no entry i or it has fewer than 3 fields.
  std::string GetClassIdAt(int i) const;

  std::array<std::string, kMaxItems> m_items;
  int m_count = 0;
};
