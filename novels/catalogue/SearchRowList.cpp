/*
 * Appends result rows and indexes their texts in a set, so HasText needs one lookup.
 */
#include "novels/catalogue/SearchRowList.h"

void CSearchRowList::AddRow(const std::string& text, const std::string& action, const std::string& category) {
  m_rows.push_back({text, action, category});
  m_texts.insert(text);
}

void CSearchRowList::Clear() {
  m_rows.clear();
  m_texts.clear();
}
