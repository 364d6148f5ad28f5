#include "novels/p2p/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Dotted IPv4 text and port to a socket address (network byte order); false when the
// text is no address.
bool MakeAddress(const std::string& ip, int port, sockaddr_in& addr) {
  sockaddr_in made{};
  made.sin_family = AF_INET;
  made.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, ip.c_str(), &made.sin_addr) != 1) return false;
  addr = made;
  return true;
}

}  // namespace

CUdpSocket::CUdpSocket() { m_serverAddr.sin_family = AF_INET; }

CUdpSocket::~CUdpSocket() { Close(); }

bool CUdpSocket::Open(int localPort, const std::string& localIp) {
  Close();
  sockaddr_in local{};
  if (!MakeAddress(localIp, localPort, local)) return false;
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (fd == 0) {
    // 0 means "no socket" here; move the socket off descriptor 0.
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    if (moved < 0) return false;
    fd = moved;
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    ::close(fd);
    return false;
  }
  m_socket = fd;
  return true;
}

bool CUdpSocket::SetServer(const std::string& host, int port) {
  if (!MakeAddress(host, port, m_serverAddr)) return false;
  m_serverHost = host;
  m_serverPort = port;
  return true;
}

int CUdpSocket::LocalPort() const {
  if (m_socket == 0) return 0;
  sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &size) != 0) return 0;
  return ntohs(local.sin_port);
}

int CUdpSocket::Send(const char* bytes, int length) { return SendToAddress(m_serverAddr, bytes, length); }

int CUdpSocket::SendTo(const std::string& ip, int port, const char* bytes, int length) {
  sockaddr_in to{};
  if (!MakeAddress(ip, port, to)) return -1;
  return SendToAddress(to, bytes, length);
}

int CUdpSocket::SendToAddress(const sockaddr_in& to, const char* bytes, int length) {
  // Descriptor 0 is never ours: without this check a send on the unopened socket would go
  // to whatever the process's standard input is.
  if (m_socket == 0 || length < 0) return -1;
  ssize_t sent = ::sendto(m_socket, bytes, static_cast<size_t>(length), MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&to), sizeof to);
  return sent < 0 ? -1 : static_cast<int>(sent);
}

int CUdpSocket::Close() {
  if (m_socket != 0) {
    ::close(m_socket);
    m_socket = 0;
  }
  return 0;
}
