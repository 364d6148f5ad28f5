/*
 * Splits one result line into its '#'-closed fields and serves indexed, numeric and re-joined
 * views of them.
 */
#include "bookstore/protocol/NetBookResultLine.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"

int NetBookResultLine::Parse(const std::string& line) {
  m_strLine = line;
  m_fields.clear();
  CStringSplitter splitter;
  splitter.Split(line, '#', 0);
  m_fields.assign(splitter.m_items, splitter.m_items + splitter.m_count);
  return FieldCount();
}

const std::string& NetBookResultLine::Field(int i) const {
  // A static empty string lets an index out of range still return a reference that stays valid.
  static const std::string empty;
  return i >= 0 && i < FieldCount() ? m_fields[static_cast<size_t>(i)] : empty;
}

int NetBookResultLine::Code() const { return ParseLeadingInt(Field(0)); }

std::string NetBookResultLine::JoinFields(int first, int count) const {
  std::string out;
  // Example: fields a, b, c with JoinFields(1, 3) give "b#c##".
  for (int i = first; i < first + count; ++i) out += Field(i) + "#";
  return out;
}
