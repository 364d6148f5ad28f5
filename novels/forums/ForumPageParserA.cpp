/*
 * Parses forum A's thread pages. Title and starter come from the shared forum helpers, and the
 * page count comes from the argument list of the page jumper. ExtractHostPosts stores the page in
 * m_strPage, then calls NextHostPost repeatedly; each call returns the position after the block it
 * used. ExtractPostText turns one post block into an info line and a formatted body. NextHostPost
 * reads only m_strPage, so that member must be set before it is called.
 */
#include "novels/forums/ForumPageParserA.h"

#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/TextCleanup.h"
#include "novels/forums/ForumText.h"
#include "platform/GbkText.h"

namespace {

const char kItem[] = "<div class=\"atl-item";
const char kItemEnd[] = "<div class=\"atl-con-ft clearfix";
const char kInfo[] = "<div class=\"atl-info\">";
// Placeholder that the line tags become, so that line breaks outlive FlattenLineBreaks and
// StripTags and turn into CR LF only afterwards.
const char kBr[] = "***BR***";

// The text between `from` (after `begin`) and the next `end`; "" when either is missing.
bool Between(const std::string& text, size_t from, const std::string& end, std::string& out) {
  size_t e = text.find(end, from);
  if (e == std::string::npos) return false;
  out = text.substr(from, e - from);
  return true;
}

}  // namespace

std::string CForumPageParserA::GetTitle(const std::string& page) { return forumtext::ThreadTitle(page); }

std::string CForumPageParserA::GetAuthor(const std::string& page) {
  return forumtext::CleanName(forumtext::AuthorMeta(page));
}

int CForumPageParserA::GetPageCount(const std::string& page) {
  static const std::string kJumper = "onsubmit=\"return goPage(";
  size_t b = page.find(kJumper);
  if (b == std::string::npos || b == 0) return -1;
  b += kJumper.size();
  size_t e = page.find(')', b);
  if (e == std::string::npos || e == b) return -1;
  std::string args = page.substr(b, e - b);
  size_t comma = args.rfind(',');
  // With several arguments the last one is the count: "goPage(this, 12)" leaves " 12", which trims
  // to 12.
  if (comma != std::string::npos && comma > 0) args = args.substr(comma + 1);
  args = forumtext::Trim(args);
  if (args.empty()) return -1;
  return forumtext::DecimalValue(args);
}

std::string CForumPageParserA::ExtractHostPosts(const std::string& page) {
  static const std::string kSeparator = GBK("\r\n━━━━━━━━━━━━━━━━━━━━\r\n");
  m_strPage = page;
  const std::string author = GetAuthor(page);
  std::string result, post;
  int p = 0;
  do {
    post.clear();
    p = NextHostPost(p, author, post);
    if (!post.empty()) {
      result += forumtext::Trim(post);
      result += kSeparator;
    }
    // An empty post with p != -1 means a post block without its end: no later block has
    // one either, and looking again for each would cost the rest of the page per block.
  } while (p != -1 && !post.empty());
  if (result.empty()) result = GBK("当前页无楼主发言数据,请选择下一页");
  return result;
}

int CForumPageParserA::NextHostPost(int p, const std::string& author, std::string& post) {
  static const std::string kItemMarker = kItem, kEndMarker = kItemEnd;
  static const std::string kHostInfo = GBK("<strong class=\"host\">楼主</strong>");
  static const std::string kHostIcon = GBK("<!-- <div class=\"host-ico\">楼主</div> -->");
  size_t pos = static_cast<size_t>(p);
  for (;;) {
    size_t item = m_strPage.find(kItemMarker, pos);
    if (item == std::string::npos) return -1;
    const size_t start = item + kItemMarker.size();
    size_t end = m_strPage.find(kEndMarker, start);
    // A block whose end marker is missing returns the position after its start marker with `post`
    // left empty, which ends ExtractHostPosts' loop.
    if (end == std::string::npos) return static_cast<int>(start);
    pos = end + kEndMarker.size();

    // The block lies strictly between the two markers, and the search resumes after the end marker
    // whether or not the post belongs to the host.
    const std::string block = m_strPage.substr(start, end - start);
    std::string info, body;
    ExtractPostText(block, info, body);
    // Every post counts as the host's when the starter is "none" or the block has no info line.
    // Otherwise the info must hold the author's name or the host badge as whole characters, or the
    // block must hold the commented-out host icon.
    const bool host = author == "none" || info.empty() || forumtext::ContainsWhole(info, author) ||
                      forumtext::ContainsWhole(info, kHostInfo) || forumtext::ContainsWhole(block, kHostIcon);
    if (!host) continue;
    StripTags(info);
    FlattenLineBreaks(info);
    post = forumtext::Trim(info) + "\r\n" + body;
    return static_cast<int>(pos);
  }
}

void CForumPageParserA::ExtractPostText(const std::string& block, std::string& info, std::string& body) {
  static const std::string kInfoMarker = kInfo;
  size_t i = block.find(kInfoMarker);
  std::string text;
  // An info div of two bytes or fewer leaves `info` empty, which then makes the post count as the
  // host's.
  if (i != std::string::npos && Between(block, i + kInfoMarker.size(), "</div>", text) && text.size() > 2)
    info = text;

  size_t c = block.find("<div class=\"bbs-content clearfix\">");
  // Falls back to the content div without "clearfix"; without either div the body stays empty.
  if (c == std::string::npos) c = block.find("<div class=\"bbs-content\">");
  if (c != std::string::npos) {
    size_t gt = block.find('>', c);
    if (gt != std::string::npos && Between(block, gt + 1, "</div>", text) && text.size() > 2) body = text;
  }

  // Source line breaks are flattened first, so only the line tags, through kBr, make the lines
  // that FormatParagraphs later trims and indents.
  FlattenLineBreaks(body);
  CHtmlCleaner cleaner;
  cleaner.SetText(body);
  cleaner.ReplaceLineTags(kBr);
  body = std::move(cleaner.m_text);
  DecodeHtmlEntities(body);
  StripTags(body);
  ReplaceAll(body, kBr, "\r\n");
  // Whole ideographic spaces become two blanks; at a line's start they are then trimmed away, and
  // the line gets the four-blank indent instead.
  body = forumtext::ReplaceWhole(body, GBK("　"), "  ");
  body = FormatParagraphs(body);
}
