// Routes for the data-transfer dialog, on every address under /transfer/: a text page, a
// slow text that a stop can interrupt, a form POST echo, a file of a given size and zip
// archives built on request with the entry name and content the test asks for.
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <string>

namespace {

using localservice::Request;
using localservice::Response;
using localservice::SizeParam;

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  // ?t=TEXT comes back after "TEXT:" (a GBK text is sent percent-encoded).
  t.Add("*", "GET", "/transfer/text", [](const Request& r) {
    return Response::Text(200, "text/plain", "TEXT:" + r.QueryParam("t"));
  });

  // One byte every ?delay=MS (100) of ?size=N bytes (600): a minute of text unless the
  // client stops reading.
  t.Add("*", "GET", "/transfer/slow", [](const Request& r) {
    Response res = Response::Text(200, "text/plain", std::string(SizeParam(r, "size", 600), 's'));
    res.dripBytes = 1;
    res.dripDelayMs = static_cast<int>(SizeParam(r, "delay", 100));
    return res;
  });

  // The form body as sent, after "POSTED:".
  t.Add("*", "POST", "/transfer/echo", [](const Request& r) {
    return Response::Text(200, "text/plain", "POSTED:" + r.body);
  });

  // ?size=N bytes of a pattern.
  t.Add("*", "GET", "/transfer/file", [](const Request& r) {
    std::string body(SizeParam(r, "size", 40000), '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7) % 26);
    return Response::Text(200, "application/octet-stream", body);
  });

  // An archive whose first entry is ?name= (entry.txt) holding ?text=; ?cut=N sends only
  // the first N bytes of it (a damaged archive).
  t.Add("*", "GET", "/transfer/zip", [](const Request& r) {
    std::string name = r.QueryParam("name");
    std::string zip =
        localservice::OneEntryZip(name.empty() ? "entry.txt" : name, r.QueryParam("text"));
    size_t cut = SizeParam(r, "cut", 0);
    if (cut > 0 && cut < zip.size()) zip.resize(cut);
    return Response::Text(200, "application/zip", zip);
  });
});

}  // namespace
