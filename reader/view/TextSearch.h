#pragma once
// A find over the reader's text on a worker thread of its own, so that a word found
// millions of times in a long book keeps the window responsive and can be stopped. The
// worker reads the text in place: it must stay alive and unchanged until Stop() returns or
// the search has reported its end (a reader never changes its text while it shows it).
#include "reader/view/TextFinder.h"

#include <atomic>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

class CTextSearch {
 public:
  // Called on the worker after each block of the text: the offsets found in it, the bytes
  // searched so far and whether the search has ended. The receiver takes them to its own
  // thread (the UI thread posts them to itself).
  using Report = std::function<void(std::vector<int>&& offsets, size_t searched, bool finished)>;

  CTextSearch() = default;
  CTextSearch(const CTextSearch&) = delete;
  CTextSearch& operator=(const CTextSearch&) = delete;
  ~CTextSearch() { Stop(); }

  // Stops any search still running, then starts this one.
  void Start(std::string_view text, std::string_view what, bool caseSensitive, Report report);
  // Raises the stop flag and waits for the worker: nothing is reported once it returns.
  void Stop();

 private:
  std::thread m_worker;
  std::atomic<bool> m_stop{false};
};
