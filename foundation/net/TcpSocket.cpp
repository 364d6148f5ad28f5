#include "foundation/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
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

constexpr size_t kChunkBytes = 3072;

// True when a read would not block (data, the peer's close or an error) within the read
// time-out and before the deadline. Without a deadline the read itself waits, bounded by
// the socket's own time-out.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline, int readTimeoutSeconds) {
  if (deadline == std::chrono::steady_clock::time_point::max()) return true;
  for (;;) {
    int64_t waitMs = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (waitMs <= 0) return false;
    if (readTimeoutSeconds > 0) waitMs = std::min<int64_t>(waitMs, int64_t{readTimeoutSeconds} * 1000);
    pollfd p{fd, POLLIN, 0};
    const int rc = poll(&p, 1, static_cast<int>(std::min<int64_t>(waitMs, 1 << 30)));
    if (rc > 0) return true;
    if (rc == 0) return false;                 // silent for the read time-out, or the deadline came
    if (errno != EINTR) return true;           // the read reports the error
  }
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
      m_timeoutSeconds = timeoutSeconds;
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

int CTcpSocket::ReceiveAll(std::string& out, std::chrono::steady_clock::time_point deadline, size_t maxBytes) {
  std::string all;
  char chunk[kChunkBytes + 1];
  size_t received = 0;
  while (received < maxBytes && WaitReadable(m_socket, deadline, m_timeoutSeconds)) {
    const size_t want = std::min<size_t>(kChunkBytes, maxBytes - received);
    ssize_t n = recv(m_socket, chunk, want, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    received += static_cast<size_t>(n);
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
