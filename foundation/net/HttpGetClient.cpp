#include "foundation/net/HttpGetClient.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <new>

namespace {

constexpr size_t kTextChunk = 10240;
constexpr size_t kStreamChunk = 15360;
constexpr int kStreamTimeoutMs = 200000;

// The progress formats come from callers (the launcher sets its own), so they are not
// handed to printf: every %d takes the next number, printed in 64 bits, and %% is '%'.
std::string FormatCounts(const std::string& format, std::initializer_list<long long> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 'd') {
        if (next != values.end()) out += std::to_string(*next++);
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

// libcurl refuses blanks and wants no raw bytes above 0x7F in a URL; page links may have
// both (GBK names), so they go out percent-encoded.
std::string EscapeUnsafeUrlBytes(const std::string& url) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Every transfer lets go of its handle and buffer however it ends.
struct HandleCloser {
  CHttpGetClient* client;
  ~HandleCloser() { client->CloseHandles(); }
};

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One transfer: libcurl's data is buffered and handed to the per-chunk logic of the
// caller in chunks of a fixed size, so the stop flag, the NUL rule and the progress apply
// per chunk whatever sizes the network delivers.
struct CHttpGetClient::Impl {
  using Clock = std::chrono::steady_clock;

  CHttpGetClient* owner = nullptr;
  CURL* easy = nullptr;

  // Set per transfer.
  size_t chunkSize = kTextChunk;
  std::function<void(const char*, size_t)> onChunk;
  std::function<bool()> onOpened;  // false ends the transfer (file not created)
  int receiveTimeoutMs = 0;

  // State of the transfer.
  std::string pending;
  bool opened = false;
  bool openFailed = false;
  bool stopped = false;
  bool exception = false;
  bool timedOut = false;
  bool inRedirect = false;
  long long contentLength = 0;
  int lastStatus = 0;  // kept after Close: callers read it once the transfer is over
  curl_off_t lastReceived = -1;
  Clock::time_point lastData;

  void Reset() {
    pending.clear();
    opened = openFailed = stopped = exception = timedOut = inRedirect = false;
    contentLength = 0;
    lastStatus = 0;
    lastReceived = -1;
    lastData = Clock::now();
  }

  bool StopAsked() const { return owner->m_bStop.load() == 1; }

  bool Deliver(const char* p, size_t n) {
    if (StopAsked()) {
      stopped = true;
      return false;
    }
    try {
      onChunk(p, n);
    } catch (...) {
      exception = true;
      return false;
    }
    return true;
  }

  bool Open() {
    if (opened) return true;
    opened = true;
    long code = 0;
    if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
      lastStatus = static_cast<int>(code);
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
        length > 0)
      contentLength = length;
    if (!onOpened) return true;
    try {
      if (onOpened()) return true;
      openFailed = true;
    } catch (...) {  // nothing may unwind through libcurl
      exception = true;
    }
    return false;
  }

  size_t OnData(const char* p, size_t n) {
    if (!opened && !Open()) return 0;
    size_t total = n;
    while (n > 0) {
      if (pending.empty() && n >= chunkSize) {
        if (!Deliver(p, chunkSize)) return 0;
        p += chunkSize;
        n -= chunkSize;
        continue;
      }
      size_t take = std::min(n, chunkSize - pending.size());
      try {
        pending.append(p, take);
      } catch (...) {
        exception = true;
        return 0;
      }
      p += take;
      n -= take;
      if (pending.size() == chunkSize) {
        if (!Deliver(pending.data(), pending.size())) return 0;
        pending.clear();
      }
    }
    return total;
  }

  // Called for every header line of every reply, redirects included. The headers of the
  // final reply having arrived is what opening the URL means.
  size_t OnHeader(const char* p, size_t n) {
    std::string line(p, n);
    if (line.compare(0, 5, "HTTP/") == 0) {
      inRedirect = false;
    } else if (line.size() > 9 && strncasecmp(line.c_str(), "Location:", 9) == 0) {
      inRedirect = true;
    } else if (line == "\r\n" || line == "\n") {
      long code = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      bool followed = code >= 300 && code < 400 && inRedirect;
      if (code >= 200 && !followed && !Open()) return 0;
    }
    return n;
  }

  int OnProgress(curl_off_t received) {
    if (StopAsked()) {
      stopped = true;
      return 1;
    }
    auto now = Clock::now();
    if (received != lastReceived) {
      lastReceived = received;
      lastData = now;
    } else if (opened && receiveTimeoutMs > 0 &&
               now - lastData > std::chrono::milliseconds(receiveTimeoutMs)) {
      timedOut = true;
      return 1;
    }
    return 0;
  }

  static size_t WriteCb(char* p, size_t size, size_t n, void* self) {
    return static_cast<Impl*>(self)->OnData(p, size * n);
  }
  static size_t HeaderCb(char* p, size_t size, size_t n, void* self) {
    return static_cast<Impl*>(self)->OnHeader(p, size * n);
  }
  static int ProgressCb(void* self, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
    return static_cast<Impl*>(self)->OnProgress(now);
  }

  enum class Outcome { Done, NotOpened, OpenFailed, Stopped, Exception };

  // Runs one transfer to its end. NotOpened when no session could be made either:
  // `sessionFailed` tells the two apart.
  Outcome Run(const std::string& url, int connectTimeoutMs, bool& sessionFailed) {
    Reset();
    sessionFailed = false;
    easy = curl_easy_init();
    if (!easy) {
      sessionFailed = true;
      return Outcome::NotOpened;
    }
    std::string target = EscapeUnsafeUrlBytes(url);
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "rozu");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::WriteCb);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::HeaderCb);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::ProgressCb);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    CURLcode rc = curl_easy_perform(easy);
    // A reply that ended whole has opened, whatever its header lines looked like.
    if (rc == CURLE_OK && !opened && !stopped) Open();
    if (exception) return Outcome::Exception;
    if (openFailed) return Outcome::OpenFailed;
    if (stopped) return Outcome::Stopped;
    if (!opened) return Outcome::NotOpened;
    // The end of the reply, or a failed read after it opened: what arrived is handed on.
    if (!pending.empty()) {
      bool delivered = Deliver(pending.data(), pending.size());
      pending.clear();
      if (!delivered) return stopped ? Outcome::Stopped : Outcome::Exception;
    }
    return Outcome::Done;
  }

  void Close() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    opened = false;
    contentLength = 0;
    pending.clear();
    pending.shrink_to_fit();
    onChunk = nullptr;
    onOpened = nullptr;
  }
};

