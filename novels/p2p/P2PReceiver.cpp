/*
 * Polls the client's UDP socket on a thread of its own and checks each datagram's TAB-closed
 * header. It hands search answers, hole answers and file pieces to the exchange through the
 * client's receive target. Start needs the client's socket to be open already, and Stop, which the
 * destructor also runs, raises the flag and joins the thread.
 */
#include "novels/p2p/P2PReceiver.h"

#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PExchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <vector>

namespace {

// The loop checks the stop flag after every poll, so a stop is seen within this wait plus any
// dispatch still running.
constexpr int kPollMs = 100;  // how soon a stop is seen
// No IPv4 UDP payload is larger, so recvfrom never cuts a datagram short.
constexpr size_t kMaxDatagram = 65536;

// Splits off the next TAB-closed field of the text from `pos`; false when no TAB follows.
bool NextField(const std::string& text, size_t& pos, std::string& field) {
  // A field needs its closing TAB: "a\tb" yields "a" and leaves pos at 2, and the trailing "b" is
  // never returned as a field.
  const size_t tab = text.find('\t', pos);
  if (tab == std::string::npos) return false;
  field = text.substr(pos, tab - pos);
  pos = tab + 1;
  return true;
}

// A decimal number of at most 18 digits, or -1.
long long ParseCount(const std::string& text) {
  // Eighteen digits stay below the long long maximum, so atoll cannot overflow; signs, spaces and
  // an empty text give -1.
  if (text.empty() || text.size() > 18) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  return std::atoll(text.c_str());
}

}  // namespace

CP2PReceiver::CP2PReceiver(CP2PClient& client) : m_client(client) {}

CP2PReceiver::~CP2PReceiver() { Stop(); }

bool CP2PReceiver::Start() {
  if (m_thread.joinable()) return true;
  const int socket = m_client.m_udp.m_socket;
  // Descriptor 0 stands for an unopened socket in CUdpSocket.
  if (socket == 0) return false;
  m_stop = false;
  // The descriptor is captured once, so this thread does not see a later reopen of the client's
  // socket.
  m_thread = std::thread([this, socket] { ReadLoop(socket); });
  return true;
}

void CP2PReceiver::Stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

void CP2PReceiver::ReadLoop(int socket) {
  std::vector<char> buffer(kMaxDatagram);
  while (!m_stop) {
    pollfd p{socket, POLLIN, 0};
    // A timeout, an error or no readable data all go back to the stop check.
    if (::poll(&p, 1, kPollMs) != 1) continue;
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t n = ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0) continue;
    char ip[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip)) continue;
    Dispatch(std::string(buffer.data(), static_cast<size_t>(n)), ip, ntohs(from.sin_port));
  }
}

void CP2PReceiver::Dispatch(const std::string& datagram, const std::string& fromIp, int fromPort) {
  size_t pos = 0;
  std::string tag, version, command;
  // A datagram needs tag, version and command, each closed by a TAB; anything shorter is dropped.
  if (!NextField(datagram, pos, tag) || !NextField(datagram, pos, version) || !NextField(datagram, pos, command))
    return;
  if (tag != "QM_TXT" || version != "V100") return;

  if (command == "SearchResult") {
    const CUdpSocket& udp = m_client.m_udp;
    // A search answer from any other address or port is dropped.
    if (fromIp != udp.m_serverHost || fromPort != udp.m_serverPort) return;
    const std::string text = datagram.substr(pos);
    m_client.WithReceiveTarget([&](CP2PExchange& exchange) { exchange.OnSearchAnswer(text); });
  } else if (command == "HoleOK" || command == "RequestHolePeer") {
    m_client.WithReceiveTarget([&](CP2PExchange& exchange) { exchange.OnHoleAnswer(fromIp, fromPort); });
  } else if (command == "BookData") {
    std::string offsetText, totalText;
    if (!NextField(datagram, pos, offsetText) || !NextField(datagram, pos, totalText)) return;
    const long long offset = ParseCount(offsetText), total = ParseCount(totalText);
    // A malformed or overlong count drops the datagram; the bytes are everything after the total's
    // TAB, and they may be empty.
    if (offset < 0 || total < 0) return;
    const std::string bytes = datagram.substr(pos);
    m_client.WithReceiveTarget(
        [&](CP2PExchange& exchange) { exchange.OnBookData(fromIp, fromPort, offset, total, bytes); });
  }
}
