#pragma once
// Runs the bookstore's requests through the modal transfer dialog.
#include "bookstore/protocol/NetBookTransferRunner.h"

class QWidget;

class CNetBookTransferDlgRunner : public CNetBookTransferRunner {
 public:
  explicit CNetBookTransferDlgRunner(QWidget* parent = nullptr) : m_pParent(parent) {}
  // The dialog is a child of the parent: when the parent goes while the transfer runs
  // (its page closed meanwhile), the dialog goes with it and the transfer ends like a
  // stopped one (no reply, the request's own mode).
  int Run(const CNetBookRequest& request, std::string& result) override;

  QWidget* m_pParent = nullptr;
};

// Sends a request through `runner`, or through the transfer dialog over `parent` when
// the runner is null, and reads the reply.
NetBookReply SendNetBookRequest(QWidget* parent, CNetBookTransferRunner* runner, const CNetBookRequest& request);
