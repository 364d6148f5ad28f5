/*
 * Load fills the word table from the scrambled filter file; Contains then tests text against it.
 */
#include "novels/catalogue/FilterWords.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"

#include <vector>

int CFilterWords::Load() {
  // Emptied before the [FILTER] check, so "no" leaves no words and Contains always returns 0.
  for (int i = 0; i < kMaxWords; ++i) {
    m_words[i].clear();
    m_extras[i].clear();
  }
  m_nCount = 0;

  if (ReadMainConfigValue("[FILTER]") == "no") return 1;

  CConfigTemplate list;
  list.m_reader.LoadFile("data\\fil.dat", AppSettings::Get("[FILTER_XOR_KEY]"));
  std::vector<std::string> lines(kMaxWords);
  int count = list.GetList("[filter_list_begin]", "[filter_list_end]", lines.data(), kMaxWords);
  CFieldSplitter fields;
  for (int i = 0; i < count && m_nCount < kMaxWords; ++i) {
    fields.Split(lines[static_cast<size_t>(i)], ',');
    // Lines with an empty first field take no slot, so m_nCount can stay below the line count.
    if (fields.m_fields[0].empty()) continue;
    m_words[m_nCount] = AsciiLowerCopy(fields.m_fields[0]);
    m_extras[m_nCount] = fields.m_fields[1];
    ++m_nCount;
  }
  return 0;
}

int CFilterWords::Contains(const std::string& text) const {
  if (m_nCount == 0) return 0;
  // Both sides are lower case, so "ABC" in the text matches the word "abc".
  const std::string lower = AsciiLowerCopy(text);
  for (int i = 0; i < m_nCount; ++i)
    if (lower.find(m_words[i]) != std::string::npos) return 1;
  return 0;
}
