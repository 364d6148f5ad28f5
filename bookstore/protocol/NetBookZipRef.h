#pragma once
// The content reference of a packed article: "base URL,name,digest," (each field closed
// by ','). The archive is the base URL + the URL-encoded name + ".zip"; the name also
// names the cache file, so it must be a plain file name; the digest is the MD5 of the
// unpacked text as 32 hexadecimal digits.
#include <string>

class NetBookZipRef {
 public:
  // 0 when the reference holds three fields and a plain file name; else 1.
  int Parse(const std::string& contentRef);
  std::string ArchiveUrl() const;

  // No '\', '/' or ':' (as characters: a GBK trail byte is no separator) and not "..".
  static bool IsPlainFileName(const std::string& name);

  std::string m_strBaseUrl;
  std::string m_strName;
  std::string m_strDigest;
};
