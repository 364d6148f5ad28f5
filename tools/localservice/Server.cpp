/*
 * Runs the local HTTP service, with one listening socket per loopback address in ServiceAddresses,
 * all on one port. Run is the accept loop and starts one Serve thread per connection. Each thread
 * reads a single request, logs it with its passwords masked, and answers it from the best route or
 * else from a static file. It then sends the reply with the drips and stalls the Response asks
 * for, and closes. Stop writes to a pipe that Run and every connection's waits also poll, and
 * because nothing here reads from that pipe, every later wait ends at once as well.
 */
#include "tools/localservice/Server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace localservice {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIdleTimeoutMs = 30000;     // a client that sends nothing for this long is dropped
// The head cap is checked before each further read, so the buffer can pass it by up to one 64 KiB
// read before the request is refused.
constexpr size_t kMaxHead = 1 << 20;
constexpr size_t kMaxLoggedBody = 64 * 1024;

const char* ReasonFor(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Unknown";
  }
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Bytes a log field cannot hold as they are (controls, '%', non-ASCII) become %XX.
std::string LogEscape(const std::string& s) {
  // Escaping '%' keeps the output unambiguous. Tabs and newlines become %09 and %0A, so a value
  // can never break the tab-separated, one-line log record.
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c >= 0x7f || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A field whose name begins with "pass" (any case: pass_1, pass_2, password) holds a
// password.
bool IsPasswordField(const std::string& name) {
  return name.size() >= 4 && strncasecmp(name.c_str(), "pass", 4) == 0;
}

// The '&'-separated fields of a query or form body with every password value replaced by
// "***", so that the request log never holds a password.
std::string MaskPasswords(const std::string& fields) {
  // Example: "user=a&pass_1=x&b" becomes "user=a&pass_1=***&b". Fields without '=' and empty
  // fields are copied as they are, and the '&' separators are kept.
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t amp = fields.find('&', pos);
    std::string field = fields.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    const size_t eq = field.find('=');
    if (eq != std::string::npos && IsPasswordField(field.substr(0, eq))) field.replace(eq + 1, std::string::npos, "***");
    out += field;
    if (amp == std::string::npos) return out;
    out += '&';
    pos = amp + 1;
  }
}

std::string MaskTargetPasswords(const std::string& target) {
  const size_t query = target.find('?');
  if (query == std::string::npos) return target;
  return target.substr(0, query + 1) + MaskPasswords(target.substr(query + 1));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX only, so '+' stays '+' as it does in a URL path. A malformed escape is kept
// literally.
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

// One client connection with the service's stop pipe: every wait also ends when the
// service stops.
class Conn {
 public:
  Conn(int fd, int stopFd) : m_fd(fd), m_stop(stopFd) {}

  // Waits for the socket (POLLIN or POLLOUT). 1 ready, 0 time-out, -1 service stopping.
  int Wait(short events, int ms) {
    // The stop pipe is checked before the time-out, so a stop wins even when the socket is also
    // ready. EINTR restarts the poll with the full `ms`.
    for (;;) {
      pollfd p[2] = {{m_fd, events, 0}, {m_stop, POLLIN, 0}};
      int n = poll(p, 2, ms);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || p[1].revents) return -1;
      if (n == 0) return 0;
      return 1;
    }
  }

  // Reads what is there into `into`. >0 bytes read, 0 peer closed, -1 error, -2 nothing yet.
  ssize_t ReadSome(std::string& into) {
    char buf[65536];
    ssize_t r = recv(m_fd, buf, sizeof buf, 0);
    if (r > 0) into.append(buf, static_cast<size_t>(r));
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return -2;
    return r;
  }

  // Reads at least one more byte. False on close, error, idle time-out or stop.
  bool ReadMore(std::string& into) {
    for (;;) {
      // The idle time-out restarts with every wait, so it limits the gap between bytes rather than
      // the whole request.
      int w = Wait(POLLIN, kIdleTimeoutMs);
      if (w <= 0) return false;
      ssize_t r = ReadSome(into);
      if (r > 0) return true;
      if (r != -2) return false;
    }
  }

  // Stays quiet for `ms`, throwing away anything the client sends. False when the client
  // closes its end or the service stops first.
  bool Pause(int ms) {
    // Bytes the client sends during the pause are read and dropped so that a closed peer is
    // noticed. Reaching the deadline, or a poll time-out, counts as a completed pause.
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      int left = RemainingMs(deadline);
      if (left == 0) return true;
      int w = Wait(POLLIN, left);
      if (w < 0) return false;
      if (w == 0) return true;
      std::string discard;
      ssize_t r = ReadSome(discard);
      if (r == 0 || r == -1) return false;
    }
  }

  bool SendAll(const char* data, size_t len) {
    while (len > 0) {
      ssize_t n = send(m_fd, data, len, MSG_NOSIGNAL);
      if (n > 0) {
        data += n;
        len -= static_cast<size_t>(n);
        continue;
      }
      // When the send buffer is full, it waits up to the idle time-out for room, and a stop or a
      // time-out abandons the send.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        if (Wait(POLLOUT, kIdleTimeoutMs) <= 0) return false;
        continue;
      }
      return false;
    }
    return true;
  }

  // Ends our side, lets the client read the rest and close, then closes. Closing with
  // unread bytes would reset the connection and could cost the client the reply's tail.
  void CloseGracefully() {
    // Shutting down the write side first sends the end of stream, which is how a client detects
    // the end of a reply sent without Content-Length. The drain that follows is limited to 2 s.
    shutdown(m_fd, SHUT_WR);
    auto deadline = Clock::now() + std::chrono::milliseconds(2000);
    for (;;) {
      int left = RemainingMs(deadline);
      if (left == 0 || Wait(POLLIN, left) <= 0) break;
      std::string discard;
      ssize_t r = ReadSome(discard);
      if (r == 0 || r == -1) break;
    }
  }

 private:
  int m_fd;
  int m_stop;
};

