// kadro_localservice --port N [--www DIR] [--log FILE]
// Plays the product's web service and the novel sites on loopback for the tests and the
// demo. Prints "PORT <n>" on its first line once it listens; ends on SIGTERM or SIGINT.
#include "tools/localservice/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

localservice::Server* g_server = nullptr;

void OnSignal(int) {
  if (g_server) g_server->Stop();
}

int Usage() {
  std::fprintf(stderr, "usage: kadro_localservice --port N [--www DIR] [--log FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8400;
  std::string www = KADRO_LOCALSERVICE_WWW;
  std::string log;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--port")
      port = std::atoi(argv[++i]);
    else if (arg == "--www")
      www = argv[++i];
    else if (arg == "--log")
      log = argv[++i];
    else
      return Usage();
  }
  while (www.size() > 1 && www.back() == '/') www.pop_back();

  std::signal(SIGPIPE, SIG_IGN);
  localservice::Server server(www, log);
  if (!server.Listen(port)) return 1;
  g_server = &server;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  std::printf("PORT %d\n", server.Port());
  std::fflush(stdout);
  server.Run();
  g_server = nullptr;
  return 0;
}
