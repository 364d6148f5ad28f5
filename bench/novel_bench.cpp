// Novel download: a fixture novel of 2,000 chapters of about 10 KB each, served from memory
// (site A's markup, GBK), downloaded by the panel with the pause set
// to 0: fetch from loopback, extraction, list marks and status texts sent to the UI
// thread, and the single file written at the end. Also the loop without widgets, and the
// extraction alone.
//
// Goals: under 2 ms per chapter; extraction at 100 MB/s or more.
#include "foundation/config/AppSettings.h"
#include "foundation/net/HttpGetClient.h"
#include "novels/download/ChapterDownloader.h"
#include "novels/download/ChapterExtractor.h"
#include "novels/download/NovelTexts.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "novels/sites/ChapterListParser.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The list page has exactly this many links, and the panel benchmark checks the loaded count
// against it.
constexpr int kChapters = 2000;

// A small HTTP server of the benchmark's own on 127.0.0.11 that answers from memory:
// /bench/ is the list of kChapters chapters, anything else one chapter of about 10 KB
// in site A's markup (GBK). The local service would add its own per-request cost.
class MemoryServer {
 public:
  // sin_port stays zero from the value-initialisation, so bind takes a free port chosen by the
  // kernel, and getsockname reads that port back. Both replies are built before the thread starts,
  // so Serve only reads them.
  MemoryServer() {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.11", &addr.sin_addr);
    bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(m_listen, 64);
    socklen_t len = sizeof addr;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_list = Reply(ListPage());
    m_chapter = Reply(ChapterPage());
    m_thread = std::thread([this] { Serve(); });
  }
  // m_stop must be set before the socket is shut down. Shutting it down makes the blocking accept
  // fail, and only then does Serve's loop see the flag and exit; without the flag it would keep
  // retrying accept on a closed socket.
  ~MemoryServer() {
    m_stop = true;
    shutdown(m_listen, SHUT_RDWR);
    close(m_listen);
    m_thread.join();
  }
  int Port() const { return m_port; }
  static const std::string& ChapterPage() {
    // Built once and shared; the GBK paragraph repeats until the body reaches at least 10 KB.
    static const std::string page = [] {
      const std::string para = platform::Utf8ToGbk(
          "&nbsp;&nbsp;&nbsp;&nbsp;林远坐在货箱上数雨滴，数到第三百下的时候，他听见远处传来一阵低沉的鸣响，"
          "&ldquo;那是灯塔。&rdquo;老周说&hellip;&hellip;<br />\r\n<br />\r\n");
      std::string body;
      while (body.size() < 10 * 1024) body += para;
      return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />"
             "<title>bench</title><script>var x = 1;</script></head><body>"
             "<div id=\"htmlContent\" class=\"contentbox\">" +
             body + "<div class=\"footer\"></div></body></html>";
    }();
    return page;
  }

