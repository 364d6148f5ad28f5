/*
 * Parses the text of one tag into at most kMaxPairs name/value pairs, kept in two parallel arrays,
 * and looks values up by name. Parse first clears the list and keeps its own copy of the text. It
 * then reads one name after another, each ending at a blank, '=' or '>', with an optional value
 * that may be bare or quoted with ' or ". GetValue returns the first stored pair whose name
 * matches.
 */
#include "foundation/html/HtmlAttributeList.h"

#include "foundation/text/TextUtils.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void CHtmlAttributeList::Reset() {
  m_nPos = 0;
  m_strText.clear();
  m_nCount = 0;
  for (int i = 0; i < kMaxPairs; ++i) {
    m_names[i].clear();
    m_values[i].clear();
  }
}

int CHtmlAttributeList::Add(const std::string& name, const std::string& value) {
  // When the list is full, the pair is dropped and 1 is returned, with nothing stored.
  if (m_nCount >= kMaxPairs) return 1;
  m_names[m_nCount] = name;
  m_values[m_nCount] = value;
  ++m_nCount;
  return 0;
}

int CHtmlAttributeList::GetValue(const std::string& name, std::string& value) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (EqualsNoCase(m_names[i], name)) {
      value = m_values[i];
      return 0;
    }
  }
  // On a miss the out value is emptied, so a caller never sees a stale value.
  value.clear();
  return 1;
}

void CHtmlAttributeList::Parse(const std::string& text) {
  Reset();
  m_strText = text;
  const std::string& t = m_strText;
  const size_t n = t.size();
  size_t pos = 0;
  for (;;) {
    while (pos < n && IsBlank(t[pos])) ++pos;
    if (pos >= n) break;

    size_t nameEnd = pos;
    while (nameEnd < n && !IsBlank(t[nameEnd]) && t[nameEnd] != '=' && t[nameEnd] != '>') ++nameEnd;
    if (nameEnd >= n) break;  // a name that runs to the end of the text ends the parse
    std::string name = t.substr(pos, nameEnd - pos);
    pos = nameEnd;

    while (pos < n && IsBlank(t[pos])) ++pos;
    std::string value;
    if (pos < n && t[pos] == '=') {
      ++pos;
      while (pos < n && IsBlank(t[pos])) ++pos;
      if (pos < n && (t[pos] == '"' || t[pos] == '\'')) {
        char quote = t[pos++];
        size_t close = t.find(quote, pos);
        // An opening quote with no closing one takes the rest of the text as its value.
        if (close == std::string::npos) close = n;
        value = t.substr(pos, close - pos);
        // Steps past the closing quote so that the next name starts after it.
        pos = close < n ? close + 1 : n;
      } else {
        size_t end = pos;
        while (end < n && !IsBlank(t[end]) && t[end] != '>') ++end;
        // A bare value that runs to the end of the text is no value.
        if (end < n) value = t.substr(pos, end - pos);
        pos = end;
      }
    }
    m_nPos = static_cast<int>(pos);
    // Parsing stops once the list is full, so at most kMaxPairs pairs are read.
    if (Add(name, value) != 0 || m_nCount >= kMaxPairs) break;
  }
  m_nPos = static_cast<int>(pos);
}
