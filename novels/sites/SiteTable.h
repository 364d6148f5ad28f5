#pragma once
// Which adapter serves a novel: each supported site is bound to a host-match text (the
// host name from the settings [SITE_A] .. [SITE_J], some with a fixed path part behind
// it), searched as plain text in the list URL, first match in table order.
#include <string>

enum class SiteId { None, A, B, C, D, E, F, ForumA, ForumB, G, H, I, J };

struct SiteEntry {
  SiteId id;
  const char* settingKey;  // "[SITE_A]"
  const char* suffix;      // fixed text behind the host, "" for none
};

namespace sites {

// The dispatch table in match order: A, B, C, D, E, F1, F2, forum A, forum B, G, H, I, J.
const SiteEntry* DispatchTable(int* count);

// The host of a site setting, "" when unset.
std::string Host(const char* settingKey);
// url holds the host of the setting followed by suffix (an empty host matches nothing).
bool UrlHas(const std::string& url, const char* settingKey, const char* suffix = "");

// The adapter for a list URL, SiteId::None when no site matches.
SiteId FindSite(const std::string& listUrl);
// A thread of one of the two forums.
bool IsForumUrl(const std::string& listUrl);
// Letter of the site for texts and tests ("A".."J", "forum A", "" for none).
const char* SiteName(SiteId id);

}  // namespace sites