 private:
  // The links are relative ("1.html" to "2000.html"), so they resolve under the list's /bench/
  // folder.
  static std::string ListPage() {
    std::string list = "<html><head><title>bench</title></head><body><ul>\r\n";
    for (int i = 1; i <= kChapters; ++i)
      list += "<li><a href=\"" + std::to_string(i) + ".html\">" + platform::Utf8ToGbk("第") + std::to_string(i) +
              platform::Utf8ToGbk("章 雨夜") + "</a></li>\r\n";
    return list + "</ul></body></html>";
  }
  static std::string Reply(const std::string& body) {
    // Content-Length comes from the body's byte count, and "Connection: close" means the server
    // ends every exchange by closing the socket.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }
  // Connections are served one at a time. The request is read only until the blank line that ends
  // its headers, or until the peer stops sending.
  void Serve() {
    while (!m_stop) {
      int c = accept(m_listen, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      // Only a request line that starts exactly with "GET /bench/ " gets the list. "GET
      // /bench/1.html" has '1' where the space would be, so it gets the chapter, as does any other
      // path.
      const std::string& reply = request.find("GET /bench/ ") == 0 ? m_list : m_chapter;
      for (size_t sent = 0; sent < reply.size();) {
        // The loop handles partial sends. MSG_NOSIGNAL keeps a client that closed early from
        // raising SIGPIPE in the benchmark process.
        ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(c);
    }
  }

  int m_listen = -1;
  int m_port = 0;
  std::string m_list, m_chapter;
  // Atomic because the destructor's thread writes the flag while the server thread reads it.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

struct Service {
  // Members are built in declaration order, so the server is already listening when the
  // constructor body reads its port to point site A's setting at it.
  TestEnv env;
  MemoryServer server;
  Service() { AppSettings::SetOverride("[SITE_A]", "127.0.0.11:" + std::to_string(server.Port())); }
  std::string ListUrl() const { return "http://127.0.0.11:" + std::to_string(server.Port()) + "/bench/"; }
};

Service& TheService() {
  // Started by the first benchmark that needs it and kept until exit, so all three benchmarks
  // share one server.
  static Service service;
  return service;
}

// Runs the application's event loop until the panel's worker has ended, as the program's
// UI thread does while a download runs.
void RunUntilWorkerEnds(CNovelDownloadDlg& panel) {
  // A nested event loop delivers the worker's queued updates to the panel. The 5 ms poll ends it
  // once the worker stops, which adds at most about 5 ms per call.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!panel.IsWorkerRunning()) loop.quit();
  });
  poll.start(5);
  loop.exec();
}

// Discards every mark and status, so the loop benchmark times the download without any UI work.
class NullView : public IDownloadView {
 public:
  void SetMark(int, const std::string&) override {}
  void SetStatus(const std::string&) override {}
};

std::vector<ChapterRow> ListRows(const std::string& url) {
  CHttpGetClient client;
  std::string page;
  client.GetText(url, page);
  CChapterListParser parser(url, "bench");
  // The page is converted before parsing, as the site A rules expect, and the result is taken from
  // the parser's list.
  parser.m_strPage = CChapterListParser::ConvertPage(page);
  parser.Run(SiteId::A);
  return parser.m_list.Rows();
}

void BM_PanelDownload2000Chapters(benchmark::State& state) {
  Service& s = TheService();
  CNovelDownloadDlg panel;
  // A pause of 0 removes the wait between chapters, so the timing covers only the work itself.
  panel.m_pauseMs = 0;
  panel.LoadChapterList(platform::Utf8ToGbk("基准") + "\t" + s.ListUrl(), "D:\\bench\\");
  RunUntilWorkerEnds(panel);
  // The list is loaded by the panel's worker once, before timing. Each iteration then downloads
  // all 2,000 chapters again.
  if (panel.GetChapterCount() != kChapters) state.SkipWithError("list not loaded");
  for (auto _ : state) {
    panel.StartDownload("down_all");
    RunUntilWorkerEnds(panel);
  }
  state.counters["chapters_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kChapters,
                                                        benchmark::Counter::kIsRate);
}
// Real time is used because the work runs on the worker thread and over the socket, which the main
// thread's processor time would miss.
BENCHMARK(BM_PanelDownload2000Chapters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LoopDownload2000Chapters(benchmark::State& state) {
  Service& s = TheService();
  const std::vector<ChapterRow> rows = ListRows(s.ListUrl());
  CHttpGetClient client;
  std::atomic<int> stop{0};
  NullView view;
  for (auto _ : state) {
    // A new job and downloader each iteration, because the job is moved into the downloader.
    DownloadJob job{rows, s.ListUrl(), "D:\\bench\\", "loop", "down_all", true};
    CChapterDownloader downloader(std::move(job), client, stop, view);
    downloader.m_pauseMs = 0;
    benchmark::DoNotOptimize(downloader.DownloadChapters());
  }
  state.counters["chapters_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kChapters,
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopDownload2000Chapters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ExtractChapter(benchmark::State& state) {
  Service& s = TheService();
  CHttpGetClient client;
  const std::string url = s.ListUrl() + "1.html";
  std::string page;
  client.GetText(url, page);
  CChapterExtractor extractor(s.ListUrl());
  const std::string heading = noveltexts::Heading("t", 0);
  for (auto _ : state) {
    // Each run works on a fresh copy, so whatever the call does to its reference argument cannot
    // carry into the next run. The copy's cost is included in the timing.
    std::string copy = page;
    benchmark::DoNotOptimize(extractor.ExtractChapterContent(heading, url, copy));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ExtractChapter);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is created, so the panel's widgets need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
