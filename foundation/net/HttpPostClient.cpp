#include "foundation/net/HttpPostClient.h"

#include "foundation/net/TcpSocket.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct ParsedUrl {
  std::string server;
  std::string object;  // path with the query, "/" at the least
  uint16_t port = 80;
  bool tls = false;
};

// The same request header block as the hand-written post.
const char* const kPostHeaders[] = {
    "Accept: */*",
    "Accept-Language: zh-cn,zh-tw;q=0.8,zh-hk;q=0.7,zh-sg;q=0.5,zh;q=0.3,zh;q=0.2",
    "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)",
    "Content-Type: application/x-www-form-urlencoded",
    "Pragma: no-cache",
    "Cache-Control: no-cache",
    "Connection: close",
    "Expect:",
};

struct CappedReply {
  std::string* text;
  size_t maxBytes;
};

// Takes what fits under the cap; a short count ends the transfer there.
size_t AppendReply(char* data, size_t size, size_t count, void* target) {
  auto* reply = static_cast<CappedReply*>(target);
  const size_t room = reply->maxBytes - std::min(reply->maxBytes, reply->text->size());
  const size_t take = std::min(room, size * count);
  reply->text->append(data, take);
  return take;
}

// An https page gets its post through libcurl's TLS, never in the clear: status line,
// headers and body come back together, as over the plain connection, with the same
// bounds: the connection and the reply each get the time-out, the reply the size cap.
int PostOverTls(const std::string& url, const std::string& body, int timeoutSeconds, size_t maxReplyBytes,
                std::string& reply) {
  CURL* easy = curl_easy_init();
  if (!easy) return 1;
  curl_slist* headers = nullptr;
  for (const char* h : kPostHeaders) headers = curl_slist_append(headers, h);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(easy, CURLOPT_HEADER, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 2L * timeoutSeconds);
  CappedReply capped{&reply, maxReplyBytes};
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendReply);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &capped);
  CURLcode rc = curl_easy_perform(easy);
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  // Nothing back (no connection, no TLS session) is a failure; a reply cut short is
  // handed on as the plain connection hands it on.
  return rc == CURLE_OK || !reply.empty() ? 0 : 1;
}

// Splits "http://host[:port]/path?query". False for another scheme or a bad port.
bool ParseUrl(const std::string& url, ParsedUrl& out) {
  size_t start;
  if (strncasecmp(url.c_str(), "http://", 7) == 0)
    start = 7;
  else if (strncasecmp(url.c_str(), "https://", 8) == 0) {
    start = 8;
    out.tls = true;
    out.port = 443;
  }
  else
    return false;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  out.object = end == std::string::npos ? "" : url.substr(end);
  if (out.object.empty() || out.object[0] != '/') out.object.insert(0, "/");
  size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  size_t colon = authority.find(':');
  out.server = authority.substr(0, colon);
  if (colon != std::string::npos) {
    char* stop = nullptr;
    long port = std::strtol(authority.c_str() + colon + 1, &stop, 10);
    if (*stop != '\0' || port <= 0 || port > 65535) return false;
    out.port = static_cast<uint16_t>(port);
  }
  return !out.server.empty();
}

// The first IPv4 address of a host name, dotted; "" when it does not resolve.
std::string ResolveFirst(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return "";
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text,
            sizeof text);
  freeaddrinfo(found);
  return text;
}

}  // namespace

int CHttpPostClient::Post(const std::string& url, const std::string& body, std::string& reply) {
  reply.clear();
  ParsedUrl parts;
  if (!ParseUrl(url, parts)) return 1;
  if (parts.tls) return PostOverTls(url, body, m_timeoutSeconds, m_maxReplyBytes, reply);
  std::string address = ResolveFirst(parts.server);
  if (address.empty()) return 1;

  CTcpSocket socket;
  if (socket.Connect(address, parts.port, m_timeoutSeconds) != 0) {
    socket.Close();
    return 1;
  }
  // The fixed header block: object, host name (no port) and the body's length.
  std::string request = "POST " + parts.object + " HTTP/1.1\r\nHost: " + parts.server +
                        "\r\nAccept: */*\r\n"
                        "Accept-Language: zh-cn,zh-tw;q=0.8,zh-hk;q=0.7,zh-sg;q=0.5,zh;q=0.3,"
                        "zh;q=0.2\r\n"
                        "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0)\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\n"
                        "Pragma: no-cache\r\nCache-Control: no-cache\r\nContent-Length: " +
                        std::to_string(static_cast<int>(body.size())) +
                        "\r\nConnection: close\r\n\r\n";
  request += body;
  request += "\r\n";
  // A send error is not reported: the reply then misses the caller's marker.
  socket.SendAll(request.data(), static_cast<int>(request.size()));
  // A server that trickles its reply, or never ends it, is cut off by the deadline and
  // the cap; what arrived until then is the reply.
  const auto deadline = m_timeoutSeconds > 0
                            ? std::chrono::steady_clock::now() + std::chrono::seconds(m_timeoutSeconds)
                            : std::chrono::steady_clock::time_point::max();
  socket.ReceiveAll(reply, deadline, m_maxReplyBytes);
  socket.Close();
  return 0;
}

std::string CHttpPostClient::FormEncode(const char* bytes, int count) {
  std::string out;
  char hex[4];
  for (int i = 0; i < count; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '&' ||
        c == '=') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}
