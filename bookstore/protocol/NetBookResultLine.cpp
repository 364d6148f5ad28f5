#include "bookstore/protocol/NetBookResultLine.h"

#include "foundation/config/ConfigTemplate.h"

#include <cctype>
#include <climits>

int NetBookResultLine::Parse(const std::string& line) {
  m_strLine = line;
  m_fields.clear();
  CStringSplitter splitter;
  splitter.Split(line, '#', 0);
  m_fields.assign(splitter.m_items, splitter.m_items + splitter.m_count);
  return FieldCount();
}

const std::string& NetBookResultLine::Field(int i) const {
  static const std::string empty;
  return i >= 0 && i < FieldCount() ? m_fields[static_cast<size_t>(i)] : empty;
}

int NetBookResultLine::Code() const {
  // atoi's reading without its overflow: blanks, a sign, then digits; saturated.
  const std::string& f = Field(0);
  size_t i = 0;
  while (i < f.size() && std::isspace(static_cast<unsigned char>(f[i]))) ++i;
  bool negative = false;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) negative = f[i++] == '-';
  long long value = 0;
  for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
    value = value * 10 + (f[i] - '0');
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string NetBookResultLine::JoinFields(int first, int count) const {
  std::string out;
  for (int i = first; i < first + count; ++i) out += Field(i) + "#";
  return out;
}
