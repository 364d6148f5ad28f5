#pragma once
// Shared pieces of the novel tests: the site settings pointed at a running local service,
// fixture and golden files of the sources.
#include "foundation/config/AppSettings.h"
#include "tests/support/TestEnv.h"

#include <fstream>
#include <sstream>
#include <string>

namespace noveltest {

inline void PointSitesAt(int port) {
  const char* keys[] = {"[SITE_A]", "[SITE_B]",  "[SITE_C]", "[SITE_D]", "[SITE_E]", "[SITE_F1]",
                        "[SITE_F2]", "[SITE_G]", "[SITE_H]", "[SITE_I]", "[SITE_J]"};
  for (int i = 0; i < 11; ++i)
    AppSettings::SetOverride(keys[i], "127.0.0." + std::to_string(11 + i) + ":" + std::to_string(port));
}

inline std::string ReadSource(const std::string& relative) {
  std::ifstream in(SourceDir() + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string Golden(int chapter) { return ReadSource("tests/novels/golden/" + std::to_string(chapter) + ".txt"); }

}  // namespace noveltest
