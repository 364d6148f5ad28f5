// The service's pages that the main program's browser shows, on 127.0.0.1: the two
// novel lists of the main page, the default page, the search page, the suggestion page,
// and the set-up replies of the sibling tools. The pages are GBK fixtures under
// 127.0.0.1/, where {PORT} stands for the request's port; a command link that the program
// lets through lands on /cmd/, so a test can see in the request log that a command went to
// the server.
//
//   GET /main/tj.asp, /main/new.asp          recommended novels, latest updates
//   GET /gezi/main.asp                       the default page
//   GET /so/so.asp?k=KEY                     search page; {KEY} of the template becomes the
//                                            keyword (GBK, markup escaped)
//   GET /club/addjy.asp                      suggestion page
//   GET /setup/<id>/getinfo_<id>.asp?...     setup/replies/<id>.txt, {BASE} = http://ADDR:PORT
//   GET /setup/files/NAME                    a file a set-up reply names
//   GET /setup/zip/NAME                      setup/files/NAME as the one entry of a zip
//   GET /cmd/...                             "command reached the server"
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

using localservice::Request;
using localservice::Response;

// A fixture of the web service's folder; a name holding ".." is refused.
bool ReadFixture(const std::string& relative, std::string& bytes) {
  return localservice::ReadWwwFile("127.0.0.1/" + relative, bytes);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

std::string EscapeMarkup(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A page fixture; {PORT} becomes the port the request came in on, so the novels its links
// name are on the same service (a test's own, or the demo's on 8400).
Response Html(const std::string& relative, const Request& r) {
  std::string page;
  if (!ReadFixture(relative, page)) return Response::NotFound();
  ReplaceAll(page, "{PORT}", std::to_string(r.port));
  return Response::Text(200, "text/html", page);
}

// The id of "/setup/<id>/getinfo_<id>.asp", "" for any other path.
std::string SetupToolId(const std::string& path) {
  const std::string prefix = "/setup/";
  const size_t slash = path.find('/', prefix.size());
  if (slash == std::string::npos || path.compare(slash, 9, "/getinfo_") != 0) return "";
  return path.substr(prefix.size(), slash - prefix.size());
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  const std::pair<const char*, const char*> pages[] = {
      {"/main/tj.asp", "main/tj.htm"},
      {"/main/new.asp", "main/new.htm"},
      {"/gezi/main.asp", "gezi/main.htm"},
      {"/club/addjy.asp", "club/addjy.htm"},
  };
  for (const auto& [path, file] : pages) {
    const std::string fixture = file;
    t.Add("127.0.0.1", "GET", path, [fixture](const Request& r) { return Html(fixture, r); });
  }

  t.Add("127.0.0.1", "GET", "/so/so.asp", [](const Request& r) {
    Response res = Html("so/so.htm", r);
    ReplaceAll(res.body, "{KEY}", EscapeMarkup(r.QueryParam("k")));
    return res;
  });

  t.Add("127.0.0.1", "GET", "/cmd/", [](const Request&) {
    return Response::Text(200, "text/html", "<html><body>command reached the server</body></html>");
  });

  t.Add("127.0.0.1", "GET", "/setup/zip/", [](const Request& r) {
    const std::string name = r.path.substr(std::string("/setup/zip/").size());
    std::string bytes;
    if (name.empty() || name.find('/') != std::string::npos || !ReadFixture("setup/files/" + name, bytes))
      return Response::NotFound();
    return Response::Text(200, "application/zip", localservice::OneEntryZip(name, bytes));
  });

  t.Add("127.0.0.1", "GET", "/setup/", [](const Request& r) {
    const std::string id = SetupToolId(r.path);
    if (id.empty()) {
      std::string bytes;
      if (!ReadFixture(r.path.substr(1), bytes))
        return Response::NotFound();
      return Response::Text(200, localservice::ContentTypeFor(r.path), bytes);
    }
    std::string reply;
    if (id.find("..") != std::string::npos || !ReadFixture("setup/replies/" + id + ".txt", reply))
      return Response::Text(200, "text/plain", "no such tool");
    ReplaceAll(reply, "{BASE}", "http://" + r.address + ":" + std::to_string(r.port));
    return Response::Text(200, "text/plain", reply);
  });
});

}  // namespace
