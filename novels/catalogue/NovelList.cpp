#include "novels/catalogue/NovelList.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"

namespace {

// Fills one row per line of the reader. The rows are counted by reading the lines first:
// a lone CR breaks a line as well as LF does, so counting LF bytes would give too few.
template <typename Fill>
int LoadLines(CNovelList& list, CTextLineReader& reader, Fill fill) {
  std::string line;
  int lines = 0;
  reader.Rewind();
  while (reader.ReadLine(line) == 0) ++lines;
  list.m_nCapacity = lines + list.m_nSpareRows;
  list.m_rows.reserve(static_cast<size_t>(list.m_nCapacity));
  list.m_rows.resize(static_cast<size_t>(lines));

  CFieldSplitter fields;
  reader.Rewind();
  for (int i = 0; i < lines && reader.ReadLine(line) == 0; ++i) {
    fields.Split(line, '\t');
    fill(list.m_rows[static_cast<size_t>(i)], fields);
    list.m_nCount = i + 1;
  }
  return list.m_nCount;
}

}  // namespace

void CNovelList::Clear() {
  m_rows.clear();
  m_rows.shrink_to_fit();
  m_nCount = 0;
  m_nCapacity = 0;
}

int CNovelList::LoadText(const std::string& text, CCategoryCounter* counter) {
  Clear();
  CTextLineReader reader;
  reader.SetText(text);
  return LoadLines(*this, reader,
                   [counter](CNovelRecord& row, const CFieldSplitter& f) { row.SetFields(f, counter); });
}

int CNovelList::LoadFile(const std::string& path, const std::string& text) {
  Clear();
  m_strName = path;
  CConfigTemplate file;
  if (!path.empty())
    file.Load(path);
  else
    file.m_reader.SetText(text);
  return LoadLines(*this, file.m_reader, [](CNovelRecord& row, const CFieldSplitter& f) { row.SetHotFields(f); });
}

void CNovelList::LoadHotList(const std::string& switchKey, const std::string& path) {
  if (ReadMainConfigValue(switchKey) != "yes") {
    Clear();
    return;
  }
  CTextLineReader reader;
  reader.LoadFile(path, AppSettings::Get("[DATA_XOR_KEY]"));
  LoadFile("", reader.m_text);
}
