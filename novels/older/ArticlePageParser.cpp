#include "novels/older/ArticlePageParser.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

#include <climits>
#include <cstdlib>


namespace {

// The text between `begin` and the next `end` after it; false when either is missing.
bool Between(const std::string& text, const std::string& begin, const std::string& end, std::string& out) {
  const size_t b = text.find(begin);
  if (b == std::string::npos) return false;
  const size_t from = b + begin.size();
  const size_t e = text.find(end, from);
  if (e == std::string::npos) return false;
  out = text.substr(from, e - from);
  return true;
}


void LineBreaksToBlanks(std::string& text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
}

// The formatting of the first two kinds of page: blanks for line breaks and spaces, CR LF
// for the line-break and paragraph tags.
void FormatRichBody(std::string& text) {
  LineBreaksToBlanks(text);
  ReplaceAll(text, "&nbsp;", " ");
  ReplaceAll(text, "nbsp;", " ");
  for (const char* tag : {"<br>", "<BR>", "<br/>", "<BR/>", "<p>", "<P>", "</p>", "</P>", "<br />", "<br-->"})
    ReplaceAll(text, tag, "\r\n");
}

}  // namespace

int CArticlePageParser::SetPage(const std::string& url, const std::string& page) {
  m_strUrl = url;
  m_strPage = page;
  return 0;
}

std::string CArticlePageParser::GetTitle() const {
  std::string title;
  if (!Between(m_strPage, "<title>", "</title>", title)) return "";
  const size_t dash = title.find('-');  // no GBK trail byte is below 0x40
  if (dash != std::string::npos && dash > 0) title.resize(dash);
  LineBreaksToBlanks(title);
  return TrimWhite(title);
}

int CArticlePageParser::GetPageCount() const {
  std::string count;
  if (!Between(m_strPage, GBK("<li><a>共"), GBK("页:"), count)) return 0;
  if (count.size() > 10) return 0;
  // Ten digits do not fit an int: read in 64 bits, and a count beyond the int range is
  // no count at all.
  const long long value = std::strtoll(count.c_str(), nullptr, 10);
  return value > INT_MAX || value < INT_MIN ? 0 : static_cast<int>(value);
}

std::string CArticlePageParser::GetBody() const {
  const std::string site = AppSettings::Get("[ARTICLE_SITE]");
  std::string body;
  if (!site.empty() && m_strUrl.find(site) != std::string::npos)
    body = BodyOfTheOutsideSite();
  else if (m_strUrl.find("FFAX") != std::string::npos)
    body = BodyOfMarkedArticle();
  else
    body = BodyOfOtherSites();
  StripTags(body);
  return body;
}

std::string CArticlePageParser::BodyOfTheOutsideSite() const {
  static const std::string kBegin = "<div class=\"n_bd\">";
  const size_t b = m_strPage.find(kBegin);
  if (b == std::string::npos) return "";
  const size_t from = b + kBegin.size();
  if (m_strPage.find("</div>", from) == std::string::npos) return "";
  // The site appends its script, a moderation note and slogans: the body ends at the
  // earliest of them.
  size_t end = m_strPage.size();
  CFieldSplitter trailers;
  trailers.SplitSkipEmpty(AppSettings::Get("[ARTICLE_TRAILERS]"), '|');
  for (int i = 0; i < trailers.m_count; ++i) {
    const size_t t = m_strPage.find(trailers.m_fields[i], from);
    if (t != std::string::npos && t < end) end = t;
  }
  std::string body = m_strPage.substr(from, end - from);
  FormatRichBody(body);
  return body;
}

std::string CArticlePageParser::BodyOfMarkedArticle() const {
  std::string body;
  if (!Between(m_strPage, "<divart>", "</divart>", body)) return "";
  FormatRichBody(body);
  return body;
}

std::string CArticlePageParser::BodyOfOtherSites() const {
  static const std::string kBegin = "<div class=\"n_bd\">";
  const size_t b = m_strPage.find(kBegin);
  if (b == std::string::npos) return "";
  const size_t from = b + kBegin.size();
  const size_t e = m_strPage.find("<div class=\"dede_pages\">", from);
  std::string body = m_strPage.substr(from, e == std::string::npos ? std::string::npos : e - from);
  for (const char* script : {"<SCRIPT", "<script"}) {
    const size_t s = body.find(script);
    if (s != std::string::npos) body.resize(s);
  }
  if (body.size() <= 9) return "";
  LineBreaksToBlanks(body);
  ReplaceAll(body, "<br>", "\r\n");
  return body;
}

std::string CArticlePageParser::DecodeShiftedText(const std::string& text) {
  const int shift = std::atoi(AppSettings::Get("[ARTICLE_SHIFT]").c_str()) & 0xFF;
  std::string out = text;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    c = byte == shift ? '0' : static_cast<char>(static_cast<unsigned char>(byte - shift));
  }
  return out;
}
