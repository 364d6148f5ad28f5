/*
 * Turns one converted list page into rows of m_list, with one adapter per site. Run clears the
 * list and dispatches on the site id. Most adapters hand a marker and link base to CAnchorScanner,
 * while B, C and D walk the page themselves. B sorts by chapter number, and D inserts each row by
 * number. Every loop ends early once the stop flag is set, keeping the rows built so far.
 */
#include "novels/sites/ChapterListParser.h"

#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "novels/sites/AnchorScanner.h"
#include "novels/sites/ChapterLink.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <utility>
#include <vector>

CChapterListParser::CChapterListParser(std::string listUrl, std::string novelName,
                                       const std::atomic<int>* stop)
    : m_strListUrl(std::move(listUrl)), m_strName(std::move(novelName)), m_pStop(stop) {}

std::string CChapterListParser::ConvertPage(const std::string& raw) {
  CHtmlCleaner cleaner;
  cleaner.SetText(raw);
  cleaner.FixCharset();
  return std::move(cleaner.m_text);
}

std::string CChapterListParser::ListUrlWithSlash() const {
  if (!m_strListUrl.empty() && (m_strListUrl.back() == '/' || m_strListUrl.back() == '\\'))
    return m_strListUrl;
  return m_strListUrl + "/";
}

int CChapterListParser::Run(SiteId site) {
  // The list is cleared first, so a second Run does not add to the rows of the first; an unknown
  // site yields no rows and returns 0.
  m_list.Clear();
  switch (site) {
    case SiteId::A: return ParseChapterListA();
    case SiteId::B: return ParseChapterListB();
    case SiteId::C: return ParseChapterListC();
    case SiteId::D: return ParseChapterListD();
    case SiteId::E: return ParseChapterListE();
    case SiteId::F: return ParseChapterListF();
    case SiteId::G: return ParseChapterListG();
    case SiteId::H: return ParseChapterListH();
    case SiteId::I: return ParseChapterListI();
    case SiteId::J: return ParseChapterListJ();
    default: return 0;
  }
}

int CChapterListParser::ParseChapterListA() {
  return CAnchorScanner::Scan(m_strPage, {"<li><a href=\"", false, ListUrlWithSlash()}, m_list,
                              m_pStop);
}

int CChapterListParser::ParseChapterListB() {
  static const std::string kMarker = "<dd><a href=\"/";
  static const std::string kTitle = "title=\"";
  size_t b = m_strPage.find("<div id=\"list\">");
  // Only the part between the list div and the next "</div" is searched; when either is missing, e
  // is npos and no rows are built.
  size_t e = b == std::string::npos ? b : m_strPage.find("</div", b);
  if (e == std::string::npos) return 0;
  const std::string block = m_strPage.substr(b, e - b);

  // Only records whose link and title were both found are kept: a half-read anchor
  // would otherwise turn into a row that points at the list page itself.
  std::vector<CChapterLink> records;
  size_t p = 0;
  while (!Stopped()) {
    size_t h = block.find(kMarker, p);
    if (h == std::string::npos) break;
    // The marker ends with '/', so the link starts after the leading slash: href="/book/12.html"
    // yields "book/12.html", which Set cuts to "12.html" with number 12.
    h += kMarker.size();
    size_t m = block.find('"', h);
    if (m == std::string::npos) break;
    size_t g = block.find(kTitle, m + 1);
    if (g == std::string::npos) break;
    g += kTitle.size();
    size_t t = block.find('"', g);
    if (t == std::string::npos) break;
    CChapterLink link;
    link.Set(block.substr(h, m - h), block.substr(g, t - g));
    records.push_back(std::move(link));
    p = g;
  }

  // By chapter number; chapters of equal number keep their order on the page.
  std::stable_sort(records.begin(), records.end(),
                   [](const CChapterLink& a, const CChapterLink& b) { return a.m_number < b.m_number; });
  const std::string base = ListUrlWithSlash();
  // Rows are appended only after sorting, so the list follows chapter numbers, not page order.
  for (const CChapterLink& r : records) m_list.Append(r.m_title, base + r.m_link);
  return m_list.Count();
}

