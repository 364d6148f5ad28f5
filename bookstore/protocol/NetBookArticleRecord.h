#pragma once
// An article of the service: six fields each closed by '#' (article id, a field the client
// does not read, category id, read-page id, title, content reference). The line is kept,
// compared and handed on byte for byte as received.
#include "bookstore/protocol/NetBookResultLine.h"

#include <string>

class NetBookArticleRecord {
 public:
  static constexpr int kFieldCount = 6;
  // A content reference holding this is a packed article (NetBookZipRef).
  static constexpr const char* kPackedMark = "/vorozozezi/";

  NetBookArticleRecord() = default;
  explicit NetBookArticleRecord(const std::string& line);

  bool IsValid() const { return m_fields.FieldCount() >= kFieldCount; }
  const std::string& ArticleId() const { return Field(0); }
  const std::string& ClassId() const { return Field(2); }
  const std::string& ReadId() const { return Field(3); }
  const std::string& Title() const { return Field(4); }
  const std::string& ContentRef() const { return Field(5); }
  bool IsPacked() const { return IsPackedRef(ContentRef()); }
  const std::string& Field(int i) const { return m_fields.Field(i); }

  static bool IsPackedRef(const std::string& contentRef);

  std::string m_strLine;
  NetBookResultLine m_fields;  // the same '#'-closed fields as a result line
};