CHttpGetClient::CHttpGetClient() : m_impl(new Impl) {
  InitCurlOnce();
  m_impl->owner = this;
  m_rangeFormat = GBK("0 / %d 字节");
  m_progressFormat = GBK("%d / %d 字节(%d%%)");
}

CHttpGetClient::~CHttpGetClient() {
  CloseHandles();
  delete m_impl;
}

int CHttpGetClient::CloseHandles() {
  m_impl->Close();
  return 0;
}

long long CHttpGetClient::GetContentLength() const {
  return m_impl->opened ? m_impl->contentLength : 0;
}

int CHttpGetClient::GetLastStatus() const { return m_impl->lastStatus; }

int CHttpGetClient::GetText(const std::string& url, std::string& out) {
  m_bStop = 0;
  out.clear();
  CloseHandles();
  HandleCloser closer{this};

  Impl& t = *m_impl;
  t.chunkSize = kTextChunk;
  t.receiveTimeoutMs = m_receiveTimeoutMs;
  t.onChunk = [&](const char* p, size_t n) {
    // Text pages only: a NUL ends the chunk's text.
    out.append(p, strnlen(p, n));
    if (m_pStatusWnd && m_pStatusWnd->IsWindow())
      m_pStatusWnd->SetWindowText(
          FormatCounts(GBK("下载数据 %d 字节..."), {static_cast<long long>(out.size())}));
  };
  bool sessionFailed = false;
  switch (t.Run(url, m_connectTimeoutMs, sessionFailed)) {
    case Impl::Outcome::NotOpened:
    case Impl::Outcome::OpenFailed:
      return sessionFailed ? 201 : 202;
    case Impl::Outcome::Exception:
      return 203;
    case Impl::Outcome::Done:
    case Impl::Outcome::Stopped:
      break;
  }
  return 0;
}

int CHttpGetClient::DownloadToFile(const std::string& url, const std::string& path) {
  m_bStop = 0;
  CloseHandles();
  platform::fs::File file;
  HandleCloser closer{this};

  Impl& t = *m_impl;
  t.chunkSize = kTextChunk;
  t.receiveTimeoutMs = m_receiveTimeoutMs;
  // The file is made once the URL has opened, so a URL that fails leaves no file behind.
  t.onOpened = [&] {
    file = platform::fs::Open(path, "wb");
    return file != nullptr;
  };
  t.onChunk = [&](const char* p, size_t n) { std::fwrite(p, 1, n, file.get()); };
  bool sessionFailed = false;
  switch (t.Run(url, m_connectTimeoutMs, sessionFailed)) {
    case Impl::Outcome::NotOpened:
      return sessionFailed ? 201 : 202;
    case Impl::Outcome::OpenFailed:
      return 1;
    case Impl::Outcome::Stopped:
      return 204;
    case Impl::Outcome::Exception:
    case Impl::Outcome::Done:
      break;
  }
  return 0;
}

int CHttpGetClient::DownloadToStream(const std::string& url, FILE* stream,
                                     platform::CTextControl* text,
                                     platform::CProgressControl* progress) {
  // The stop flag is not reset: a stop asked before the call ends it before any read.
  CloseHandles();
  HandleCloser closer{this};

  Impl& t = *m_impl;
  t.chunkSize = kStreamChunk;
  t.receiveTimeoutMs = kStreamTimeoutMs;
  long long total = 1;
  long long received = 0;
  t.onOpened = [&] {
    if (m_bStop == 0 && progress && progress->IsWindow()) {
      total = GetContentLength();
      if (total <= 0) total = 1;
      progress->SetRange32(0, static_cast<int>(total));
      if (text && text->IsWindow()) text->SetWindowText(FormatCounts(m_rangeFormat, {total}));
    }
    return true;
  };
  t.onChunk = [&](const char* p, size_t n) {
    std::fwrite(p, 1, n, stream);
    received += static_cast<long long>(n);
    if (m_bStop == 0 && progress && progress->IsWindow()) {
      progress->SetPos(static_cast<int>(received));
      if (text && text->IsWindow())
        text->SetWindowText(FormatCounts(m_progressFormat, {received, total, received * 100 / total}));
    }
  };
  bool sessionFailed = false;
  switch (t.Run(url, kStreamTimeoutMs, sessionFailed)) {
    case Impl::Outcome::NotOpened:
    case Impl::Outcome::OpenFailed:
    case Impl::Outcome::Exception:
      return 201;
    case Impl::Outcome::Done:
    case Impl::Outcome::Stopped:
      break;
  }
  return 0;
}