int CChapterListParser::ParseChapterListC() {
  // A list URL marked iscontent=1 is itself the chapter, so a single row titled with the novel
  // name is built and the page is not read.
  if (m_strListUrl.find("iscontent=1") != std::string::npos) {
    m_list.Append(m_strName, m_strListUrl);
    return 1;
  }
  size_t slash = m_strListUrl.rfind('/');
  std::string base = (slash != std::string::npos && slash > 0) ? m_strListUrl.substr(0, slash + 1) : "";
  static const std::string kMarker = "class=mystd><a href=";
  size_t p = 0;
  while (!Stopped()) {
    size_t m = m_strPage.find(kMarker, p);
    if (m == std::string::npos) break;
    size_t start = m + kMarker.size();
    // As in CAnchorScanner: what is missing behind this anchor is missing behind every
    // later one.
    size_t gt = m_strPage.find('>', start);
    if (gt == std::string::npos) break;
    size_t end = m_strPage.find("</a>", gt + 1);
    if (end == std::string::npos) break;
    std::string link = base + m_strPage.substr(start, gt - start);
    ControlCharsToBlanks(link);
    m_list.Append(m_strPage.substr(gt + 1, end - gt - 1), link);
    p = end;
  }
  return m_list.Count();
}

int CChapterListParser::ParseChapterListD() {
  size_t b = m_strPage.find(GBK("<!--列表内容开始-->"));
  // Only the text between the two list comments is searched; when either comment is missing no
  // rows are built.
  size_t e = b == std::string::npos ? b : m_strPage.find(GBK("<!--列表内容结束-->"), b);
  if (e == std::string::npos) return 0;
  const std::string block = m_strPage.substr(b, e - b);
  const std::string folder = GetUrlFolder(m_strListUrl);
  static const std::string kHref = "href=\"";
  size_t p = 0;
  while (!Stopped()) {
    size_t h = block.find(kHref, p);
    if (h == std::string::npos) break;
    size_t start = h + kHref.size();
    size_t q = block.find('"', start);
    if (q == std::string::npos) break;
    size_t gt = block.find('>', q + 1);
    if (gt == std::string::npos) break;
    size_t end = block.find("</a>", gt + 1);
    if (end == std::string::npos) break;
    // Each row is placed among the last 50 rows by the number in the link's last segment rather
    // than appended.
    m_list.InsertChapterByNumber(MakeSafeFileName(block.substr(gt + 1, end - gt - 1)),
                                 folder + block.substr(start, q - start));
    p = end;
  }
  return m_list.Count();
}

int CChapterListParser::ParseChapterListE() {
  size_t b = m_strPage.find(GBK("最新章节列表</div>"));
  size_t e = b == std::string::npos ? b : m_strPage.find("<div", b + GBK("最新章节列表</div>").size());
  // m_strPage keeps only the block from the heading marker to the next "<div". When either end is
  // missing it becomes empty and the scan returns 0.
  m_strPage = e == std::string::npos ? std::string() : m_strPage.substr(b, e - b);
  return CAnchorScanner::Scan(m_strPage, {"<li><a href=\"", false, GetUrlSiteRoot(m_strListUrl)},
                              m_list, m_pStop);
}

int CChapterListParser::ParseChapterListF() {
  return CAnchorScanner::Scan(m_strPage, {"<td class=\"L\"><a href=\"", false, ListUrlWithSlash()},
                              m_list, m_pStop);
}

int CChapterListParser::ParseChapterListG() {
  return CAnchorScanner::Scan(m_strPage, {"<td class=\"www\"><a href=\"", false, GetUrlFolder(m_strListUrl)},
                              m_list, m_pStop);
}

int CChapterListParser::ParseChapterListH() {
  return CAnchorScanner::Scan(m_strPage, {"<a id=\"tips_", true, GetUrlSiteRoot(m_strListUrl)}, m_list,
                              m_pStop);
}

int CChapterListParser::ParseChapterListI() {
  // With an empty base the links are used as they stand.
  return CAnchorScanner::Scan(m_strPage, {"id=\"vip_text_", true, ""}, m_list, m_pStop);
}

int CChapterListParser::ParseChapterListJ() {
  return CAnchorScanner::Scan(m_strPage, {"<div class=\"kui-item", true, GetUrlFolder(m_strListUrl)},
                              m_list, m_pStop);
}
