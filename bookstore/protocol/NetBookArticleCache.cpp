/*
 * Maps an article name to a text file in the netbooklib folder under the program folder, then
 * checks that file against a digest, makes its folders before a download, and reads it back.
 */
#include "bookstore/protocol/NetBookArticleCache.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/digest/Md5Digest.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

CNetBookArticleCache::CNetBookArticleCache() : m_strAppFolder(GetAppFolder()) {}

CNetBookArticleCache::CNetBookArticleCache(std::string appFolder) : m_strAppFolder(std::move(appFolder)) {}

std::string CNetBookArticleCache::GetCachePath(const std::string& name) const {
  // For example, folder "C:\app\" and name "abc" give "C:\app\netbooklib\abc.txt", so the folder
  // must end in '\'.
  return m_strAppFolder + "netbooklib\\" + name + ".txt";
}

bool CNetBookArticleCache::IsValid(const std::string& path, const std::string& digest) const {
  if (!platform::fs::IsFile(path)) return false;
  std::string actual;
  // A file whose digest cannot be computed counts as invalid, so it is downloaded again.
  if (CMd5Digest().FileDigestHex(path, actual) != 0) return false;
  return EqualsNoCase(actual, digest);
}

void CNetBookArticleCache::PrepareFolders(const std::string& path) const { CreatePathFolders(path); }

std::string CNetBookArticleCache::Read(const std::string& path) const {
  CTextLineReader reader;
  reader.LoadFile(path, "");
  return reader.m_text;
}
