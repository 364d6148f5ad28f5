/*
 * Resolves a link against a page URL. The page URL is split into "scheme and host" plus path
 * segments, and a trailing file name is dropped to get the folder. The link is then joined to that
 * folder, or to the site root when it starts with '/'. The joined URL is split again, which
 * collapses empty pieces, "." and "..", and the segments are joined back with '/'.
 */
#include "foundation/html/LinkResolver.h"

#include "foundation/text/TextUtils.h"

#include <vector>

void CLinkResolver::SplitUrl(const std::string& url, std::string* segments, int& count) {
  const int room = count;
  count = 0;
  if (room <= 0) return;
  size_t slash = url.size() > 8 ? url.find('/', 8) : std::string::npos;
  if (slash == std::string::npos) {
    segments[0] = url;
    count = 1;
    return;
  }
  segments[count++] = url.substr(0, slash);
  size_t pos = slash + 1;
  while (count < room) {
    size_t next = url.find('/', pos);
    if (next == std::string::npos) {
      // The final piece is kept as it is, even when it is empty, "." or "..".
      segments[count++] = url.substr(pos);
      break;
    }
    std::string piece = url.substr(pos, next - pos);
    pos = next + 1;
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      // ".." never removes segment 0, the host.
      if (count > 1) --count;
      continue;
    }
    segments[count++] = piece;
  }
}

int CLinkResolver::Resolve(const std::string& link, const std::string& pageUrl, std::string& absolute) {
  // Only http page URLs are accepted; an https page URL returns 1.
  if (!StartsWithNoCase(pageUrl, "http://")) return 1;

  std::string base = pageUrl;
  size_t query = base.find('?');
  // The query is cut only when '?' is not the first byte.
  if (query != std::string::npos && query > 0) base.resize(query);

  std::vector<std::string> segs(kMaxSegments);
  int count = kMaxSegments;
  SplitUrl(base, segs.data(), count);
  if (count >= 2 && segs[count - 1].find('.') != std::string::npos) --count;  // a file name

  std::string siteRoot = segs[0] + "/";
  std::string folder = siteRoot;
  for (int i = 1; i < count; ++i) folder += segs[i] + "/";

  if (link.empty()) return 1;
  if (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://")) {
    // An absolute link needs no base; joining an https link to the page folder would make a
    // URL that leads nowhere.
    absolute = link;
    return 0;
  }
  if (StartsWithNoCase(link, "www.")) {
    absolute = "http://" + link;
    return 0;
  }
  if (link.size() >= 2 && link[0] == '/' && link[1] == '/') {
    // A scheme-relative link names its own host.
    absolute = "http:" + link;
    return 0;
  }

  std::string joined = (link[0] == '/' ? siteRoot : folder) + link;
  count = kMaxSegments;
  SplitUrl(joined, segs.data(), count);
  std::string result;
  for (int i = 0; i < count; ++i) {
    if (i > 0) result += '/';
    result += segs[i];
  }
  size_t lastSlash = result.rfind('/');
  // A '#' fragment is cut only when it lies in the last segment.
  if (lastSlash != std::string::npos && lastSlash > 0) {
    size_t hash = result.find('#', lastSlash);
    if (hash != std::string::npos) result.resize(hash);
  }
  absolute = result;
  return 0;
}
