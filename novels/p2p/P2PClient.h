#pragma once
// The client of the P2P search protocol: builds its lines (text over UDP datagrams between
// this client, the search server and other clients), sends them through its datagram
// socket and keeps the list of files this installation shares.
//
// A line: "QM_TXT" TAB "V100" TAB command, then each field after a TAB, closed by TAB LF.
// Lines to the server carry the client field "CID" + the client identifier.
#include "novels/p2p/OwnedArray.h"
#include "novels/p2p/ShareEntry.h"
#include "novels/p2p/UdpSocket.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CP2PExchange;
class CP2PReceiver;

class CP2PClient {
 public:
  static constexpr int kMaxShares = 1024;

  CP2PClient();
  virtual ~CP2PClient();
  CP2PClient(const CP2PClient&) = delete;
  CP2PClient& operator=(const CP2PClient&) = delete;

  // TAB, CR and LF to blanks: free text must stay one field of one line.
  static std::string Flatten(std::string text);

  std::string QueryClientId();
  std::string BuildMessage(const std::string& command);
  std::string BuildSearchMessage(const std::string& keywords, int bufferSize);
  std::string BuildHoleMessage(const std::string& peerIp, int peerPort);
  std::string BuildCanNotConnectMessage(const std::string& peerIp, int peerPort);
  // Name and summary go in as given: the caller flattens them.
  std::string BuildGetBookOkMessage(const std::string& peerIp, int peerPort, const std::string& name,
                                    const std::string& summary);

  // Reports to the server; a peer record without an address sends nothing. Both 0.
  int ReportHoleFailure(const std::string& peerRecord);
  int ReportBookReceived(const std::string& peerRecord, const std::string& received);
  // Both 1.
  int SendSysInfoRequest();
  int SendSaveFileRequest();

  // 1 when the list is full (nothing added); else 0, adding the entry unless one with the
  // same name and size or the same path is already there.
  int AddShareEntry(const std::string& name, const std::string& path, int size);
  // Writes data\shlist.txt; 0, also when it cannot be written.
  int SaveShareList();

  // The client's trace sink: the text is discarded; 1.
  int Trace(const std::string& text);

  // The receiving side. Opens the socket on any local port when it is not open, points it
  // at the search server of the settings [P2P_SERVER] and [P2P_SERVER_PORT] when no server
  // is set, and starts the reader of incoming datagrams; true when the reader runs.
  bool StartReceiving();
  // The exchange that incoming replies go to (none: they are dropped). Once this returns,
  // no reply is being handed to the exchange that was set before.
  void SetReceiveTarget(CP2PExchange* exchange);
  // Runs the call with the exchange that is set, under the lock; nothing when none is.
  void WithReceiveTarget(const std::function<void(CP2PExchange&)>& call);

  COwnedArray m_array;
  // The exchange of the receive dialog that is running a transfer. Read and written only
  // under m_receiveLock (SetReceiveTarget, WithReceiveTarget): the reader of datagrams
  // runs on a thread of its own.
  CP2PExchange* m_pReceiveDlg = nullptr;
  CUdpSocket m_udp;
  int m_shareCount = 0;
  std::array<CShareEntry, kMaxShares> m_shares;

 private:
  // The line with the client field and the given fields, each closed by a TAB.
  std::string BuildLine(const std::string& command, std::initializer_list<std::string> fields);
  void SendToServer(const std::string& line);

  std::mutex m_receiveLock;
  // Declared last: the reader stops before the socket closes.
  std::unique_ptr<CP2PReceiver> m_receiver;
};

// Defined with the main program's other global objects, after g_fonts
// (shell/app/FolivoApp.cpp).
extern CP2PClient g_p2pClient;
