#pragma once
// The P2P client's datagram socket (IPv4, UDP). Nothing in the program opens it or sets
// the search server, so every send fails quietly until something does both.
#include <netinet/in.h>

#include <string>

class CUdpSocket {
 public:
  CUdpSocket();
  virtual ~CUdpSocket();
  CUdpSocket(const CUdpSocket&) = delete;
  CUdpSocket& operator=(const CUdpSocket&) = delete;

  // Opens the socket bound to the local port (0: any port) on the dotted local address
  // ("0.0.0.0": every one); false when it cannot. A socket already open is closed first.
  bool Open(int localPort = 0, const std::string& localIp = "0.0.0.0");
  // The search server that Send addresses: dotted IPv4 text and port. False (nothing
  // changed) when the text is not a dotted IPv4 address.
  bool SetServer(const std::string& host, int port);
  // The local port the open socket is bound to; 0 when it is not open.
  int LocalPort() const;

  // One datagram to the server; the number of bytes sent, or -1.
  int Send(const char* bytes, int length);
  // One datagram to the dotted IPv4 address and port; the number of bytes sent, or -1.
  int SendTo(const std::string& ip, int port, const char* bytes, int length);
  // 0; the socket is closed when it was open.
  int Close();

  int m_socket = 0;  // 0 when no socket is open
  sockaddr_in m_serverAddr{};
  std::string m_serverHost;
  int m_serverPort = 0;

 private:
  int SendToAddress(const sockaddr_in& to, const char* bytes, int length);
};
