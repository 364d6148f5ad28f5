#include "novels/download/ChapterExtractor.h"

#include "foundation/config/AppSettings.h"
#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/NovelTexts.h"
#include "novels/download/TextCleanup.h"
#include "novels/forums/ForumThread.h"
#include "novels/sites/SiteTable.h"
#include "platform/GbkText.h"

#include <atomic>

namespace {

// forum hook: the forum threads keep what their starter posted on each page.
std::atomic<CChapterExtractor::PageExtractor> g_forumA{&CForumThread::ExtractPageA};
std::atomic<CChapterExtractor::PageExtractor> g_forumB{&CForumThread::ExtractPageB};

const char kBr[] = "***BR***";

// The text before `marker` when the marker stands after the text's first byte.
void CutBefore(std::string& text, const std::string& marker) {
  size_t at = FindText(text, marker);
  if (at != std::string::npos && at > 0) text.resize(at);
}

// The first occurrence of prefix + tail, found through the occurrences of the tail.
size_t FindWithPrefix(std::string_view text, std::string_view prefix, std::string_view tail) {
  for (size_t at = FindText(text, tail); at != std::string::npos; at = FindText(text, tail, at + 1)) {
    if (at >= prefix.size() && text.substr(at - prefix.size(), prefix.size()) == prefix) return at - prefix.size();
  }
  return std::string::npos;
}

// The four slogans, in this order, each cutting the text off before it when the text holds
// it after its first byte. Only each slogan's first occurrence in the whole text matters:
// in a text already cut, a slogan is found exactly when its first occurrence ends within
// what is left. The first two are the last two with "【 " and "【" in front, so two
// searches of the text find all four.
void CutBeforeSlogans(std::string& text) {
  static const std::string& kMembers = GBK("注册会员可获私人书架");
  static const std::string& kNewest = GBK("最新、最快、最火");
  static const std::string& kBracketBlank = GBK("【 ");
  static const std::string& kBracket = GBK("【");
  const size_t members = FindText(text, kMembers);
  const size_t newest = FindText(text, kNewest);
  const struct {
    size_t at, size;
  } slogans[] = {
      {members == std::string::npos ? members : FindWithPrefix(text, kBracketBlank, kMembers),
       kBracketBlank.size() + kMembers.size()},
      {newest == std::string::npos ? newest : FindWithPrefix(text, kBracket, kNewest), kBracket.size() + kNewest.size()},
      {members, kMembers.size()},
      {newest, kNewest.size()},
  };
  size_t length = text.size();
  for (const auto& s : slogans) {
    if (s.at != std::string::npos && s.at > 0 && s.at + s.size <= length) length = s.at;
  }
  text.resize(length);
}


// The marker pairs; a later row whose host the chapter URL holds replaces an earlier one.
struct MarkerRow {
  const char* key;
  std::string begin, end;
};
const MarkerRow* MarkerTable() {
  static const MarkerRow kMarkers[9] = {
      {"", "<div id=\"content\">", "</div>"},
      {"[SITE_H]", "<div class=\"p\" id=\"chapterContent\">", GBK("<!-- 作者有话说 -->")},
      {"[SITE_A]", "<div id=\"htmlContent\" class=\"contentbox\">", "<div"},
      {"[SITE_E]", "<dd id=\"contents\">", "</dd"},
      {"[SITE_I]", "<P>", "</div"},
      {"[SITE_J]", "<div id=\"kui-page-read-txt\"", GBK("《<b><a href=\"index.html")},
      {"[SITE_F1]", "<dd id=\"contents\">", "</dd>"},
      {"[SITE_F2]", "<dd id=\"contents\">", "</dd>"},
      {"[SITE_D]", "<div id=\"adright\"></div>", "</div>"},
  };
  return kMarkers;
}

bool Holds(const std::string& url, const std::string& host) {
  return !host.empty() && url.find(host) != std::string::npos;
}

}  // namespace

CChapterExtractor::CChapterExtractor(std::string listUrl) : m_strListUrl(std::move(listUrl)) {
  if (sites::UrlHas(m_strListUrl, "[FORUM_A]", "/"))
    m_kind = Kind::ForumA;
  else if (sites::UrlHas(m_strListUrl, "[FORUM_B]", "/"))
    m_kind = Kind::ForumB;
  else if (sites::UrlHas(m_strListUrl, "[SITE_C]"))
    m_kind = Kind::C;
  else if (sites::UrlHas(m_strListUrl, "[SITE_B]"))
    m_kind = Kind::B;
  else
    m_kind = Kind::Marked;
  const MarkerRow* rows = MarkerTable();
  for (int i = 1; i < 9; ++i) m_hosts[i] = sites::Host(rows[i].key);
  m_hostG = sites::Host("[SITE_G]");
  m_hostH = sites::Host("[SITE_H]");
  m_longAdvert = noveltexts::LongAdvert();
  m_shortAdvert = noveltexts::ShortAdvert();
}

std::string CChapterExtractor::AddAdverts(const std::string& heading, std::string text) const {
  if (text.size() > 500) text += m_shortAdvert;
  return heading + m_longAdvert + text;
}

void CChapterExtractor::SetForumExtractors(PageExtractor forumA, PageExtractor forumB) {
  g_forumA = forumA;
  g_forumB = forumB;
}

