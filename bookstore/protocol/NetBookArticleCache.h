#pragma once
// The local store of packed articles: <program folder>netbooklib\<name>.txt, plain GBK
// text. A cached file stays valid while its MD5 equals the digest of the article's
// reference (letter case ignored); the client never deletes one.
#include <string>

class CNetBookArticleCache {
 public:
  // `appFolder` is a drive path ending in '\' (GetAppFolder by default).
  CNetBookArticleCache();
  explicit CNetBookArticleCache(std::string appFolder);

  std::string GetCachePath(const std::string& name) const;
  // True when the file exists and its digest equals `digest`, letter case ignored.
  bool IsValid(const std::string& path, const std::string& digest) const;
  // Creates the folders of the path (a stale file stays where it is until replaced).
  void PrepareFolders(const std::string& path) const;
  // The file's text up to its first NUL; "" when it cannot be read.
  std::string Read(const std::string& path) const;

  std::string m_strAppFolder;
};
