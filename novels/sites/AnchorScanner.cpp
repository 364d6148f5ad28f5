#include "novels/sites/AnchorScanner.h"

#include "foundation/text/TextUtils.h"

int CAnchorScanner::Scan(const std::string& text, const AnchorRule& rule, CChapterList& list,
                         const std::atomic<int>* stop) {
  static const std::string kHref = "href=\"";
  int found = 0;
  size_t p = 0;
  for (;;) {
    if (stop && *stop) break;
    size_t m = text.find(rule.marker, p);
    if (m == std::string::npos) break;
    size_t start = m + rule.marker.size();
    if (rule.hrefAfterMarker) {
      size_t h = text.find(kHref, start);
      if (h == std::string::npos) break;
      start = h + kHref.size();
    }
    // Every later anchor starts behind this one: when its quote, '>' or "</a>" is missing
    // here, it is missing for all of them, and looking again for each would cost the rest
    // of the page per anchor.
    size_t q = text.find('"', start);
    if (q == std::string::npos) break;
    size_t r = text.find('>', q + 1);
    if (r == std::string::npos) break;
    size_t e = text.find("</a>", r + 1);
    if (e == std::string::npos) break;
    list.Append(MakeSafeFileName(text.substr(r + 1, e - r - 1)),
                rule.base + text.substr(start, q - start));
    p = e;
    ++found;
  }
  return found;
}
