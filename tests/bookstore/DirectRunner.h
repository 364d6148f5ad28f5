#pragma once
// Runs the bookstore client's transfers with the HTTP clients on the test's own thread,
// doing what the transfer dialog does for each mode: a text GET (0, 3), a form POST (1),
// a zip download whose first entry is checked against the digest and copied into place
// (2, answering 100 when it went into place).
#include "bookstore/protocol/NetBookTransferRunner.h"

#include <string>

class CDirectRunner : public CNetBookTransferRunner {
 public:
  // `workFolder`: a drive path ending in '\' for the downloaded archives.
  explicit CDirectRunner(std::string workFolder) : m_strWorkFolder(std::move(workFolder)) {}
  int Run(const CNetBookRequest& request, std::string& result) override;

  std::string m_strWorkFolder;
  int m_nRuns = 0;
};
