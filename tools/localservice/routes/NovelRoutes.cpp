// Routes of the novel sites (127.0.0.11 .. 127.0.0.21). Most pages are static fixtures
// written by novelsrc/make_fixtures.py in each site's charset; the routes here add what a
// static file cannot do: absolute links that carry the service's port, a chapter that
// arrives slowly, a book page that never answers, and a long novel made in memory for
// the benchmark.
#include "platform/GbkText.h"
#include "tools/localservice/RouteTable.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace {

using localservice::Request;
using localservice::Response;

// A fixture below www/<address>/ with "@PORT@" replaced by the port the request came in on.
Response FixtureWithPort(const Request& r) {
  std::string path = r.path;
  if (path.find("..") != std::string::npos) return Response::NotFound();
  if (!path.empty() && path.back() == '/') path += "index.html";
  Response res = localservice::FileResponse(r.address + path);
  const std::string port = std::to_string(r.port);
  for (size_t p = 0; (p = res.body.find("@PORT@", p)) != std::string::npos; p += port.size())
    res.body.replace(p, 6, port);
  return res;
}

// One chapter of about 10 KB in the markup of site A (GBK), the same text for every
// chapter of the benchmark novel.
const std::string& BenchChapter() {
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

// /bench/<n>/ is a list of n chapters, /bench/<n>/<i>.html a chapter.
Response BenchPage(const Request& r) {
  const std::string rest = r.path.substr(7);  // after "/bench/"
  size_t slash = rest.find('/');
  if (slash == std::string::npos) return Response::NotFound();
  int n = std::atoi(rest.c_str());
  std::string tail = rest.substr(slash + 1);
  if (tail.empty() || tail == "index.html") {
    std::string list = "<html><head><title>bench</title></head><body><ul>\r\n";
    for (int i = 1; i <= n; ++i)
      list += "<li><a href=\"" + std::to_string(i) + ".html\">" + platform::Utf8ToGbk("第") +
              std::to_string(i) + platform::Utf8ToGbk("章 雨夜") + "</a></li>\r\n";
    list += "</ul></body></html>";
    return Response::Text(200, "text/html", list);
  }
  return Response::Text(200, "text/html", BenchChapter());
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  t.Add("127.0.0.17", "GET", "/book/", FixtureWithPort);
  t.Add("127.0.0.20", "GET", "/", FixtureWithPort);

  // Site F2's book page that never answers: the panel must give up on its own.
  t.Add("127.0.0.17", "GET", "/book/stall.html", [](const Request&) {
    Response res = Response::Text(200, "text/html", "<html></html>");
    res.stallBeforeMs = 60000;
    return res;
  });

  // A chapter of book 2 of site A that trickles in over about two seconds.
  t.Add("127.0.0.11", "GET", "/book/2/slow.html", [](const Request& r) {
    Request chapter = r;
    chapter.path = "/book/1/4.html";
    Response res = FixtureWithPort(chapter);
    res.dripBytes = 64;
    res.dripDelayMs = 100;
    return res;
  });

  // Book 3 of site A: the list of book 1, trickling in over about two seconds.
  t.Add("127.0.0.11", "GET", "/book/3/", [](const Request& r) {
    Request list = r;
    list.path = "/book/1/index.html";
    Response res = FixtureWithPort(list);
    res.dripBytes = 64;
    res.dripDelayMs = 100;
    return res;
  });

  t.Add("127.0.0.11", "GET", "/bench/", BenchPage);
});

}  // namespace
