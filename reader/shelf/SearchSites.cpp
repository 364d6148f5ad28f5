/*
 * Turns the search lines of the page template into SearchSite entries and decides what a search
 * with one of them does. Load reads at most kMaxSites lines, and Parse splits each on '*'. Resolve
 * combines the typed keyword with the site's name markers to give a service search or a URL to
 * open.
 */
#include "reader/shelf/SearchSites.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"

std::vector<SearchSite> CSearchSites::Load(CConfigTemplate& config) {
  std::vector<std::string> lines(kMaxSites);
  const int count = config.GetList("[SEARCH_2_BEGIN]", "[SEARCH_2_END]", lines.data(), kMaxSites);
  // A negative count from GetList leaves no lines.
  lines.resize(count > 0 ? count : 0);
  return Parse(lines);
}

std::vector<SearchSite> CSearchSites::Parse(const std::vector<std::string>& lines) {
  std::vector<SearchSite> sites;
  for (const std::string& line : lines) {
    CFieldSplitter fields;
    fields.Split(line, '*');
    if (fields.m_count < 2) continue;
    SearchSite site;
    // Name and URL are trimmed, but the hint and replacement are kept as written; Resolve trims
    // the hint when it compares.
    site.m_name = TrimWhite(fields.m_fields[0]);
    site.m_urlFormat = TrimWhite(fields.m_fields[1]);
    if (fields.m_count > 2) site.m_hint = fields.m_fields[2];
    if (fields.m_count > 3) site.m_replacement = fields.m_fields[3];
    sites.push_back(site);
  }
  return sites;
}

int CSearchSites::InitialIndex(const std::vector<SearchSite>& sites) {
  if (sites.empty()) return -1;
  for (size_t i = 0; i < sites.size(); ++i)
    if (sites[i].OwnSearch()) return static_cast<int>(i);
  return 0;
}

std::string CSearchSites::FillUrl(const std::string& urlFormat, const std::string& keyword) {
  return ReplaceEvery(urlFormat, "%s", UrlEncode(keyword));
}

CSearchSites::Request CSearchSites::Resolve(const SearchSite& site, const std::string& typed) {
  std::string keyword = TrimWhite(typed);
  // If the hint is " books " and the user types "books", the search uses the replacement keyword
  // instead.
  if (!site.m_hint.empty() && keyword == TrimWhite(site.m_hint)) keyword = site.m_replacement;
  Request request;
  // '#' is tested before '!', so a name holding both does the service search.
  if (site.OwnSearch()) {
    request.m_action = kServiceSearch;
    request.m_text = keyword;
  } else if (site.OpensUrl()) {
    request.m_action = kOpenUrl;
    request.m_text = site.m_urlFormat;
  } else {
    request.m_action = kOpenUrl;
    request.m_text = FillUrl(site.m_urlFormat, keyword);
  }
  return request;
}