std::string CChapterExtractor::ExtractChapterContent(const std::string& heading,
                                                     const std::string& chapterUrl,
                                                     std::string& page) const {
  switch (m_kind) {
    case Kind::ForumA: {
      PageExtractor f = g_forumA;
      return f ? f(page) : std::string();
    }
    case Kind::ForumB: {
      PageExtractor f = g_forumB;
      return f ? f(page) : std::string();
    }
    case Kind::C: return ExtractContentC(page);
    case Kind::B: {
      // A page without the chapter text (an error page, a failed fetch) gives no block,
      // as for the other sites, rather than a heading with nothing under it.
      std::string text = ExtractContentB(page);
      return text.empty() ? std::string() : AddAdverts(heading, std::move(text));
    }
    case Kind::Marked: break;
  }

  CHtmlCleaner cleaner;
  cleaner.SetText(std::move(page));
  cleaner.FixCharset();
  cleaner.BrToCrLf();
  cleaner.RemoveScripts();
  cleaner.RemoveCssBlocks();
  page = std::move(cleaner.m_text);

  const MarkerRow* rows = MarkerTable();
  const MarkerRow* pair = &rows[0];
  for (int i = 1; i < 9; ++i) {
    if (Holds(chapterUrl, m_hosts[i])) pair = &rows[i];
  }
  if (Holds(chapterUrl, m_hostH)) {
    size_t vip = FindText(page, GBK("您当前阅读的章节为VIP章节,请注册或登录后查看此章节剩余精彩内容"));
    if (vip != std::string::npos && vip > 0) return noveltexts::kVipMarker;
  }

  size_t b = FindText(page, pair->begin);
  if (b == std::string::npos) return "";
  size_t e = FindText(page, pair->end, b + pair->begin.size());
  if (e == std::string::npos) return "";
  // The text from the begin marker up to the end marker, without tags, is made in the
  // page's own memory: a long page is not copied again.
  std::string& text = page;
  text.resize(e);
  StripTagsFrom(text, b);
  CutBeforeSlogans(text);
  ReplaceAll(text, m_hostG, "");
  ReplaceAll(text, GBK("全本小说网"), "***");
  ReplaceAll(text, kBr, "\r\n");
  DecodeHtmlEntities(text);

  // Heading, long advert and the paragraphs go straight into the block.
  std::string block;
  block.reserve(heading.size() + m_longAdvert.size() + text.size() + text.size() / 8 + m_shortAdvert.size() + 64);
  block += heading;
  block += m_longAdvert;
  const size_t before = block.size();
  AppendParagraphs(block, text);
  if (block.size() - before > 500) block += m_shortAdvert;
  return block;
}

std::string CChapterExtractor::ExtractContentB(const std::string& page) {
  size_t go = page.find("<!--go-->");
  if (go == std::string::npos) return "";
  size_t mobile = page.find(GBK("手机同步阅读请访问"), go + 9);
  if (mobile == std::string::npos) return "";
  static const std::string kCenter = "</center></div>";
  size_t center = page.find(kCenter, mobile);
  if (center == std::string::npos) return "";
  size_t start = center + kCenter.size();
  size_t over = page.find("<!--over-->", start);
  if (over == std::string::npos || over == start) return "";
  std::string text = page.substr(start, over - start);
  CutBefore(text, GBK("<br /><br />&nbsp;&nbsp;&nbsp;&nbsp;520小说提供无弹窗全文字在线阅读"));
  CutBefore(text, GBK("520小说提供无弹窗全文字在线阅读"));

  FlattenLineBreaks(text);
  CHtmlCleaner cleaner;
  cleaner.SetText(text);
  cleaner.ReplaceLineTags(kBr);
  text = std::move(cleaner.m_text);
  StripTags(text);
  ReplaceAll(text, kBr, "\r\n");
  for (const auto& [from, to] : {std::pair{"&nbsp;", " "}, {"&gt;", ">"}, {"&lt;", "<"}, {"&nbsp;", " "},
                                 {"&nbsp", " "}, {"&gt", ">"}, {"&lt", "<"}, {"&nbsp", " "}})
    ReplaceAll(text, from, to);

  // Trimmed non-blank lines without indentation.
  std::string out;
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find_first_of("\r\n", p);
    if (e == std::string::npos) e = text.size();
    std::string line = TrimWhite(std::string_view(text).substr(p, e - p));
    if (!line.empty() && line != "&nbsp;") {
      out += line;
      out += "\r\n";
    }
    p = e;
    while (p < text.size() && (text[p] == '\r' || text[p] == '\n')) ++p;
  }
  return out;
}

std::string CChapterExtractor::ExtractContentC(const std::string& page) {
  size_t b = page.find("<!--contentbegin-->");
  if (b == std::string::npos) return "";
  b += 19;
  size_t e = page.find("<!--contentend-->", b);
  if (e == std::string::npos) return "";
  std::string text = page.substr(b, e - b);
  FlattenLineBreaks(text);
  CHtmlCleaner cleaner;
  cleaner.SetText(text);
  cleaner.ReplaceLineTags(kBr);
  text = std::move(cleaner.m_text);
  StripTags(text);
  ReplaceAll(text, kBr, "\r\n");
  DecodeHtmlEntities(text);
  return FormatParagraphs(text);
}
