#pragma once
#include <atomic>
#include <string>

class CHttpPostClient {
 public:
  virtual ~CHttpPostClient() = default;
  int Post(const std::string& url, const std::string& body, std::string& reply);
  static std::string FormEncode(const char* bytes, int count);
  int SetStop(int flag) {
    m_bStop = flag;
    return 0;
  }

  std::atomic<int> m_bStop{0};
};
