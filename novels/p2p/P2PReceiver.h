#pragma once
// The reader of the datagrams that reach the P2P client's socket: answers of the search
// server and of peers, handed to the exchange of the receive dialog that is running.
//
// Replies are lines of the client's own protocol ("QM_TXT" TAB "V100" TAB command TAB ...):
//   "SearchResult" TAB text        from the server: the search answer (lines of
//                                  "peer record TAB size TAB CRLF")
//   "HoleOK" TAB ...               from the peer: the hole is open; so is a peer's own
//   "RequestHolePeer" TAB ...      punch towards us
//   "BookData" TAB offset TAB total TAB bytes
//                                  from the peer: a piece of the file (or summary) of
//                                  `total` bytes, starting at byte `offset`
// A search answer counts only from the server's address; the exchange takes hole answers
// and file data only from the peer it asked.
#include <atomic>
#include <string>
#include <thread>

class CP2PClient;

class CP2PReceiver {
 public:
  explicit CP2PReceiver(CP2PClient& client);
  ~CP2PReceiver();
  CP2PReceiver(const CP2PReceiver&) = delete;
  CP2PReceiver& operator=(const CP2PReceiver&) = delete;

  // Starts the reading thread on the client's open socket; false when it is not open.
  bool Start();
  // Ends and joins the reading thread.
  void Stop();
  bool IsRunning() const { return m_thread.joinable(); }

  // One datagram from the dotted address and port: parsed and handed on.
  void Dispatch(const std::string& datagram, const std::string& fromIp, int fromPort);

 private:
  void ReadLoop(int socket);

  CP2PClient& m_client;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};
