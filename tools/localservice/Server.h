#pragma once
// The HTTP/1.1 server of the local service: one listening socket per loopback address
// (all on the same port), one thread per connection, one request per connection.
#include "tools/localservice/RouteTable.h"

#include <atomic>
#include <cstdio>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace localservice {

// The addresses the service answers on: the web service and the novel sites and forums.
const std::vector<std::string>& ServiceAddresses();

class Server {
 public:
  Server(std::string wwwRoot, std::string logPath);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds every address on the port (0: one that is free on all of them). False with a
  // message on stderr when that fails.
  bool Listen(int port);
  int Port() const { return m_port; }
  // Accepts until Stop; then waits for every connection thread.
  void Run();
  // Safe from a signal handler.
  void Stop();

 private:
  struct Connection {
    std::thread thread;
    std::atomic<bool> done{false};
  };

  bool BindAll(int port);
  void CloseListeners();
  void Serve(int fd, Connection* self);
  void Log(const Request& request);

  std::string m_wwwRoot;
  std::FILE* m_log = nullptr;
  std::mutex m_logMutex;
  std::vector<int> m_listeners;
  int m_port = 0;
  int m_stopPipe[2] = {-1, -1};
  std::list<Connection> m_connections;
};

}  // namespace localservice
