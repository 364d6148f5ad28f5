/*
 * Runs a CTextFinder on a worker thread, passing each block's offsets to the report, then a
 * finished report unless stopped.
 */
#include "reader/view/TextSearch.h"

void CTextSearch::Start(std::string_view text, std::string_view what, bool caseSensitive, Report report) {
  Stop();
  // Reset only after Stop has joined the old worker, which must still see the flag raised.
  m_stop = false;
  m_worker = std::thread([this, text, finder = CTextFinder(what, caseSensitive), report = std::move(report)]() mutable {
    finder.Run(
        text, [&report](std::vector<int>&& offsets, size_t searched) { report(std::move(offsets), searched, false); },
        &m_stop);
    if (!m_stop) report({}, text.size(), true);
  });
}

void CTextSearch::Stop() {
  m_stop = true;
  if (m_worker.joinable()) m_worker.join();
}
