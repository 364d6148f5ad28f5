#pragma once
// A reply of the bookstore service, read as bracketed-key text: the result section (only
// its first line counts) and the list sections of categories, the account's articles
// and the public articles. Everything outside the sections (the HTTP head of a POST
// reply, HTML around them) is ignored; an empty result (a stopped transfer) reads as a
// reply without result section.
#include "bookstore/protocol/NetBookResultLine.h"

#include <string>
#include <vector>

struct NetBookOperInfo;

enum NetBookStatus : int {
  kNetBookOk = 0,       // the success code, with every field the client reads
  kNetBookNoReply = 1,  // no result line
  kNetBookBadData = 2,  // too few fields
  kNetBookFailed = 3,   // another code: the service's message
};

class NetBookReply {
 public:
  // The list sections are read up to what the panel's stores hold (500 categories, 2,000
  // articles), so nothing the service still has drops out of a longer list.
  static constexpr int kMaxClassLines = 500;
  static constexpr int kMaxArticleLines = 2000;

  // Reads `result` as the reply to `oper`; returns Status().
  int Parse(int oper, const std::string& result);

  NetBookStatus Status() const { return m_status; }
  bool IsOk() const { return m_status == kNetBookOk; }
  int Code() const { return m_line.Code(); }
  const std::string& Field(int i) const { return m_line.Field(i); }
  // The text to show for this reply (GBK): the client's own failure text, the service's
  // message on another code, the success message of the requests that show one; "" when
  // nothing is to be shown.
  std::string Message() const;

  int m_nOper = 0;
  bool m_bHasResultLine = false;
  NetBookResultLine m_line;
  std::vector<std::string> m_classes;      // [CLASS_BEGIN] .. [CLASS_END]
  std::vector<std::string> m_articles;     // [ARTICLE_BEGIN] .. [ARTICLE_END]
  std::vector<std::string> m_sysArticles;  // [SYS_ARTICLE_BEGIN] .. [SYS_ARTICLE_END]

 private:
  const NetBookOperInfo* m_info = nullptr;
  NetBookStatus m_status = kNetBookNoReply;
};
