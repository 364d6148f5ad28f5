#pragma once
// The two pages of the bookstore service, read from data\main.htm at each use (a changed
// template counts at the next request), and the public account. The built-in pages sit
// on the host of the setting [BOOKSTORE_URL]; the public account is [BOOKSTORE_ACCOUNT].
#include <string>

class CNetBookEndpoints {
 public:
  // [NET_BOOK_REG], or <[BOOKSTORE_URL]>/mynet/netbookreg.asp when the key is empty.
  static std::string GetServiceUrl();
  // [NET_BOOK_READ], or <[BOOKSTORE_URL]>/mynet/read.asp?id=%s when the key is empty.
  static std::string GetReadPageTemplate();
  // The read page of an article: the template with its first "%s" replaced by the id.
  static std::string GetReadPageUrl(const std::string& readId);
  static std::string GetPublicAccount();
};