// Reads one request. False when the client sent none (closed, idle, malformed).
bool ReadRequest(Conn& conn, Request& req) {
  // The request is read straight into req.raw, so raw keeps every byte including the head.
  std::string& buf = req.raw;
  size_t headEnd;
  while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
    // Only "\r\n\r\n" ends the head, so a head with bare LF line ends never completes and ends at
    // the size cap or the idle time-out.
    if (buf.size() > kMaxHead || !conn.ReadMore(buf)) return false;
  }
  std::istringstream head(buf.substr(0, headEnd));
  std::string line;
  std::getline(head, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream requestLine(line);
  requestLine >> req.method >> req.target >> req.version;
  if (req.method.empty() || req.target.empty()) return false;
  size_t q = req.target.find('?');
  req.path = req.target.substr(0, q);
  req.query = q == std::string::npos ? "" : req.target.substr(q + 1);
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    req.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }

  size_t pos = headEnd + 4;
  // Clients that ask first (libcurl does for larger bodies) get their go-ahead at once.
  if (Lower(req.Header("Expect")) == "100-continue" && buf.size() == pos) {
    // Sent only when no body bytes have arrived yet, so a client that already sent its body gets
    // no interim reply.
    static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
    if (!conn.SendAll(kContinue, sizeof kContinue - 1)) return false;
  }
  if (Lower(req.Header("Transfer-Encoding")).find("chunked") != std::string::npos) {
    for (;;) {
      size_t eol;
      while ((eol = buf.find("\r\n", pos)) == std::string::npos)
        if (!conn.ReadMore(buf)) return false;
      // The chunk size is hex, and strtoul stops at ';', so "1a;x=1" gives 26. Each chunk waits
      // for its data and CR LF: "5\r\nhello\r\n0\r\n\r\n" yields "hello", and the zero chunk ends
      // the body.
      size_t size = std::strtoul(buf.substr(pos, eol - pos).c_str(), nullptr, 16);
      pos = eol + 2;
      while (buf.size() < pos + size + 2)
        if (!conn.ReadMore(buf)) return false;
      req.body.append(buf, pos, size);
      pos += size + 2;
      if (size == 0) break;
    }
  } else if (req.HasHeader("Content-Length")) {
    // Waits until pos + length bytes are buffered. A non-numeric value parses as 0 and means no
    // body.
    size_t length = std::strtoul(req.Header("Content-Length").c_str(), nullptr, 10);
    while (buf.size() < pos + length)
      if (!conn.ReadMore(buf)) return false;
    req.body = buf.substr(pos, length);
  }
  // Bytes already there beyond the body (a client's trailing CR LF) belong to the raw
  // request as received.
  while (conn.ReadSome(buf) > 0) {
  }
  return true;
}

Response StaticFile(const std::string& wwwRoot, const Request& req) {
  Response notFound =
      Response::NotFound();
  if (req.method != "GET" && req.method != "HEAD") return notFound;
  std::string path = PercentDecode(req.path);
  // A decoded NUL would cut the C string short in stat, so it is refused, as is any path that does
  // not start with '/'.
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return notFound;
  // No way out of the fixture folder.
  std::istringstream parts(path);
  std::string part;
  // The check runs on decoded segments, so "%2e%2e" is caught as well.
  while (std::getline(parts, part, '/'))
    if (part == "..") return notFound;
  std::string file = wwwRoot + "/" + req.address + path;
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) return notFound;
  if (S_ISDIR(st.st_mode)) {
    if (file.back() != '/') file += '/';
    file += "index.html";
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return notFound;
  std::stringstream ss;
  ss << in.rdbuf();
  return Response::Text(200, ContentTypeFor(file), ss.str());
}

