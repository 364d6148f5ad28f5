#pragma once
// The first line of a reply's result section: fields each closed by '#' (text after the
// last '#' is no field), field 0 the result code.
#include <string>
#include <vector>

class NetBookResultLine {
 public:
  NetBookResultLine() = default;
  explicit NetBookResultLine(const std::string& line) { Parse(line); }

  int Parse(const std::string& line);  // the number of fields
  int FieldCount() const { return static_cast<int>(m_fields.size()); }
  // Field i; "" when the line has no such field.
  const std::string& Field(int i) const;
  // The decimal number at the start of field 0, read like atoi (no digits: 0).
  int Code() const;
  // Fields first..first+count-1, each closed by '#' again: a record handed on in a reply.
  std::string JoinFields(int first, int count) const;

  std::string m_strLine;
  std::vector<std::string> m_fields;
};
