/*
 * A catalogue source fills its CNovelList either from a data file named in a source line (Load) or
 * from a fetched new-data text (LoadNewList). m_strSpec records which one, and ExportMatches and
 * Search read the tag from it.
 */
#include "novels/catalogue/CatalogueSource.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/SearchRowList.h"
#include "platform/GbkText.h"

namespace {

bool IsKnownTag(const std::string& tag) {
  static const char* const kTags[] = {"v1", "v2", "v4", "v3", "v6bx", "v5", "v5jq"};
  for (const char* known : kTags)
    if (tag == known) return true;
  return false;
}

constexpr size_t kMaxNameBytes = 64;
constexpr int kMaxUnfilteredRows = 4;

}  // namespace

int CCatalogueSource::Load(const std::string& line) {
  // Set before the tag check, so an unknown tag still replaces the spec text.
  m_strSpec = line;
  CFieldSplitter fields;
  fields.Split(line, ',');
  if (!IsKnownTag(fields.m_fields[0])) return 1;
  const std::string& path = fields.m_fields[1];
  std::string key = path.find("-txt-") != std::string::npos ? "" : AppSettings::Get("[DATA_XOR_KEY]");
  CTextLineReader reader;
  reader.LoadFile(path, key);
  return m_list.LoadText(reader.m_text, m_counter);
}

int CCatalogueSource::LoadNewList(const std::string& text) {
  static const std::string kBegin = "[LIST_BEGIN]", kEnd = "[LIST_END]";
  if (text.find("DB_DATA_END") == std::string::npos) return 0;
  // Set as soon as "DB_DATA_END" is present, even when the list markers turn out to be missing.
  m_strSpec = "newxs";
  size_t begin = text.find(kBegin);
  if (begin == std::string::npos) return 0;
  size_t end = text.find(kEnd, begin + 1);
  if (end == std::string::npos) return 0;
  begin += kBegin.size();
  // end is searched from begin + 1, so it lies behind the start marker; markers that touch give an
  // empty list text.
  return m_list.LoadText(end > begin ? text.substr(begin, end - begin) : std::string(), m_counter);
}

std::string CCatalogueSource::ExportMatches(const std::string& searchText) const {
  size_t comma = m_strSpec.find(',');
  std::string tag = comma == std::string::npos ? "" : m_strSpec.substr(0, comma);
  // The "newxs" spec holds no comma, so its rows export as "v9"; "v5,data\a.dat" gives "v5".
  if (tag.empty()) tag = "v9";
  std::string out;
  CFieldSplitter fields;
  for (int i = 0; i < m_list.m_nCount; ++i) {
    const CNovelRecord& row = m_list.Row(i);
    if (row.m_strListText.find(searchText) == std::string::npos) continue;
    fields.Split(row.m_strListText, '\t');
    out += fields.m_fields[0] + "\t" + fields.m_fields[1] + "\t" + row.m_strCategory + "\t" + tag + "\t\r\n";
  }
  return out;
}

void CCatalogueSource::Search(const CFieldSplitter& keywords, CSearchRowList& rows, bool filterWords) const {
  // This is a substring test: any spec holding "v3,", "v5," or "v5jq," counts as limited.
  const bool limited = m_strSpec.find("v3,") != std::string::npos || m_strSpec.find("v5,") != std::string::npos ||
                       m_strSpec.find("v5jq,") != std::string::npos;
  int added = 0;
  std::string listText, category;
  for (int i = 0; i < m_list.m_nCount; ++i) {
    // Only added rows count: a limited source with ten matches, some of them duplicates, stops
    // after its fourth new row.
    if (limited && added >= kMaxUnfilteredRows) break;
    if (!m_list.Row(i).MatchKeywords(keywords, listText, category)) continue;
    if (!limited && filterWords && g_filterWords.Contains(listText)) continue;
    if (rows.HasText(listText) || listText.substr(0, listText.find('\t')).size() >= kMaxNameBytes) continue;
    rows.AddRow(listText, GBK("下载小说"), category);
    ++added;
  }
}
