#include "bookstore/protocol/NetBookArticleTrailer.h"

#include "foundation/digest/Md5Digest.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

namespace {

const std::string& Marker() { return GBK("***我的网络书藉:"); }
const std::string& DigestItem() { return GBK("***文件MD5:["); }
const std::string& UrlItem() { return GBK("***文章网址:["); }

// The text between `item` and the next ']' from `from` on. The search for ']' goes by
// characters, so the trail byte of a GBK character is never taken for it.
bool ItemValue(const std::string& text, size_t from, const std::string& item, std::string& value) {
  size_t start = text.find(item, from);
  if (start == std::string::npos) return false;
  start += item.size();
  for (size_t i = start; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      ++i;
    } else if (c == ']') {
      value = text.substr(start, i - start);
      return true;
    }
  }
  return false;
}

}  // namespace

size_t NetBookArticleTrailer::FindLastMarker(const std::string& text) {
  // From the start, going on behind each hit: the marker's own bytes never start a
  // second, overlapping hit.
  size_t last = std::string::npos;
  for (size_t pos = text.find(Marker()); pos != std::string::npos; pos = text.find(Marker(), pos + Marker().size()))
    last = pos;
  return last;
}

std::string NetBookArticleTrailer::GetArticleBody(const std::string& text) {
  size_t marker = FindLastMarker(text);
  return marker == std::string::npos ? std::string() : text.substr(0, marker);
}

std::string NetBookArticleTrailer::GetArticleSourceUrl(const std::string& text) {
  size_t marker = FindLastMarker(text);
  std::string url;
  if (marker == std::string::npos || !ItemValue(text, marker, UrlItem(), url)) return "";
  return url;
}

bool NetBookArticleTrailer::GetExpectedDigest(const std::string& text, std::string& digest) {
  size_t marker = FindLastMarker(text);
  return marker != std::string::npos && ItemValue(text, marker, DigestItem(), digest);
}

int NetBookArticleTrailer::Check(const std::string& text) {
  std::string expected;
  if (!GetExpectedDigest(text, expected)) return 1;
  size_t marker = FindLastMarker(text);
  std::string actual;
  CMd5Digest().BufferDigestHex(text.data(), marker, actual);
  return EqualsNoCase(actual, expected) ? 0 : 1;
}

std::string NetBookArticleTrailer::Make(const std::string& body, const std::string& sourceUrl) {
  std::string digest;
  CMd5Digest().BufferDigestHex(body.data(), body.size(), digest);
  return body + Marker() + "\r\n" + DigestItem() + digest + "]\r\n" + UrlItem() + sourceUrl + "]\r\n";
}
