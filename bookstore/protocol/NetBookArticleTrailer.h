#pragma once
// The trailer at the end of an article text that is not packed:
//   body "***我的网络书藉:" ... "***文件MD5:[" digest "]" ... "***文章网址:[" url "]" ...
// The last occurrence of the marker counts; the digest is the MD5 of the body's bytes as
// received, compared without regard to letter case.
#include <cstddef>
#include <string>

class NetBookArticleTrailer {
 public:
  // Byte position of the last marker; npos when there is none.
  static size_t FindLastMarker(const std::string& text);
  // The text before the last marker; "" when there is none.
  static std::string GetArticleBody(const std::string& text);
  // The URL between "***文章网址:[" and the next ']' after the last marker; "" when the
  // marker, the item or its bracket is missing.
  static std::string GetArticleSourceUrl(const std::string& text);
  // The digest the trailer gives; false when the marker, the item or its bracket is missing.
  static bool GetExpectedDigest(const std::string& text, std::string& digest);
  // 0 when the trailer is there and the body's digest equals its digest; else 1.
  static int Check(const std::string& text);
  // A text with its trailer, as the service sends it.
  static std::string Make(const std::string& body, const std::string& sourceUrl);
};
