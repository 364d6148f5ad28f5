#include "novels/catalogue/NovelRecord.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "novels/catalogue/CategoryCounter.h"
#include "platform/GbkText.h"

namespace {

// Every occurrence, left to right, without looking back at what the removal joins: one
// pass that copies the text between them (an erase per occurrence would move the rest of
// the line each time, and a catalogue line can be megabytes of the word).
void EraseAll(std::string& text, const std::string& word) {
  size_t from = 0;
  size_t at = text.find(word);
  if (at == std::string::npos) return;
  std::string kept;
  kept.reserve(text.size());
  for (; at != std::string::npos; at = text.find(word, from)) {
    kept.append(text, from, at - from);
    from = at + word.size();
  }
  kept.append(text, from, std::string::npos);
  text.swap(kept);
}

bool ContainsEvery(const std::string& text, const CFieldSplitter& keywords) {
  for (int i = 0; i < keywords.m_count; ++i)
    if (text.find(keywords.m_fields[i]) == std::string::npos) return false;
  return true;
}

}  // namespace

void CNovelRecord::SetFields(const CFieldSplitter& fields, CCategoryCounter* counter) {
  const std::string& name = fields.m_fields[0];
  const std::string& url = fields.m_fields[1];
  const std::string& category = fields.m_fields[2];
  m_strListText.clear();
  m_strCategory.clear();
  m_strUnused.clear();
  m_strSearchKey.clear();
  m_bCountCategory = false;
  if (name.empty()) return;

  m_strListText = name + "\t" + url + "\tv2\t";
  EraseAll(m_strListText, "(none)");
  m_strCategory = category == "none" || category == GBK("小说") ? std::string() : category;
  m_strSearchKey = AsciiLowerCopy(name + category);
  if (!m_strCategory.empty()) {
    m_bCountCategory = true;
    if (counter) counter->Add(m_strCategory);
  } else {
    m_strCategory = GBK("其它");
  }
}

void CNovelRecord::SetHotFields(const CFieldSplitter& fields) {
  m_strListText = fields.m_fields[2];
  m_strCategory = fields.m_fields[0];
}

int CNovelRecord::ContainsAll(const CFieldSplitter& keywords) const {
  return ContainsEvery(m_strListText, keywords) ? 1 : 0;
}

int CNovelRecord::MatchKeywords(const CFieldSplitter& keywords, std::string& listText, std::string& category) const {
  if (!ContainsEvery(m_strSearchKey, keywords)) return 0;
  listText = m_strListText;
  category = m_strCategory;
  return 1;
}
