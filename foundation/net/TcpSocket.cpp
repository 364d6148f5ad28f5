#include "foundation/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A fresh socket with its time-outs, or -1.
int MakeSocket(int timeoutSeconds) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (timeoutSeconds > 0) {
    timeval tv{};
    tv.tv_sec = timeoutSeconds;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) != 0) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

}  // namespace

int CTcpSocket::Connect(const std::string& dottedAddress, uint16_t port, int timeoutSeconds) {
  Close();
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (inet_pton(AF_INET, dottedAddress.c_str(), &sa.sin_addr) != 1) return 1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A socket whose connect failed is not reused: each attempt gets a fresh one.
    int fd = MakeSocket(timeoutSeconds);
    if (fd < 0) return 1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
      m_socket = fd;
      return 0;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
  }
  return 1;
}

int CTcpSocket::SendAll(const char* bytes, int count) {
  int sent = 0;
  while (sent < count) {
    ssize_t n = send(m_socket, bytes + sent, static_cast<size_t>(count - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 1;
    sent += static_cast<int>(n);
  }
  return 0;
}

int CTcpSocket::ReceiveAll(std::string& out) {
  std::string all;
  char chunk[3072 + 1];
  for (;;) {
    ssize_t n = recv(m_socket, chunk, 3072, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    chunk[n] = '\0';
    all += chunk;
  }
  out = std::move(all);
  return 0;
}

int CTcpSocket::Close() {
  if (m_socket < 0) return 0;
  shutdown(m_socket, SHUT_RDWR);
  int rc = close(m_socket);
  m_socket = -1;
  return rc;
}
