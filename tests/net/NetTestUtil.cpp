/*
 * Implements the network test helpers. One writes the letter pattern that matches the local
 * service's generated bodies, another finds a free loopback port, a third exchanges a raw request
 * and reply over CTcpSocket, and three string parsers read a reply's status, body and headers. The
 * parsers expect an "HTTP/1.1 " status line and a CR LF CR LF header end; without these they give
 * 0 or an empty string.
 */
#include "tests/net/NetTestUtil.h"

#include "foundation/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace nettest {

std::string PatternBody(size_t size) {
  std::string body(size, '\0');
  // For example, i=0 gives 'a' and i=1 gives 'a'+31%26, which is 'f'. The i/4096 term shifts the
  // sequence every 4096 bytes.
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 31 + i / 4096) % 26);
  return body;
}

int RefusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding with port 0 makes the kernel pick a free port. After close nothing listens there.
  bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  close(fd);
  return ntohs(sa.sin_port);
}

std::string RawExchange(const std::string& address, int port, const std::string& request) {
  CTcpSocket s;
  if (s.Connect(address, static_cast<uint16_t>(port), 10) != 0) return "";
  s.SendAll(request.data(), static_cast<int>(request.size()));
  std::string reply;
  s.ReceiveAll(reply);
  return reply;
}

int StatusOf(const std::string& reply) {
  if (reply.compare(0, 9, "HTTP/1.1 ") != 0) return 0;
  return std::atoi(reply.c_str() + 9);
}

std::string BodyOf(const std::string& reply) {
  size_t end = reply.find("\r\n\r\n");
  return end == std::string::npos ? "" : reply.substr(end + 4);
}

std::string HeaderOf(const std::string& reply, const std::string& name) {
  std::istringstream in(reply.substr(0, reply.find("\r\n\r\n")));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t colon = line.find(':');
    if (colon != std::string::npos && strcasecmp(line.substr(0, colon).c_str(), name.c_str()) == 0)
      return line.substr(colon + 2);
  }
  return "";
}

}  // namespace nettest
