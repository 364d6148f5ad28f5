#pragma once
// A blocking TCP client over an IPv4 address.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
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
  // The time-out of Connect bounds each read only; the deadline bounds the whole, and no
  // more than maxBytes bytes are read (a peer that trickles or never stops ends there).
  int ReceiveAll(std::string& out,
                 std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max(),
                 size_t maxBytes = std::numeric_limits<size_t>::max());
  int Close();

  // Pause after a failed connection attempt.
  static constexpr int kRetryPauseMs = 1000;

 private:
  int m_socket = -1;
  int m_timeoutSeconds = 0;  // of the connection: bounds each send and receive
};
