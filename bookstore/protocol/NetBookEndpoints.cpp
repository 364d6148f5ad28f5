/*
 * Builds the service's page URLs. A main-config value wins when it is non-empty; otherwise a fixed
 * path is added to the bookstore host from the app settings.
 */
#include "bookstore/protocol/NetBookEndpoints.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/MainConfig.h"

namespace {

std::string Host() {
  std::string host = AppSettings::Get("[BOOKSTORE_URL]");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

}  // namespace

std::string CNetBookEndpoints::GetServiceUrl() {
  std::string page = ReadMainConfigValue("[NET_BOOK_REG]");
  return page.empty() ? Host() + "/mynet/netbookreg.asp" : page;
}

std::string CNetBookEndpoints::GetReadPageTemplate() {
  std::string page = ReadMainConfigValue("[NET_BOOK_READ]");
  return page.empty() ? Host() + "/mynet/read.asp?id=%s" : page;
}

std::string CNetBookEndpoints::GetReadPageUrl(const std::string& readId) {
  // Filled in by hand rather than by a printf format: the template comes from a file.
  std::string url = GetReadPageTemplate();
  size_t at = url.find("%s");
  // Only the first "%s" is replaced. For example, "read.asp?id=%s" with id "42" gives
  // "read.asp?id=42", and a template without "%s" comes back unchanged.
  if (at != std::string::npos) url.replace(at, 2, readId);
  return url;
}

std::string CNetBookEndpoints::GetPublicAccount() { return AppSettings::Get("[BOOKSTORE_ACCOUNT]"); }
