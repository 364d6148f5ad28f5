#include "novels/older/MainPageText.h"

#include "foundation/config/ConfigTemplate.h"

namespace oldertext {

std::string MainPageValue(const std::string& key) {
  CConfigTemplate mainPage;
  mainPage.Load("data\\main.htm");
  return mainPage.GetValue(key);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

}  // namespace oldertext
