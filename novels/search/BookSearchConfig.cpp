/*
 * Reads the book-search panel's width and start URL from the main configuration, giving 10 for a
 * negative width and about:blank for an empty URL.
 */
#include "novels/search/BookSearchConfig.h"

#include "foundation/config/MainConfig.h"

#include <cstdlib>

int GetBookSearchWidth() {
  const int width = std::atoi(ReadMainConfigValue("[BOOKSEARCH_WIDTH]").c_str());
  return width < 0 ? 10 : width;
}

std::string GetBookSearchUrl() {
  const std::string url = ReadMainConfigValue("[BOOKSEARCH_URL]");
  return url.empty() ? "about:blank" : url;
}
