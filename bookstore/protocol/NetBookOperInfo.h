#pragma once
// What the client knows of each request of the bookstore service, by its oper number:
// transfer mode and caption, the code that means success, how many '#' fields a result
// line needs, which field carries the service's message, and the client's own failure
// texts.
#include <string>

enum NetBookOper : int {
  kNetBookRegister = 101,
  kNetBookLogin = 102,
  kNetBookAddClass = 103,
  kNetBookEditClass = 104,
  kNetBookDeleteClass = 105,
  kNetBookAddArticle = 106,
  kNetBookEditArticle = 107,
  kNetBookDeleteArticle = 108,
  kNetBookPublicData = 110,
};

struct NetBookOperInfo {
  int oper;
  int mode;              // TransferMode: 0 text GET, 1 form POST
  int successCode;       // 100 for 101, 102 and 110; 0 for the others
  int resultLines;       // lines of the result section read at most
  int minFields;         // fewer: the reply holds no usable data
  int successFields;     // a success line must hold the fields the client reads from it
  int failMessageField;  // the service's message on another code
  int okMessageField;    // the message shown on success; -1 for none
  const char* captionUtf8;
  const char* noReplyUtf8;   // no result line (also a stopped transfer)
  const char* badDataUtf8;   // too few fields; "" shows nothing

  // The entry of an oper number; null for a number the service does not know.
  static const NetBookOperInfo* Find(int oper);

  // The texts as GBK.
  std::string Caption() const;
  std::string NoReplyMessage() const;
  std::string BadDataMessage() const;
};
