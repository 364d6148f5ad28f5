/*
 * Each call loads data\main.htm into a fresh CConfigTemplate and asks it one question, so nothing
 * stays cached between calls.
 */
#include "foundation/config/MainConfig.h"

#include "foundation/config/ConfigTemplate.h"

namespace {
const char kMainConfig[] = "data\\main.htm";
}

std::string ReadMainConfigValue(const std::string& key) {
  CConfigTemplate config;
  config.Load(kMainConfig);
  return config.GetValue(key);
}

int ReadMainConfigList(const std::string& begin, const std::string& end, std::string* lines, int maxLines) {
  CConfigTemplate config;
  config.Load(kMainConfig);
  return config.GetList(begin, end, lines, maxLines);
}
