#pragma once
// The dynamic routes of the local service. Each area has one file
// tools/localservice/routes/<Area>Routes.cpp that registers its handlers at start-up:
//
//   #include "tools/localservice/RouteTable.h"
//   namespace {
//   localservice::RouteRegistrar reg([](localservice::RouteTable& t) {
//     t.Add("127.0.0.11", "GET", "/book/", [](const localservice::Request& r) {
//       localservice::Response res;
//       res.SetHeader("Content-Type", "text/html");
//       res.body = "<html>...</html>";
//       return res;
//     });
//   });
//   }  // namespace
//
// A request is matched against the routes first (the longest path prefix, then an exact
// address before "*", then an exact method before "*"; so a site's catch-all "/" leaves
// the shared "/foundation/..." routes alone); when no route matches, the static file
// DIR/<address>/<path> of --www is served, else 404.
//
// Handlers run on the connection's own thread, several at a time: a handler that keeps
// state between requests guards it with its own mutex.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace localservice {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string address;  // the local address the request came in on, "127.0.0.11"
  int port = 0;         // the service's port
  std::string method;   // "GET", "POST", ...
  std::string target;   // as sent on the request line: path with the query
  std::string path;     // the target up to '?', not decoded
  std::string query;    // after '?', not decoded ("" when none)
  std::string version;  // "HTTP/1.1"
  HeaderList headers;   // in the order sent
  std::string body;     // Content-Length bytes or the de-chunked body
  std::string raw;      // every byte of the request as received (head and body)

  // First header of that name (ASCII case ignored), "" when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  // A value of the query, or of a form-encoded body, percent- and '+'-decoded;
  // "" when absent.
  std::string QueryParam(const std::string& name) const;
  std::string FormParam(const std::string& name) const;
};

struct Response {
  int status = 200;
  std::string reason;  // "" = the usual phrase of the status
  HeaderList headers;  // sent in this order; Content-Length and Connection are added
  std::string body;

  // How the reply goes out. Every reply ends the connection ("Connection: close").
  bool chunked = false;        // Transfer-Encoding: chunked, no Content-Length
  size_t chunkSize = 8192;     // bytes per chunk when chunked
  bool noContentLength = false;  // body ends when the connection closes
  bool raw = false;            // send body exactly as it is: no status line, no headers
  size_t dripBytes = 0;        // > 0: body sent in pieces of this many bytes ...
  int dripDelayMs = 0;         // ... with this pause before each piece
  int stallBeforeMs = 0;       // accept, then send nothing for this long before replying
  size_t stallAfterBytes = 0;  // with stallAfterMs: the head and the first N bytes of the
  int stallAfterMs = 0;        //   body (of the whole reply when raw) go out, then a stall
  bool closeAfterStall = false;  // after a stall: close without sending the rest
  // Every stall and drip pause ends early when the client closes its end or the service
  // stops; the reply is then abandoned.

  Response& SetHeader(const std::string& name, const std::string& value);
  static Response Text(int status, const std::string& contentType, std::string body);
  static Response Redirect(int status, const std::string& location);
  // The service's 404 page, in Chinese like every page a user of the demo sees.
  static Response NotFound();
};

using Handler = std::function<Response(const Request&)>;

struct Route {
  std::string address;  // "127.0.0.11" or "*"
  std::string method;   // "GET", "POST" or "*"
  std::string prefix;   // path prefix, "/" for all
  Handler handler;
};

class RouteTable {
 public:
  static RouteTable& Instance();

  void Add(std::string address, std::string method, std::string pathPrefix, Handler handler);
  // The best route for a request, or null.
  const Route* Find(const std::string& address, const std::string& method,
                    const std::string& path) const;

  // The --www folder (POSIX path, no trailing '/'), for handlers that read fixtures.
  const std::string& WwwRoot() const { return m_wwwRoot; }
  void SetWwwRoot(std::string root) { m_wwwRoot = std::move(root); }

  // The --state folder (POSIX path, no trailing '/'), where handlers that play a service
  // with accounts keep their state between runs; "" = in memory only.
  const std::string& StateDir() const { return m_stateDir; }
  void SetStateDir(std::string dir) { m_stateDir = std::move(dir); }

 private:
  std::vector<std::unique_ptr<Route>> m_routes;
  std::string m_wwwRoot;
  std::string m_stateDir;
};

// A static object of a routes file: runs its function on the table before the service
// starts listening.
struct RouteRegistrar {
  explicit RouteRegistrar(const std::function<void(RouteTable&)>& registerRoutes);
};

// The content type of a file name by its extension ("text/html", "application/zip", ...;
// no charset: the pages declare their own).
std::string ContentTypeFor(const std::string& fileName);
// A fixture file as a 200 reply with its content type, or 404 when it cannot be read.
// `relative` is below the --www folder, e.g. "127.0.0.1/update/list.txt".
Response FileResponse(const std::string& relative);

}  // namespace localservice
