#include "novels/search/BookSearchConfig.h"

#include "foundation/config/ConfigTemplate.h"

#include <cstdlib>

namespace {
std::string MainConfigValue(const std::string& key) {
  CConfigTemplate config;
  config.Load("data\\main.htm");
  return config.GetValue(key);
}
}  // namespace

int GetBookSearchWidth() {
  const int width = std::atoi(MainConfigValue("[BOOKSEARCH_WIDTH]").c_str());
  return width < 0 ? 10 : width;
}

std::string GetBookSearchUrl() {
  const std::string url = MainConfigValue("[BOOKSEARCH_URL]");
  return url.empty() ? "about:blank" : url;
}
