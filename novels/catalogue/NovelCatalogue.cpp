/*
 * Loads the sources listed in the main configuration, each wired to the shared category counter,
 * and searches the new list before every source into one row list. SetNewList counts a list filled
 * with another counter, so the counter covers all rows.
 */
#include "novels/catalogue/NovelCatalogue.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "novels/catalogue/SearchRowList.h"

namespace {
constexpr int kMaxSources = 100;
}

CNovelCatalogue::CNovelCatalogue() { m_newSource.m_counter = &m_categories; }

void CNovelCatalogue::Clear() {
  m_sources.clear();
  m_sources.shrink_to_fit();
  m_nSourceCount = 0;
  m_nLoadedCount = 0;
}

int CNovelCatalogue::LoadSources() {
  Clear();
  m_categories.ResetCounts();
  std::vector<std::string> lines(kMaxSources);
  int count = ReadMainConfigList("[x2v_begin]", "[x2v_end]", lines.data(), kMaxSources);
  if (count <= 0) return 0;
  m_sources.resize(static_cast<size_t>(count));
  m_nSourceCount = count;
  for (int i = 0; i < count; ++i) {
    // Set before Load, so the source's rows count into the shared counter.
    m_sources[static_cast<size_t>(i)].m_counter = &m_categories;
    m_sources[static_cast<size_t>(i)].Load(lines[static_cast<size_t>(i)]);
  }
  m_nLoadedCount = count;
  return 0;
}

int CNovelCatalogue::GetRecordCount() const {
  int total = 0;
  for (const CCatalogueSource& source : m_sources) total += source.m_list.m_nCount;
  return total;
}

int CNovelCatalogue::Search(const CFieldSplitter& keywords, CSearchRowList& rows) const {
  // Any value other than exactly "no" turns the word filter on.
  const bool filterWords = ReadMainConfigValue("[FIL_RESULT_NAME]") != "no";
  m_newSource.Search(keywords, rows, filterWords);
  for (const CCatalogueSource& source : m_sources) source.Search(keywords, rows, filterWords);
  return rows.GetRowCount();
}

void CNovelCatalogue::SetNewList(CCatalogueSource newList) {
  m_newSource = std::move(newList);
  // A list that already counted into m_categories while loading is not counted again; others add
  // each row flagged m_bCountCategory.
  if (m_newSource.m_counter != &m_categories) {
    for (int i = 0; i < m_newSource.m_list.m_nCount; ++i) {
      const CNovelRecord& row = m_newSource.m_list.Row(i);
      if (row.m_bCountCategory) m_categories.Add(row.m_strCategory);
    }
  }
  m_newSource.m_counter = &m_categories;
}
