#pragma once
// A blocking TCP client over an IPv4 address.
#include <cstdint>
#include <string>

class CTcpSocket {
 public:
  CTcpSocket() = default;
  virtual ~CTcpSocket() { Close(); }
  CTcpSocket(const CTcpSocket&) = delete;
  CTcpSocket& operator=(const CTcpSocket&) = delete;

  // 0 connected; 1 when the socket cannot be made, its time-outs cannot be set or both
  // connection attempts fail. A time-out above 0 (seconds) bounds each send and receive.
  int Connect(const std::string& dottedAddress, uint16_t port, int timeoutSeconds);
  int SendAll(const char* bytes, int count);
  // Everything up to the peer's close, an error or a time-out; each received chunk of up
  // to 3,072 bytes is taken as text, so a NUL ends that chunk's text. Returns 0.
  int ReceiveAll(std::string& out);
  int Close();

  // Pause after a failed connection attempt.
  static constexpr int kRetryPauseMs = 1000;

 private:
  int m_socket = -1;
};
