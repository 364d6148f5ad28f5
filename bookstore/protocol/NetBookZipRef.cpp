/*
 * Reads a packed article's content reference into a base URL, a name and a digest, and builds the
 * archive URL from them.
 */
#include "bookstore/protocol/NetBookZipRef.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"

int NetBookZipRef::Parse(const std::string& contentRef) {
  *this = NetBookZipRef();
  CStringSplitter splitter;
  // A field counts only when closed by ','. "u,n,d" has two fields and fails, while "u,n,d," has
  // three. On failure all three members stay empty.
  if (splitter.Split(contentRef, ',', 0) < 3) return 1;
  if (!IsPlainFileName(splitter.m_items[1])) return 1;
  m_strBaseUrl = splitter.m_items[0];
  m_strName = splitter.m_items[1];
  m_strDigest = splitter.m_items[2];
  return 0;
}

std::string NetBookZipRef::ArchiveUrl() const { return m_strBaseUrl + UrlEncode(m_strName) + ".zip"; }

bool NetBookZipRef::IsPlainFileName(const std::string& name) {
  if (name == "..") return false;
  // Steps by whole characters, so a GBK trail byte equal to '\\' is not read as a separator. An
  // empty name passes.
  for (size_t i = 0; i < name.size(); i += GbkCharLength(name, i)) {
    const char c = name[i];
    if (c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}
