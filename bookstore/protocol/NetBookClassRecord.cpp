/*
 * Builds and parses category lines. Make("u1", "7", "Novels") gives "u1#7#Novels#".
 */
#include "bookstore/protocol/NetBookClassRecord.h"

NetBookClassRecord::NetBookClassRecord(const std::string& line) : m_strLine(line), m_fields(line) {}

std::string NetBookClassRecord::Make(const std::string& userId, const std::string& classId,
                                     const std::string& name) {
  return userId + "#" + classId + "#" + name + "#";
}
