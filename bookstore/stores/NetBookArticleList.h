#pragma once
// The bookstore panel's article records (NetBookArticleRecord lines), in the order in which
// they arrived, at most kMaxItems of them. Entries behind m_count mean nothing.
#include <array>
#include <string>

class CNetBookArticleList {
 public:
  static constexpr int kMaxItems = 2000;

  CNetBookArticleList() = default;
  virtual ~CNetBookArticleList() = default;

  // The first min(n, kMaxItems) strings; 0.
  int SetAll(int n, const std::string* items);
  // 1 when full (unchanged), else appended and 0.
  int Add(const std::string& record);
  // Appended in order while there is room, the rest dropped; 0.
  int Append(int n, const std::string* items);
  // The first entry equal to `oldText` (bytes compared) becomes `newText`; 0.
  int Replace(const std::string& oldText, const std::string& newText);
  // The first entry equal to `text` goes, later entries move up; 0, or 1 when none is equal.
  int Remove(const std::string& text);
  // Entry i when it exists, has at least 4 '#'-closed fields and field 2 equals `classId`;
  // else "".
  std::string GetIfInClass(int i, const std::string& classId) const;

  std::array<std::string, kMaxItems> m_items;
  int m_count = 0;
};
