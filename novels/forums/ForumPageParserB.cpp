/*
 * Parses forum B's thread pages. The starter's name is cut from a link in the author meta tag, and
 * the last page number comes from the path segment before the "尾页" link. Page URLs come from the
 * list URL split around its last two slashes. ExtractHostPosts collects the first post, then each
 * reply marked with the host badge, and passes each one through CleanPostText. CleanPostText
 * indents the lines and frames them with the advert and a rule.
 */
#include "novels/forums/ForumPageParserB.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/NovelTexts.h"
#include "novels/download/TextCleanup.h"
#include "novels/forums/ForumText.h"
#include "platform/GbkText.h"

std::string CForumPageParserB::GetTitle(const std::string& page) { return forumtext::ThreadTitle(page); }

std::string CForumPageParserB::GetAuthor(const std::string& page) {
  // Forum B wraps the name in a link.
  std::string author = forumtext::AuthorMeta(page);
  StripTags(author);
  return forumtext::CleanName(author);
}

int CForumPageParserB::GetLastPage(const std::string& page) {
  size_t mark = page.find(GBK(">尾页</a>"));
  if (mark == std::string::npos) return 0;
  // "...href=\"/t/37/5555.shtml\">尾页</a>": the segment before the last one.
  size_t last = page.rfind('/', mark);
  if (last == std::string::npos) return 0;
  size_t before = last == 0 ? std::string::npos : page.rfind('/', last - 1);
  if (before == std::string::npos) return 0;
  // For ".../t/37/5555.shtml\">尾页" the slashes around "37" give 37; a segment that does not start
  // with digits gives 0.
  return forumtext::DecimalValue(page.substr(before + 1, last - before - 1));
}

void CForumPageParserB::SplitPageUrl(const std::string& url, std::string& folder, std::string& lastSegment) {
  folder.clear();
  lastSegment.clear();
  size_t last = url.rfind('/');
  if (last == std::string::npos) return;
  // The last segment keeps its leading slash; a URL whose only slash is its last one gives no
  // folder.
  lastSegment = url.substr(last);
  size_t before = last == 0 ? std::string::npos : url.rfind('/', last - 1);
  if (before != std::string::npos) folder = url.substr(0, before + 1);
}

std::string CForumPageParserB::ExtractHostPosts(const std::string& page) {
  static const std::string kFirst = "<div class=\"tznrP\" id=\"body\">";
  static const std::string kFirstEnd = "<div class=\"adarea_top\"";
  static const std::string kHost = GBK("<i><b class=\"ico_klz\">楼主</b>");
  static const std::string kInner = "<div class=\"inner\">";
  static const std::string kItemEnd = "</li>";
  const std::string author = GetAuthor(page);
  std::string result;

  size_t first = page.find(kFirst);
  // The first post spans from its body div through the end of the ad-area marker; without either
  // marker the first post is skipped.
  size_t firstEnd = first == std::string::npos ? first : page.find(kFirstEnd, first + kFirst.size());
  if (firstEnd != std::string::npos) {
    const std::string span = page.substr(first, firstEnd + kFirstEnd.size() - first);
    if (span.size() > 2) result += CleanPostText(author, span);
  }

  size_t p = 0;
  for (;;) {
    // Each host badge leads to the next inner div and its closing "</li>". The scan resumes after
    // that "</li>", so the first missing piece ends it.
    size_t host = page.find(kHost, p);
    if (host == std::string::npos) break;
    size_t inner = page.find(kInner, host + kHost.size());
    if (inner == std::string::npos) break;
    size_t end = page.find(kItemEnd, inner + kInner.size());
    if (end == std::string::npos || end - inner < 3) break;
    result += CleanPostText(author, page.substr(inner, end - inner));
    p = end + kItemEnd.size();
  }
  return result;
}

std::string CForumPageParserB::CleanPostText(const std::string&, const std::string& text) {
  std::string t = text;
  for (const char* tag : {"<p>", "</p>", "<br>", "</div>", "<div>", "<P>", "</P>", "<BR>", "</DIV>", "<DIV>"})
    ReplaceAll(t, tag, "\r\n");
  StripTags(t);
  DecodeBasicEntities(t);

  static const std::string kIdeographicSpace = GBK("　");
  std::string lines;
  CTextLineReader reader;
  reader.SetText(t);
  std::string line;
  while (reader.ReadLine(line) == 0) {
    // Unlike forum A, ideographic spaces are dropped entirely here, and each line left non-empty
    // gets a four-blank indent.
    line = forumtext::Trim(forumtext::ReplaceWhole(line, kIdeographicSpace, ""));
    if (line.empty()) continue;
    lines += "    " + line + "\r\n";
  }
  // Each post starts with the long advert and ends with a blank line and a rule of 40 '='.
  return noveltexts::LongAdvert() + lines + "\r\n" + std::string(40, '=') + "\r\n";
}
