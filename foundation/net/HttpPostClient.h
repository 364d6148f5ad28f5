#pragma once
// A form POST written by hand over a plain TCP connection: a fixed header block, the
// body and a closing CR LF; the reply is every byte the server sends until it closes the
// connection (status line, headers and body; at most m_maxReplyBytes, within the
// deadline), not parsed. An https URL is posted through libcurl's TLS with the same header
// block and bounds (never in the clear on port 80).
#include <atomic>
#include <cstddef>
#include <string>

class CHttpPostClient {
 public:
  virtual ~CHttpPostClient() = default;
  // 0 when the request went out and the reply was read; 1 when the host does not
  // resolve or the connection fails (the reply is then empty).
  int Post(const std::string& url, const std::string& body, std::string& reply);
  static std::string FormEncode(const char* bytes, int count);
  // Not polled by the post: it tells the owner afterwards whether a stop was asked.
  int SetStop(int flag) {
    m_bStop = flag;
    return 0;
  }

  std::atomic<int> m_bStop{0};
  // Send and receive time-out of the connection: how long a silent server can hold the
  // post (and its worker, which a stop cannot free). It is also the deadline of the whole
  // reply, counted from the sending of the request.
  int m_timeoutSeconds = 30;
  // The most bytes of a reply that are read; the rest is not waited for. The replies of the
  // bookstore and the reading share are a few lines.
  size_t m_maxReplyBytes = 4u * 1024 * 1024;
};
