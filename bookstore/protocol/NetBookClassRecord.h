#pragma once
// A category of the service: "user id#category id#name#". The line is kept, compared and
// handed on byte for byte as received; the fields are read from it.
#include "bookstore/protocol/NetBookResultLine.h"

#include <string>

class NetBookClassRecord {
 public:
  static constexpr int kFieldCount = 3;

  NetBookClassRecord() = default;
  explicit NetBookClassRecord(const std::string& line);
  // The record line of three fields, each closed by '#'.
  static std::string Make(const std::string& userId, const std::string& classId, const std::string& name);

  bool IsValid() const { return m_fields.FieldCount() >= kFieldCount; }
  const std::string& UserId() const { return Field(0); }
  const std::string& ClassId() const { return Field(1); }
  const std::string& Name() const { return Field(2); }
  const std::string& Field(int i) const { return m_fields.Field(i); }

  std::string m_strLine;
  NetBookResultLine m_fields;  // the same '#'-closed fields as a result line
};
