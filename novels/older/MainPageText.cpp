/*
 * Each call loads its own template, so no state is kept between lookups.
 */
#include "novels/older/MainPageText.h"

#include "foundation/config/ConfigTemplate.h"

namespace oldertext {

std::string MainPageValue(const std::string& key) {
  CConfigTemplate mainPage;
  mainPage.Load("data\\main.htm");
  return mainPage.GetValue(key);
}

}  // namespace oldertext
