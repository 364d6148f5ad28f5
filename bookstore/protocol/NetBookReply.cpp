/*
 * Turns the raw reply text of one bookstore request into a status and its parts. Parse reads the
 * sections through a bracketed-key reader, keeps the first result line split into '#' fields, and
 * grades it against the request's table row. Message then picks the text to show from that status
 * and row.
 */
#include "bookstore/protocol/NetBookReply.h"

#include "bookstore/protocol/NetBookOperInfo.h"
#include "foundation/config/ConfigTemplate.h"

namespace {

// Sizes the vector to max for GetList to fill, then cuts it to the count filled. A missing begin
// marker gives an empty vector.
std::vector<std::string> ReadList(CConfigTemplate& config, const char* begin, const char* end, int max) {
  std::vector<std::string> lines(static_cast<size_t>(max));
  int count = config.GetList(begin, end, lines.data(), max);
  lines.resize(static_cast<size_t>(count));
  return lines;
}

}  // namespace

int NetBookReply::Parse(int oper, const std::string& result) {
  *this = NetBookReply();
  m_nOper = oper;
  m_info = NetBookOperInfo::Find(oper);
  // An unknown oper still reads up to 10 result lines, but with no row it can only end as no reply
  // or bad data.
  const int resultLines = m_info ? m_info->resultLines : 10;

  CConfigTemplate config;
  config.m_reader.SetText(result);
  std::vector<std::string> lines = ReadList(config, "[RESULT_BEGIN]", "[RESULT_END]", resultLines);
  m_bHasResultLine = !lines.empty();
  if (m_bHasResultLine) m_line.Parse(lines[0]);
  m_classes = ReadList(config, "[CLASS_BEGIN]", "[CLASS_END]", kMaxClassLines);
  m_articles = ReadList(config, "[ARTICLE_BEGIN]", "[ARTICLE_END]", kMaxArticleLines);
  m_sysArticles = ReadList(config, "[SYS_ARTICLE_BEGIN]", "[SYS_ARTICLE_END]", kMaxArticleLines);

  // Example for oper 106 (success code 0, 2 minimum fields, 8 on success): "0#done#" is bad data;
  // "5#full#" is a failure with field 1 as its message; an 8-field line starting with 0 is OK.
  if (!m_bHasResultLine)
    m_status = kNetBookNoReply;
  else if (!m_info || m_line.FieldCount() < m_info->minFields)
    m_status = kNetBookBadData;
  else if (m_line.Code() != m_info->successCode)
    m_status = kNetBookFailed;
  else if (m_line.FieldCount() < m_info->successFields)
    m_status = kNetBookBadData;  // a success that lacks what the client would take from it
  else
    m_status = kNetBookOk;
  return m_status;
}

std::string NetBookReply::Message() const {
  // Without a table row there is no text to choose, whatever the status.
  if (!m_info) return "";
  switch (m_status) {
    case kNetBookNoReply:
      return m_info->NoReplyMessage();
    case kNetBookBadData:
      return m_info->BadDataMessage();
    case kNetBookFailed:
      return Field(m_info->failMessageField);
    case kNetBookOk:
      // Opers 102 and 110 have -1 here, so their success shows nothing.
      return m_info->okMessageField >= 0 ? Field(m_info->okMessageField) : std::string();
  }
  return "";
}
