#pragma once
#include <cstdint>
#include <string>

class CTcpSocket {
 public:
  CTcpSocket() = default;
  virtual ~CTcpSocket() { Close(); }
  CTcpSocket(const CTcpSocket&) = delete;
  CTcpSocket& operator=(const CTcpSocket&) = delete;

  int Connect(const std::string& dottedAddress, uint16_t port, int timeoutSeconds);
  int SendAll(const char* bytes, int count);
  int ReceiveAll(std::string& out);
  int Close();

 private:
  int m_socket = -1;
};
