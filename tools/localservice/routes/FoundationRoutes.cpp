// Routes for the HTTP clients of the foundation, on every address under /foundation/.
// Sizes and pauses are query parameters so a test asks for exactly the reply it needs.
#include "platform/GbkText.h"
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <string>

namespace {

using localservice::Request;
using localservice::Response;
using localservice::SizeParam;

// A body that is not periodic at any chunk size, so a lost, doubled or reordered chunk
// shows: byte i is 'a' + (i * 31 + i / 4096) % 26.
std::string PatternBody(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 31 + i / 4096) % 26);
  return body;
}

Response TextPage(const Request&) {
  return Response::Text(
      200, "text/html",
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
      "<title>" + platform::Utf8ToGbk("测试页") + "</title></head><body>" +
          platform::Utf8ToGbk("第一章 正文") + "</body></html>");
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  t.Add("*", "*", "/foundation/text", TextPage);

  t.Add("*", "*", "/foundation/notfound", [](const Request&) {
    return Response::Text(404, "text/html",
                          "<html><body><h1>404</h1>no such page here</body></html>");
  });

  // ?to=URL redirects there; plain redirects to the text page of the same address.
  t.Add("*", "*", "/foundation/redirect", [](const Request& r) {
    std::string to = r.QueryParam("to");
    return Response::Redirect(302, to.empty() ? "/foundation/text" : to);
  });
  t.Add("*", "*", "/foundation/redirect-ftp", [](const Request& r) {
    return Response::Redirect(
        302, "ftp://" + r.address + ":" + std::to_string(r.port) + "/foundation/text");
  });
  t.Add("*", "*", "/foundation/redirect-file", [](const Request&) {
    return Response::Redirect(302, "file:///etc/hostname");
  });

  // ?size=N bytes of the pattern (25 MB by default), with Content-Length.
  t.Add("*", "*", "/foundation/large", [](const Request& r) {
    return Response::Text(200, "application/octet-stream",
                          PatternBody(SizeParam(r, "size", 25u * 1024 * 1024)));
  });

  // ?size=N bytes of the pattern, chunked in ?piece=M bytes, no Content-Length.
  t.Add("*", "*", "/foundation/chunked", [](const Request& r) {
    Response res = Response::Text(200, "text/plain", PatternBody(SizeParam(r, "size", 100000)));
    res.chunked = true;
    res.chunkSize = SizeParam(r, "piece", 4000);
    return res;
  });

  // ?size=N bytes sent ?bytes=B at a time with ?delay=MS before each piece; ?nolength=1
  // leaves Content-Length out (the body then ends with the connection).
  t.Add("*", "*", "/foundation/drip", [](const Request& r) {
    Response res = Response::Text(200, "text/plain", PatternBody(SizeParam(r, "size", 50000)));
    res.dripBytes = SizeParam(r, "bytes", 1000);
    res.dripDelayMs = static_cast<int>(SizeParam(r, "delay", 50));
    res.noContentLength = r.QueryParam("nolength") == "1";
    return res;
  });

  // Accepts and says nothing for ?ms=N (10 minutes by default); with ?after=B the head
  // and B bytes of a ?size=N body go out first. Ends early when the client goes.
  t.Add("*", "*", "/foundation/stall", [](const Request& r) {
    Response res = Response::Text(200, "text/plain", PatternBody(SizeParam(r, "size", 100000)));
    int ms = static_cast<int>(SizeParam(r, "ms", 600000));
    if (r.QueryParam("after").empty()) {
      res.stallBeforeMs = ms;
    } else {
      res.stallAfterBytes = SizeParam(r, "after", 0);
      res.stallAfterMs = ms;
    }
    return res;
  });

  // The request exactly as it arrived, head and body.
  t.Add("*", "*", "/foundation/echo", [](const Request& r) {
    return Response::Text(200, "text/plain", r.raw);
  });

  t.Add("*", "*", "/foundation/sample.zip", [](const Request&) {
    return localservice::FileResponse("127.0.0.1/foundation/sample.zip");
  });

  // "before", a NUL, filler up to 10,240 bytes, then "after": a reader of 10,240-byte
  // chunks that stops each chunk at its NUL keeps "beforeafter".
  t.Add("*", "*", "/foundation/nul", [](const Request&) {
    std::string body = "before";
    body += '\0';
    body.resize(10240, 'x');
    body += "after";
    return Response::Text(200, "text/html", body);
  });
});

}  // namespace
