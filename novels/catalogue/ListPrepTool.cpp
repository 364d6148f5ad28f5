#include "novels/catalogue/ListPrepTool.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/p2p/P2PClient.h"
#include "platform/Fs.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

void CListPrepTool::SendSysInfo() { m_client.SendSysInfoRequest(); }

void CListPrepTool::SendSaveList() { m_client.SendSaveFileRequest(); }

namespace {

// Above every list the tool prepares by far; a source beyond it is taken for a wrong file.
constexpr int64_t kMaxSourceBytes = 256LL * 1024 * 1024;

enum class Source { kRead, kMissing, kUnusable };

// A source of the tool read whole as plain text (ending at its first NUL). Only a regular
// file counts: a folder would read as an empty text, a pipe would hold the tool.
Source ReadSource(const std::string& path, CTextLineReader& reader) {
  std::string bytes;
  switch (platform::fs::ReadRegularFile(path, bytes, kMaxSourceBytes)) {
    case platform::fs::ReadRegularResult::kRead:
      break;
    case platform::fs::ReadRegularResult::kCannotOpen:
      return Source::kMissing;
    default:
      return Source::kUnusable;
  }
  reader.SetText(bytes);
  return Source::kRead;
}

}  // namespace

CListPrepTool::Result CListPrepTool::Scramble(const std::string& from, const std::string& to, const std::string& key) {
  CTextLineReader reader;
  if (ReadSource(from, reader) != Source::kRead) return kInputMissing;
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
  // A missing source gives empty lists; one that is there but no regular file, none.
  CTextLineReader source;
  if (ReadSource("data\\hot_xs_src.ini", source) == Source::kUnusable) return kInputMissing;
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
