/*
 * Binds each supported site to the settings key of its host and a fixed text behind it. FindSite
 * scans the rows in order and asks UrlHas whether host plus suffix occurs anywhere in the URL. The
 * host is read from AppSettings on every call. Site F has two rows, so either of its hosts yields
 * SiteId::F.
 */
#include "novels/sites/SiteTable.h"

#include "foundation/config/AppSettings.h"

namespace sites {
namespace {

// Row order is match order, so a URL holding the texts of two rows goes to the earlier row.
const SiteEntry kTable[] = {
    {SiteId::A, "[SITE_A]", ""},
    {SiteId::B, "[SITE_B]", ""},
    {SiteId::C, "[SITE_C]", ""},
    {SiteId::D, "[SITE_D]", "/"},
    {SiteId::E, "[SITE_E]", ""},
    {SiteId::F, "[SITE_F1]", "/"},
    {SiteId::F, "[SITE_F2]", "/"},  // site F answers on two hosts
    {SiteId::ForumA, "[FORUM_A]", "/"},
    {SiteId::ForumB, "[FORUM_B]", "/"},
    {SiteId::G, "[SITE_G]", "/files"},
    {SiteId::H, "[SITE_H]", "/"},
    {SiteId::I, "[SITE_I]", "/"},
    {SiteId::J, "[SITE_J]", "/"},
};

}  // namespace

const SiteEntry* DispatchTable(int* count) {
  // The count is taken from the array size, so a row added to kTable is counted without further
  // edits.
  if (count) *count = static_cast<int>(sizeof(kTable) / sizeof(kTable[0]));
  return kTable;
}

std::string Host(const char* settingKey) { return AppSettings::Get(settingKey); }

bool UrlHas(const std::string& url, const char* settingKey, const char* suffix) {
  std::string host = Host(settingKey);
  // Without this check an unset host with an empty suffix would match every URL, because find of
  // "" returns 0.
  if (host.empty()) return false;
  return url.find(host + suffix) != std::string::npos;
}

SiteId FindSite(const std::string& listUrl) {
  for (const SiteEntry& e : kTable) {
    if (UrlHas(listUrl, e.settingKey, e.suffix)) return e.id;
  }
  return SiteId::None;
}

bool IsForumUrl(const std::string& listUrl) {
  return UrlHas(listUrl, "[FORUM_A]", "/") || UrlHas(listUrl, "[FORUM_B]", "/");
}

const char* SiteName(SiteId id) {
  switch (id) {
    case SiteId::A: return "A";
    case SiteId::B: return "B";
    case SiteId::C: return "C";
    case SiteId::D: return "D";
    case SiteId::E: return "E";
    case SiteId::F: return "F";
    case SiteId::ForumA: return "forum A";
    case SiteId::ForumB: return "forum B";
    case SiteId::G: return "G";
    case SiteId::H: return "H";
    case SiteId::I: return "I";
    case SiteId::J: return "J";
    // None falls through to the empty name below.
    case SiteId::None: break;
  }
  return "";
}

}  // namespace sites