std::string EncodeReply(const Request& req, const Response& res) {
  if (res.raw) return res.body;
  std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " +
                    (res.reason.empty() ? ReasonFor(res.status) : res.reason) + "\r\n";
  bool hasLength = false;
  for (const auto& [k, v] : res.headers) {
    out += k + ": " + v + "\r\n";
    if (Lower(k) == "content-length") hasLength = true;
  }
  // Content-Length is added only to non-chunked replies that neither opt out of it nor set one of
  // their own.
  if (res.chunked)
    out += "Transfer-Encoding: chunked\r\n";
  else if (!res.noContentLength && !hasLength)
    out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  // A HEAD reply keeps the Content-Length of the full body but sends no body.
  if (req.method == "HEAD") return out;
  if (!res.chunked) return out + res.body;
  // A chunkSize of 0 is treated as 1. Example: a 20000-byte body at 8192 gives chunks of hex size
  // 2000, 2000 and e20, followed by the terminating 0 chunk.
  size_t step = std::max<size_t>(1, res.chunkSize);
  char size[32];
  for (size_t pos = 0; pos < res.body.size(); pos += step) {
    size_t n = std::min(step, res.body.size() - pos);
    std::snprintf(size, sizeof size, "%zx\r\n", n);
    out += size;
    out.append(res.body, pos, n);
    out += "\r\n";
  }
  return out + "0\r\n\r\n";
}

// Sends the reply with the drips and stalls it asks for. False when it was abandoned.
bool SendReply(Conn& conn, const std::string& bytes, const Response& res) {
  // For normal replies, stallAfterBytes counts body bytes, so the head length is added to it. With
  // a 100-byte head and stallAfterBytes 10, the first 110 bytes go out and then the pause starts.
  // For raw replies, the count starts at the first byte.
  size_t headEnd = bytes.find("\r\n\r\n");
  size_t stallAt = res.stallAfterBytes;
  if (!res.raw && headEnd != std::string::npos) stallAt += headEnd + 4;
  if (res.stallBeforeMs > 0) {
    if (!conn.Pause(res.stallBeforeMs) || res.closeAfterStall) return false;
  }
  size_t sent = 0;
  bool stalledAfter = res.stallAfterMs <= 0;
  while (sent < bytes.size()) {
    size_t piece = bytes.size() - sent;
    if (res.dripBytes > 0) {
      piece = std::min(piece, res.dripBytes);
      // The drip pause comes before every piece, the first one included.
      if (res.dripDelayMs > 0 && !conn.Pause(res.dripDelayMs)) return false;
    }
    // A piece never crosses the stall point, so the stall starts exactly at stallAt even while
    // dripping.
    if (!stalledAfter && sent < stallAt) piece = std::min(piece, stallAt - sent);
    if (!conn.SendAll(bytes.data() + sent, piece)) return false;
    sent += piece;
    if (!stalledAfter && sent >= stallAt) {
      stalledAfter = true;
      if (!conn.Pause(res.stallAfterMs) || res.closeAfterStall) return false;
    }
  }
  // Reached when stallAt lies beyond the end of the reply, for example when the stall is asked for
  // after more bytes than the body holds.
  if (!stalledAfter) {  // a stall asked for after the whole reply
    if (!conn.Pause(res.stallAfterMs) || res.closeAfterStall) return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& ServiceAddresses() {
  static const std::vector<std::string> addresses = [] {
    std::vector<std::string> a{"127.0.0.1"};
    for (int i = 11; i <= 21; ++i) a.push_back("127.0.0." + std::to_string(i));
    a.push_back("127.0.0.31");
    a.push_back("127.0.0.32");
    return a;
  }();
  return addresses;
}

Server::Server(std::string wwwRoot, std::string logPath) : m_wwwRoot(std::move(wwwRoot)) {
  // If the pipe cannot be created, both ends are -1. Stop then does nothing, and poll ignores the
  // -1 descriptor, so no wait sees a stop.
  if (pipe2(m_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) m_stopPipe[0] = m_stopPipe[1] = -1;
  if (!logPath.empty()) {
    m_log = std::fopen(logPath.c_str(), "ab");
    if (!m_log) std::fprintf(stderr, "kadro_localservice: cannot open log %s\n", logPath.c_str());
  }
  // The root is shared with handlers through the route table, so FileResponse reads the same
  // folder as the static-file fallback.
  RouteTable::Instance().SetWwwRoot(m_wwwRoot);
}

Server::~Server() {
  CloseListeners();
  for (auto& c : m_connections)
    if (c.thread.joinable()) c.thread.join();
  if (m_log) std::fclose(m_log);
  for (int fd : m_stopPipe)
    if (fd >= 0) close(fd);
}

void Server::CloseListeners() {
  for (int fd : m_listeners) close(fd);
  m_listeners.clear();
}

// Binds every service address to the same port. With port 0, the kernel picks a port for the first
// address and the others reuse it. On the first failure it returns false and leaves the sockets
// already bound for the caller to close.
bool Server::BindAll(int port) {
  for (const auto& address : ServiceAddresses()) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &sa.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 128) != 0) {
      close(fd);
      return false;
    }
    m_listeners.push_back(fd);
    if (port == 0) {  // the first address picks the port, the others follow it
      socklen_t len = sizeof sa;
      getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
      port = ntohs(sa.sin_port);
    }
  }
  m_port = port;
  return true;
}

