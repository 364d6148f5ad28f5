#pragma once
// Runs the bookstore's requests through the modal transfer dialog.
#include "bookstore/protocol/NetBookTransferRunner.h"

class QWidget;

class CNetBookTransferDlgRunner : public CNetBookTransferRunner {
 public:
  explicit CNetBookTransferDlgRunner(QWidget* parent = nullptr) : m_pParent(parent) {}
  int Run(const CNetBookRequest& request, std::string& result) override;

  QWidget* m_pParent = nullptr;
};
