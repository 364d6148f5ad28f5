#pragma once
// HTTP GET on the caller's thread (libcurl easy interface): user agent "rozu", redirects
// followed (http and https only), proxy from the environment, no status check: an error
// page of the server is content like any other. The status of the final reply is only
// recorded, for the callers that must not take an error page for the file they asked for.
// Result codes: 0 done, 1 output file not created, 201 session, 202 URL not opened,
// 203 exception while reading a text, 204 file download stopped.
//
// "Opened" means the headers of the final reply have arrived: a refused connection, an
// unknown host or a refused redirect fail the opening. The body is handed on in fixed
// chunks (10,240 bytes; 15,360 for the stream download), and the stop flag, the NUL rule
// of GetText and the progress are applied once per chunk. A stop also ends a transfer
// that waits for its connection or for data.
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
  // Content-Length of the reply of the running transfer; 0 when there is none.
  long long GetContentLength() const;
  // HTTP status of the final reply of the last transfer (after redirects); 0 when that
  // transfer got no reply. It never changes a result code.
  int GetLastStatus() const;

  // Progress texts of DownloadToStream (GBK; every %d takes the next number, %% is '%');
  // the launcher sets its own.
  std::string m_rangeFormat;     // default "0 / %d 字节"
  std::string m_progressFormat;  // default "%d / %d 字节(%d%%)"

  std::atomic<int> m_bStop{0};
  platform::CTextControl* m_pStatusWnd = nullptr;  // GetText's byte counter, or none

  // Time-outs in milliseconds: connecting, and a read that gets no data. The stream
  // download uses its own 200,000 ms for both.
  int m_connectTimeoutMs = 60000;
  int m_receiveTimeoutMs = 60000;

 private:
  struct Impl;
  Impl* m_impl;
};
