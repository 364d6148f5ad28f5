#pragma once
// Reading an article of the bookstore: a plain content URL is fetched and its trailer
// checked; a packed reference is read from the article cache when the cached file has
// the reference's digest, else its archive is downloaded into the cache first.
#include "bookstore/protocol/NetBookArticleCache.h"

#include <string>

class CNetBookTransferRunner;

class CNetBookArticleLoader {
 public:
  CNetBookArticleLoader(CNetBookTransferRunner& runner, const CNetBookArticleCache& cache)
      : m_runner(runner), m_cache(cache) {}

  // 0 and the article text; or 1, with the text to show in `message` ("" for none).
  int LoadArticleText(const std::string& contentRef, std::string& text, std::string& message);
  // 0 when the text arrived and its trailer checks out, else 1 with the message. The text
  // is handed back whole, trailer included, either way.
  int FetchArticleText(const std::string& contentUrl, std::string& text, std::string& message);

  // "下载网络书藉失败，请检查网络连接是否正常。" (GBK).
  static std::string FailureMessage();

 private:
  CNetBookTransferRunner& m_runner;
  const CNetBookArticleCache& m_cache;
};
