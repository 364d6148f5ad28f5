#pragma once
// HTTP GET on the caller's thread (libcurl easy interface): user agent "rozu", redirects
// followed (http and https only), proxy from the environment, no status check.
// Result codes: 0 done, 1 output file not created, 201 session, 202 URL not opened,
// 203 exception while reading a text, 204 file download stopped.
#include "platform/ControlRef.h"

#include <atomic>
#include <cstdio>
#include <string>

class CHttpGetClient {
 public:
  CHttpGetClient();
  virtual ~CHttpGetClient();
  CHttpGetClient(const CHttpGetClient&) = delete;
  CHttpGetClient& operator=(const CHttpGetClient&) = delete;

  int GetText(const std::string& url, std::string& out);
  int DownloadToFile(const std::string& url, const std::string& path);
  int DownloadToStream(const std::string& url, FILE* stream, platform::CTextControl* text,
                       platform::CProgressControl* progress);
  int SetStop(int flag) {
    m_bStop = flag;
    return 0;
  }
  int CloseHandles();
  long long GetContentLength() const;

  // Progress texts of DownloadToStream; the launcher sets its own.
  std::string m_rangeFormat;     // default "0 / %d 字节"
  std::string m_progressFormat;  // default "%d / %d 字节(%d%%)"

  std::atomic<int> m_bStop{0};
  platform::CTextControl* m_pStatusWnd = nullptr;  // GetText's byte counter, or none

 private:
  struct Impl;
  Impl* m_impl;
};