bool Server::Listen(int port) {
  // A kernel-chosen port may already be taken on another loopback address, so port 0 gets up to 50
  // fresh tries and an explicit port gets one.
  for (int attempt = 0; attempt < (port == 0 ? 50 : 1); ++attempt) {
    if (BindAll(port)) return true;
    CloseListeners();
  }
  std::fprintf(stderr, "kadro_localservice: cannot listen on port %d: %s\n", port,
               std::strerror(errno));
  return false;
}

void Server::Stop() {
  if (m_stopPipe[1] >= 0) {
    // One byte is enough, because the pipe then stays readable for Run and for every connection.
    ssize_t ignored = write(m_stopPipe[1], "x", 1);
    (void)ignored;
  }
}

void Server::Run() {
  std::vector<pollfd> fds;
  for (int fd : m_listeners) fds.push_back({fd, POLLIN, 0});
  fds.push_back({m_stopPipe[0], POLLIN, 0});
  for (;;) {
    // Finished connection threads are joined at the top of each pass, and the 1 s poll time-out
    // bounds how long a finished thread waits to be joined.
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      if (it->done) {
        it->thread.join();
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
    int n = poll(fds.data(), fds.size(), 1000);
    if (n < 0 && errno != EINTR) break;
    if (fds.back().revents) break;
    for (size_t i = 0; i + 1 < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      int fd = accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      Connection& c = m_connections.emplace_back();
      c.thread = std::thread([this, fd, &c] { Serve(fd, &c); });
    }
  }
  CloseListeners();
  for (auto& c : m_connections) c.thread.join();
  m_connections.clear();
}

void Server::Serve(int fd, Connection* self) {
  Conn conn(fd, m_stopPipe[0]);
  Request req;
  sockaddr_in local{};
  socklen_t len = sizeof local;
  // The local address the client connected to decides which routes apply and which static folder
  // is used.
  getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
  req.address = text;
  req.port = ntohs(local.sin_port);

  if (ReadRequest(conn, req)) {
    Log(req);
    Response res;
    try {
      const Route* route = RouteTable::Instance().Find(req.address, req.method, req.path);
      // A thrown std::exception becomes a plain-text 500 reply that carries its message.
      res = route ? route->handler(req) : StaticFile(m_wwwRoot, req);
    } catch (const std::exception& e) {
      res = Response::Text(500, "text/plain", std::string("handler failed: ") + e.what());
    }
    // An abandoned reply skips the graceful close, so the socket is closed at once.
    if (SendReply(conn, EncodeReply(req, res), res)) conn.CloseGracefully();
  }
  close(fd);
  self->done = true;
}

void Server::Log(const Request& req) {
  if (!m_log) return;
  // Form bodies have their password fields masked, and other bodies are logged as received. The
  // size field gives the full body length even when the logged copy is cut at kMaxLoggedBody.
  const bool form = req.Header("Content-Type").find("application/x-www-form-urlencoded") != std::string::npos;
  const std::string body = form ? MaskPasswords(req.body) : req.body;
  std::string line = req.address + "\t" + LogEscape(req.method) + "\t" +
                     LogEscape(MaskTargetPasswords(req.target)) + "\t" + std::to_string(req.body.size()) + "\t" +
                     LogEscape(body.substr(0, kMaxLoggedBody));
  for (const auto& [k, v] : req.headers) line += "\t" + LogEscape(k + ": " + v);
  line += "\n";
  // Each line is built outside the lock and written whole under it, so concurrent connections
  // never interleave records. The fflush keeps the log current if the process is killed.
  std::lock_guard<std::mutex> lock(m_logMutex);
  std::fwrite(line.data(), 1, line.size(), m_log);
  std::fflush(m_log);
}

}  // namespace localservice
