#pragma once
// Runs one built transfer of the bookstore client. The panel and its dialogs implement it
// with a modal CTransferDlg; tests with the HTTP clients or a fake.
#include "bookstore/protocol/NetBookReply.h"
#include "bookstore/protocol/NetBookRequest.h"

#include <string>

class CNetBookTransferRunner {
 public:
  virtual ~CNetBookTransferRunner() = default;
  // Runs the transfer; `result` (empty beforehand) receives the reply text of the text
  // and POST modes. Returns the transfer's mode afterwards: 100 after a zip download whose
  // file went into place, else the request's own mode.
  virtual int Run(const CNetBookRequest& request, std::string& result) = 0;

  // A request of the service, run and read: the reply to the request's oper.
  NetBookReply Send(const CNetBookRequest& request) {
    std::string result;
    Run(request, result);
    NetBookReply reply;
    reply.Parse(request.m_nOper, result);
    return reply;
  }
};
