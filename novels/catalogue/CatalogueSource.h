#pragma once
// One source of the novel catalogue: a line of data\main.htm's [x2v_begin] list naming a
// tag and a data file, or the new list ("newxs") that the new-data thread fetches.
#include "novels/catalogue/NovelList.h"

#include <string>

class CCategoryCounter;
class CFieldSplitter;
class CSearchRowList;

class CCatalogueSource {
 public:
  CCatalogueSource() = default;
  virtual ~CCatalogueSource() = default;
  CCatalogueSource(const CCatalogueSource&) = default;
  CCatalogueSource& operator=(const CCatalogueSource&) = default;
  CCatalogueSource(CCatalogueSource&&) = default;
  CCatalogueSource& operator=(CCatalogueSource&&) = default;

  // "tag,path": 1 for a tag outside the seven known ones (the list left as it was); else
  // the number of rows read from the file (scrambled with the data key unless the path
  // holds "-txt-").
  int Load(const std::string& line);
  // The list between [LIST_BEGIN] and [LIST_END] of a new-data text that holds
  // "DB_DATA_END": the number of rows; 0 (nothing changed) for any other text.
  int LoadNewList(const std::string& text);
  // "name TAB URL TAB category TAB tag TAB CRLF" for every row whose list text holds the
  // search text; the tag is the source line's text before its first ',' ("v9" without).
  std::string ExportMatches(const std::string& searchText) const;
  // Appends the rows matching every keyword; filterWords: leave out rows holding a filter
  // word (the lists of tags v3, v5 and v5jq are never filtered and give at most 4 rows).
  void Search(const CFieldSplitter& keywords, CSearchRowList& rows, bool filterWords) const;

  std::string m_strSpec;
  CNovelList m_list;
  // The counter that the rows' categories go to; none for a source filled away from the
  // catalogue (its categories are counted when the catalogue takes it over).
  CCategoryCounter* m_counter = nullptr;
};
