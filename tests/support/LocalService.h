#pragma once
// The local service for one test: runs the built kadro_localservice on a free port with
// the fixture folder of the sources and a temporary request log, and stops it when it goes
// (also when the thread that made it ends: make it on the test's main thread).
//   LocalService svc;
//   client.GetText(svc.Url("127.0.0.11", "/book/1/"), text);
//   EXPECT_EQ(svc.Requests().back().Header("User-Agent"), "rozu");
#include <string>
#include <utility>
#include <vector>

class LocalService {
 public:
  struct Request {
    std::string address;  // "127.0.0.11"
    std::string method;
    std::string target;   // path with the query, as sent
    size_t bodyLength = 0;
    std::string body;     // the first 64 KB
    std::vector<std::pair<std::string, std::string>> headers;
    std::string Header(const std::string& name) const;  // ASCII case ignored, "" when absent
  };

  // `www`: the fixture folder; empty = tools/localservice/www of the sources.
  // `stateDir`: where the played services keep their state (accounts of the bookstore);
  // empty = the service's own temporary folder, gone with it. A test that restarts the
  // service passes a folder of its own.
  explicit LocalService(const std::string& www = "", const std::string& stateDir = "");
  ~LocalService();
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  int Port() const { return m_port; }
  // "http://<address>:<port><path>"; `path` starts with '/'.
  std::string Url(const std::string& address, const std::string& path) const;
  std::string Url(const std::string& path) const { return Url("127.0.0.1", path); }
  // Every request logged so far, oldest first.
  std::vector<Request> Requests() const;
  const std::string& LogPath() const { return m_logPath; }

 private:
  void Stop();

  int m_pid = -1;
  int m_port = 0;
  std::string m_dir;
  std::string m_logPath;
};
