#pragma once
// The shelf's search bar: the sites of [SEARCH_2_BEGIN]..[SEARCH_2_END] of data\main.htm
// (site name, URL format, hint text, replacement keyword, '*'-separated) and what a search
// with one of them opens.
#include <string>
#include <vector>

class CConfigTemplate;

struct SearchSite {
  std::string m_name;
  std::string m_urlFormat;
  std::string m_hint;
  std::string m_replacement;
  bool OwnSearch() const { return m_name.find('#') != std::string::npos; }   // the service's search
  bool OpensUrl() const { return m_name.find('!') != std::string::npos; }    // the URL itself opens
};

class CSearchSites {
 public:
  static constexpr int kMaxSites = 100;

  // Reads the list from a loaded template; lines without a URL field are left out.
  static std::vector<SearchSite> Load(CConfigTemplate& config);
  static std::vector<SearchSite> Parse(const std::vector<std::string>& lines);
  // The entry selected at first: the first whose name holds '#', else 0 (-1 when empty).
  static int InitialIndex(const std::vector<SearchSite>& sites);

  enum Action { kNone, kServiceSearch, kOpenUrl };
  struct Request {
    Action m_action = kNone;
    std::string m_text;  // the keyword for the service's search, else the URL
  };
  // The trimmed keyword (the hint text itself stands for the replacement keyword) with
  // the site: the service's search, the site's URL, or its URL format with every "%s"
  // replaced by the encoded keyword. The format is never used as a printf format: URLs
  // hold "%XX" escapes of their own.
  static Request Resolve(const SearchSite& site, const std::string& typed);
  static std::string FillUrl(const std::string& urlFormat, const std::string& keyword);
};
