#pragma once
// A TCP port on which nothing answers while this process lives: a socket bound to it on
// every address and never listening holds it, so no other program can listen there and a
// connection to it is refused at once. 0 when no socket could be bound.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

inline int ReserveClosedPort() {
  static int port = [] {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      close(fd);
      return 0;
    }
    return static_cast<int>(ntohs(address.sin_port));  // the socket stays open until exit
  }();
  return port;
}
