#include "novels/catalogue/ListPrepTool.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/p2p/P2PClient.h"
#include "platform/Fs.h"

#include <unordered_set>
#include <vector>

void CListPrepTool::SendSysInfo() { m_client.SendSysInfoRequest(); }

void CListPrepTool::SendSaveList() { m_client.SendSaveFileRequest(); }

CListPrepTool::Result CListPrepTool::Scramble(const std::string& from, const std::string& to, const std::string& key) {
  CTextLineReader reader;
  if (reader.LoadFile(from, "") != 0) return kInputMissing;
  reader.SaveFile(to, key);
  return kDone;
}

CListPrepTool::Result CListPrepTool::ScrambleFilter() {
  return Scramble("data\\filter.ini", "data\\fil.dat", AppSettings::Get("[FILTER_XOR_KEY]"));
}

CListPrepTool::Result CListPrepTool::ScrambleNovelList() {
  return Scramble("data\\xs1.ini", "data\\xs2.ini", AppSettings::Get("[DATA_XOR_KEY]"));
}

void CListPrepTool::WriteCategories() {
  const CCategoryCounter& counter = m_catalogue.m_categories;
  std::string text;
  for (int i = 0; i < counter.m_nCount; ++i) {
    if (counter.m_counts[i] < kMinCategoryCount) continue;
    const std::string& name = counter.m_names[i];
    text += name + "*KADRON*" + name + "*" + std::to_string(counter.m_counts[i]) + "\r\n";
  }
  platform::fs::WriteFileAtomic("xsclass.ini", text);
}

bool CListPrepTool::CollectHotNames(const std::string& sourceText, std::vector<std::string>& names) {
  CTextLineReader reader;
  reader.SetText(sourceText);
  std::unordered_set<std::string> seen;
  std::string line;
  while (reader.ReadValueLine(line) == 0) {
    CFieldSplitter fields;
    fields.Split(line, '*');
    const std::string& name = fields.m_fields[1];
    if (name.size() < 2 || seen.count(name)) continue;
    if (static_cast<int>(names.size()) == kMaxHotNames) return false;
    seen.insert(name);
    names.push_back(name);
  }
  return true;
}

CListPrepTool::Result CListPrepTool::BuildHotList(const std::function<void(int, const std::string&)>& progress,
                                                  const std::atomic<bool>& stop) {
  CTextLineReader source;
  source.LoadFile("data\\hot_xs_src.ini", "");
  std::vector<std::string> names;
  if (!CollectHotNames(source.m_text, names)) return kTooMany;

  std::string result;
  for (size_t i = 0; i < names.size(); ++i) {
    if (stop) return kStopped;
    if (progress) progress(static_cast<int>(i), names[i]);
    for (const CCatalogueSource& catalogueSource : m_catalogue.m_sources)
      result += catalogueSource.ExportMatches(names[i]);
  }
  platform::fs::WriteFileAtomic("data\\hotxs_nopass.ini", result);
  CTextLineReader scrambled;
  scrambled.SetText(result);
  scrambled.SaveFile("data\\hotxs.ini", AppSettings::Get("[DATA_XOR_KEY]"));
  return kDone;
}
