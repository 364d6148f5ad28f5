#pragma once
// The local novel catalogue: the sources named between [x2v_begin] and [x2v_end] of
// data\main.htm, loaded at start-up, the new list that the new-data thread fetches, and
// the count of the categories of their rows.
#include "novels/catalogue/CatalogueSource.h"
#include "novels/catalogue/CategoryCounter.h"

#include <vector>

class CFieldSplitter;
class CSearchRowList;

class CNovelCatalogue {
 public:
  CNovelCatalogue();
  virtual ~CNovelCatalogue() = default;
  CNovelCatalogue(const CNovelCatalogue&) = delete;
  CNovelCatalogue& operator=(const CNovelCatalogue&) = delete;

  int LoadSources();  // 0
  void Clear();
  // Rows of the configured sources (neither the new list nor the hot lists).
  int GetRecordCount() const;
  // The new list first, then every source; the result is the row count of the list.
  int Search(const CFieldSplitter& keywords, CSearchRowList& rows) const;

  // Takes over a new list filled elsewhere (CCatalogueSource::LoadNewList on a source of
  // its own, away from the UI thread) and counts its categories. Runs on the UI thread.
  void SetNewList(CCatalogueSource newList);

  CCategoryCounter m_categories;
  int m_nSourceCount = 0;
  int m_nLoadedCount = 0;
  std::vector<CCatalogueSource> m_sources;
  CCatalogueSource m_newSource;
};

// Defined with the main program's other global objects, in their start-up order
// (shell/app/FolivoApp.cpp).
extern CNovelCatalogue g_novelCatalogue;
