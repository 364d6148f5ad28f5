/*
 * Rewrites a list URL before its list is fetched: a site F2 "/book/" URL is replaced by the href
 * of the first "hst" link on its fetched page, and a site D URL is rewritten to its list page.
 * Pages come through m_fetch, which by default is FetchWithTimeout, a blocking GET cut short by a
 * watchdog thread.
 */
#include "novels/sites/ListUrlRewriter.h"

#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "novels/sites/SiteTable.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

}  // namespace

CListUrlRewriter::CListUrlRewriter()
    : m_fetch([this](const std::string& url) { return FetchWithTimeout(url); }) {}

std::string CListUrlRewriter::FetchWithTimeout(const std::string& url) {
  // The client has no time-out of its own; a watchdog raises its stop flag, which also
  // ends a connection that stalls before its first byte.
  CHttpGetClient client;
  client.m_connectTimeoutMs = client.m_receiveTimeoutMs = m_timeoutMs;
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  // The wait uses a predicate, so a finish flagged before the watchdog starts waiting is still
  // seen; only an expired wait raises the stop flag.
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (!done.wait_for(lock, std::chrono::milliseconds(m_timeoutMs), [&] { return finished; }))
      client.SetStop(1);
  });
  std::string page;
  client.GetText(url, page);
  {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  done.notify_one();
  // Joined before returning because the watchdog captures client, mutex and finished by reference.
  watchdog.join();
  return page;
}

std::string CListUrlRewriter::ResolveBookPageUrl(const std::string& bookPageUrl) {
  static const std::string kMarker = "<a class=\"hst\" href=\"";
  std::string page = m_fetch(bookPageUrl);
  size_t m = page.find(kMarker);
  if (m == std::string::npos) return "";
  size_t start = m + kMarker.size();
  size_t q = page.find('"', start);
  if (q == std::string::npos) return "";
  return page.substr(start, q - start);
}

std::string CListUrlRewriter::Rewrite(const std::string& listUrl) {
  std::string url = listUrl;
  // A failed lookup yields "", which then matches no site below and is returned as is.
  if (sites::UrlHas(url, "[SITE_F2]", "/book/")) url = ResolveBookPageUrl(url);
  if (sites::UrlHas(url, "[SITE_D]")) {
    ReplaceAll(url, "/binfo/", "/b/");
    // For example, ".../binfo/123.htm" becomes ".../b/123/index.html".
    ReplaceAll(url, ".htm", "/index.html");
  }
  return url;
}
