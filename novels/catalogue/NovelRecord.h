#pragma once
// One row of the novel catalogue or of a hot list.
#include <string>

class CFieldSplitter;
class CCategoryCounter;

class CNovelRecord {
 public:
  CNovelRecord() = default;
  virtual ~CNovelRecord() = default;
  CNovelRecord(const CNovelRecord&) = default;
  CNovelRecord& operator=(const CNovelRecord&) = default;
  CNovelRecord(CNovelRecord&&) = default;
  CNovelRecord& operator=(CNovelRecord&&) = default;

  // A catalogue line split at TAB (name, chapter-list URL, category). A non-empty category
  // is counted in the counter when one is given; m_bCountCategory remembers that it counts,
  // so a row filled away from the catalogue can be counted when it is handed over.
  void SetFields(const CFieldSplitter& fields, CCategoryCounter* counter);
  // A hot-list line split at TAB: field 2 is the list text, field 0 the category.
  void SetHotFields(const CFieldSplitter& fields);

  // 1 when every keyword occurs in the list text.
  int ContainsAll(const CFieldSplitter& keywords) const;
  // 1 with the list text and category when every keyword occurs in the search key.
  int MatchKeywords(const CFieldSplitter& keywords, std::string& listText, std::string& category) const;

  int m_nSpare = 0;
  std::string m_strListText;  // name TAB URL TAB "v2" TAB
  std::string m_strCategory;  // "其它" when the line named none
  std::string m_strUnused;
  std::string m_strSearchKey;  // name + category as it came, ASCII lower-cased
  bool m_bCountCategory = false;
};
