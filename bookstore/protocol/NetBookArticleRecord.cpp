/*
 * Keeps the raw article line with its '#'-closed fields. A reference is packed when it contains
 * the mark anywhere.
 */
#include "bookstore/protocol/NetBookArticleRecord.h"

NetBookArticleRecord::NetBookArticleRecord(const std::string& line) : m_strLine(line), m_fields(line) {}

bool NetBookArticleRecord::IsPackedRef(const std::string& contentRef) {
  return contentRef.find(kPackedMark) != std::string::npos;
}
