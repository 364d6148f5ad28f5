/*
 * Gets an article's text for the panel. A plain content URL is fetched and its trailer is checked.
 * A packed reference is served from the cache, and its archive is downloaded only when the cached
 * file is missing or its MD5 differs from the reference's digest.
 */
#include "bookstore/protocol/NetBookArticleLoader.h"

#include "bookstore/protocol/NetBookArticleRecord.h"
#include "bookstore/protocol/NetBookArticleTrailer.h"
#include "bookstore/protocol/NetBookTransferRunner.h"
#include "bookstore/protocol/NetBookZipRef.h"
#include "foundation/transfer/TransferMode.h"
#include "platform/GbkText.h"

std::string CNetBookArticleLoader::FailureMessage() { return GBK("下载网络书藉失败，请检查网络连接是否正常。"); }

int CNetBookArticleLoader::LoadArticleText(const std::string& contentRef, std::string& text, std::string& message) {
  message.clear();
  // Any reference without the packed mark is treated as a plain URL.
  if (!NetBookArticleRecord::IsPackedRef(contentRef)) return FetchArticleText(contentRef, text, message);

  NetBookZipRef ref;
  if (ref.Parse(contentRef) != 0) return 1;  // no message for a broken reference
  const std::string path = m_cache.GetCachePath(ref.m_strName);
  if (!m_cache.IsValid(path, ref.m_strDigest)) {
    m_cache.PrepareFolders(path);
    std::string unused;
    // Only kTransferZipDone counts as success. The runner's text output is dropped because the
    // article ends up in the cache file.
    if (m_runner.Run(CNetBookRequest::FetchZip(ref.ArchiveUrl(), ref.m_strDigest, path), unused) !=
        kTransferZipDone) {
      message = FailureMessage();
      return 1;
    }
    // The transfer checked the unpacked file against the digest before copying it.
  }
  text = m_cache.Read(path);
  return 0;
}

int CNetBookArticleLoader::FetchArticleText(const std::string& contentUrl, std::string& text, std::string& message) {
  message.clear();
  text.clear();
  // The runner's return value is ignored. The text is judged only by its trailer, and an empty
  // text has no marker, so Check fails on it.
  m_runner.Run(CNetBookRequest::FetchText(contentUrl), text);
  if (NetBookArticleTrailer::Check(text) != 0) {
    message = FailureMessage();
    return 1;
  }
  return 0;
}
