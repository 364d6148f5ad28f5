#pragma once
// Rewrites of a novel's list URL before its list is fetched: a book page of site F2 is
// replaced by the list link found on it (one fetch, on the calling thread), and the page
// names of site D are turned into its list pages.
#include <functional>
#include <string>

class CListUrlRewriter {
 public:
  // Fetches one page into text; the default uses a CHttpGetClient of its own that gives
  // up after m_timeoutMs.
  using Fetcher = std::function<std::string(const std::string& url)>;

  CListUrlRewriter();
  explicit CListUrlRewriter(Fetcher fetcher) : m_fetch(std::move(fetcher)) {}

  std::string Rewrite(const std::string& listUrl);
  // The list URL named by site F2's book page, "" when the page holds no list link.
  std::string ResolveBookPageUrl(const std::string& bookPageUrl);

  // A book page that does not arrive within this time gives up (the UI thread waits for it).
  int m_timeoutMs = 15000;

 private:
  std::string FetchWithTimeout(const std::string& url);
  Fetcher m_fetch;
};
