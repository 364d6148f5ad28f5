// kadro_localservice --port N [--www DIR] [--log FILE] [--state DIR]
// Plays the product's web service and the novel sites on loopback for the tests and the
// demo. Prints "PORT <n>" on its first line once it listens; ends on SIGTERM or SIGINT.
#include "tools/localservice/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <pthread.h>
#include <signal.h>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: kadro_localservice --port N [--www DIR] [--log FILE] [--state DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8400;
  std::string www = KADRO_LOCALSERVICE_WWW;
  std::string log;
  std::string state;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--port")
      port = std::atoi(argv[++i]);
    else if (arg == "--www")
      www = argv[++i];
    else if (arg == "--log")
      log = argv[++i];
    else if (arg == "--state")
      state = argv[++i];
    else
      return Usage();
  }
  while (www.size() > 1 && www.back() == '/') www.pop_back();
  // A state folder that is missing is made; one that cannot be made ends the start, so that
  // nothing is answered as saved that is not.
  if (!state.empty()) {
    std::error_code error;
    std::filesystem::create_directories(state, error);
    if (!std::filesystem::is_directory(state)) {
      std::fprintf(stderr, "kadro_localservice: cannot use the state folder %s: %s\n", state.c_str(),
                   error ? error.message().c_str() : "not a folder");
      return 1;
    }
    localservice::RouteTable::Instance().SetStateDir(state);
  }

  std::signal(SIGPIPE, SIG_IGN);
  // SIGTERM and SIGINT are taken by one thread with sigwait rather than by a handler, so
  // no thread is interrupted and the stop goes through the ordinary path.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  localservice::Server server(www, log);
  if (!server.Listen(port)) return 1;
  std::thread signalWaiter([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    if (sig != 0) server.Stop();
  });
  std::printf("PORT %d\n", server.Port());
  std::fflush(stdout);
  server.Run();
  // Run also ends on its own when polling fails: wake the waiter so it can be joined.
  pthread_kill(signalWaiter.native_handle(), SIGTERM);
  signalWaiter.join();
  return 0;
}
