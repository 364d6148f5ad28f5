// The catalogue's global objects belong to the main program, which defines them with its
// other global objects; this test program links the catalogue alone and defines them here.
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"

CNovelCatalogue g_novelCatalogue;
CNovelList g_hotListA;
CNovelList g_hotListB;
CFilterWords g_filterWords;
