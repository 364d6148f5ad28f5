#pragma once
// The work of the older book-search panel: the rows a keyword gives (catalogue, the
// service's recommended list, the two hot lists, and "搜索更多") and what opening a row
// does. No widgets: the panel shows the rows and carries out the action.
#include "novels/catalogue/SearchRowList.h"

#include <random>
#include <string>

class CFieldSplitter;
class CFilterWords;
class CNovelCatalogue;
class CNovelList;

struct BookSearchSources {
  const CNovelCatalogue& catalogue;
  const CFilterWords& filterWords;
  const CNovelList& hotListA;
  const CNovelList& hotListB;
};

class CBookSearch {
 public:
  struct Result {
    std::string message;  // GBK; shown when not empty
    CSearchRowList rows;
  };

  struct RowAction {
    enum Kind { kNone, kWebSearch, kForumDownload, kNovelDownload } kind = kNone;
    std::string url;       // kWebSearch: the page; kForumDownload: the thread or file
    std::string name;      // kForumDownload
    std::string category;  // kForumDownload
    std::string record;    // kNovelDownload: name TAB URL TAB tag TAB category TAB
  };

  explicit CBookSearch(BookSearchSources sources) : m_sources(sources) {}

  // The keyword is trimmed; `folderListable` tells whether the save folder can be listed.
  Result Search(const std::string& keyword, bool folderListable);
  // The words of a keyword: without "class|", cut before its first '#' (not its first
  // byte), lower case, split at blanks.
  static void SearchWords(const std::string& keyword, CFieldSplitter& words);
  // Opening a row of column-0 text `text` (name TAB URL TAB tag) and category.
  static RowAction OpenRow(const std::string& text, const std::string& category);

  std::minstd_rand m_random{std::random_device{}()};

 private:
  void AddServiceList(CSearchRowList& rows);
  void AddHotMatches(const CNovelList& list, const CFieldSplitter& words, const char* numKey, const char* randKey,
                     const std::string& category, bool capMarked, CSearchRowList& rows);

  BookSearchSources m_sources;
};
