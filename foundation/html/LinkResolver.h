#pragma once
// Turns a link found in a page into an absolute http URL against the page's own URL.
#include <string>

class CLinkResolver {
 public:
  static constexpr int kMaxSegments = 100;

  virtual ~CLinkResolver() = default;

  // 0 with the absolute URL; 1 (out left as it was) when the page URL is no http URL or the
  // link is empty.
  int Resolve(const std::string& link, const std::string& pageUrl, std::string& absolute);

  // Splits a URL into "scheme and host" followed by its path segments, dropping empty
  // pieces and "." and applying ".." (never above the host); the last piece is kept as it
  // is. count: the array size on entry, the number of segments on return.
  void SplitUrl(const std::string& url, std::string* segments, int& count);
};
