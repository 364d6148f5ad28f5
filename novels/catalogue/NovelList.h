#pragma once
// A list of catalogue rows: a catalogue source's rows, the new list, or a hot list. The
// rows are allocated once per load, for the lines of the text plus spare rows.
#include "novels/catalogue/NovelRecord.h"

#include <string>
#include <vector>

class CCategoryCounter;

class CNovelList {
 public:
  CNovelList() = default;
  virtual ~CNovelList() = default;
  CNovelList(const CNovelList&) = default;
  CNovelList& operator=(const CNovelList&) = default;
  CNovelList(CNovelList&&) = default;
  CNovelList& operator=(CNovelList&&) = default;

  // One catalogue row per line of the text (every line read adds a row, also an empty
  // one); categories are counted in the counter when one is given. The number of rows.
  int LoadText(const std::string& text, CCategoryCounter* counter);
  // One hot-list row per line: of the file at the path (read plain) when the path is not
  // empty, else of the text. m_strName = the path. The number of rows.
  int LoadFile(const std::string& path, const std::string& text);
  // A hot list at start-up: when the key of data\main.htm is exactly "yes", the file
  // scrambled with the data key is loaded; otherwise the list is cleared.
  void LoadHotList(const std::string& switchKey, const std::string& path);
  void Clear();

  const CNovelRecord& Row(int i) const { return m_rows[static_cast<size_t>(i)]; }

  std::string m_strName;
  int m_nSpareRows = 3000;
  int m_nCount = 0;
  int m_nCapacity = 0;
  std::vector<CNovelRecord> m_rows;  // m_nCount rows filled
};

// Defined with the main program's other global objects, in their start-up order
// (shell/app/FolivoApp.cpp).
extern CNovelList g_hotListA;
extern CNovelList g_hotListB;
