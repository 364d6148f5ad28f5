// The novel catalogue and hot lists: a list file's text, the new-novel list of the update
// page, the filter-word file, and a search over what was loaded.
#include "foundation/config/ConfigTemplate.h"
#include "novels/catalogue/CatalogueSource.h"
#include "novels/catalogue/CategoryCounter.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "novels/catalogue/SearchRowList.h"
#include "tests/fuzz/FuzzSupport.h"

// The program's global lists, which the catalogue's search consults.
CNovelCatalogue g_novelCatalogue;
CNovelList g_hotListA;
CNovelList g_hotListB;
CFilterWords g_filterWords;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);
  const std::vector<std::string> parts = fuzz::Parts(input, 2);

  CCategoryCounter counter;
  CNovelList list;
  list.LoadText(parts[0], &counter);
  CNovelList file;
  file.LoadFile("", parts[0]);

  fuzz::WriteInput("data\\main.htm", "[FILTER]\r\nyes\r\n");
  fuzz::WriteInput("data\\fil.dat", parts[1]);
  g_filterWords.Load();

  CCatalogueSource source;
  source.m_counter = &counter;
  source.LoadNewList(input);
  source.m_list = list;
  CFieldSplitter keywords;
  keywords.SplitSkipEmpty(parts[1].substr(0, 64), ' ');
  CSearchRowList rows;
  source.Search(keywords, rows, true);
  source.ExportMatches(parts[1].substr(0, 16));
  g_filterWords.Contains(parts[0]);
  return 0;
}
