/*
 * Implements the protocol client. BuildLine assembles every outgoing line and the Build methods
 * supply each command's fields; SendToServer or the exchange then sends the line over m_udp.
 * Reports to the server parse a peer record first and send nothing when it has no address. The
 * share list is a fixed array filled from the front and counted by m_shareCount. StartReceiving
 * sets up the socket and the datagram reader once and reuses both afterwards.
 */
#include "novels/p2p/P2PClient.h"

#include "foundation/text/TextUtils.h"
#include "foundation/config/AppSettings.h"
#include "foundation/config/MainConfig.h"
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "novels/p2p/P2PReceiver.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdlib>

namespace {

constexpr int kDefaultSummaryLength = 250;

// The first `max` bytes of a GBK text, one byte less when the cut would split a
// double-byte character.
std::string CutGbk(const std::string& text, size_t max) {
  // A text within max is returned whole. Otherwise a byte of 0x80 or above starts a two-byte pair.
  // With max 3 and "ab" followed by a pair, the pair would end at byte 4, so the cut keeps "ab". A
  // high byte that is the text's last byte counts as one.
  if (text.size() <= max) return text;
  size_t end = 0;
  while (end < max) {
    const size_t step = static_cast<unsigned char>(text[end]) >= 0x80 && end + 1 < text.size() ? 2 : 1;
    if (end + step > max) break;
    end += step;
  }
  return text.substr(0, end);
}

}  // namespace

CP2PClient::CP2PClient() = default;

// Stops the reader before the members are destroyed, so it no longer runs against this client.
CP2PClient::~CP2PClient() {
  if (m_receiver) m_receiver->Stop();
}

std::string CP2PClient::Flatten(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

std::string CP2PClient::QueryClientId() { return GetClientId(); }

std::string CP2PClient::BuildLine(const std::string& command, std::initializer_list<std::string> fields) {
  // For BuildSearchMessage("a b", 3072) the fields are QM_TXT, V100, Search, CID plus the
  // identifier, 3072 and "a b", each followed by a TAB, and the line ends with LF.
  std::string line = "QM_TXT\tV100\t" + command + "\tCID" + QueryClientId() + "\t";
  for (const std::string& field : fields) line += field + "\t";
  return line + "\n";
}

std::string CP2PClient::BuildMessage(const std::string& command) { return BuildLine(command, {}); }

std::string CP2PClient::BuildSearchMessage(const std::string& keywords, int bufferSize) {
  return BuildLine("Search", {std::to_string(bufferSize), Flatten(keywords)});
}

std::string CP2PClient::BuildHoleMessage(const std::string& peerIp, int peerPort) {
  return BuildLine("Hole", {peerIp, std::to_string(peerPort)});
}

std::string CP2PClient::BuildCanNotConnectMessage(const std::string& peerIp, int peerPort) {
  return BuildLine("CanNotConnect", {peerIp, std::to_string(peerPort)});
}

std::string CP2PClient::BuildGetBookOkMessage(const std::string& peerIp, int peerPort, const std::string& name,
                                              const std::string& summary) {
  return BuildLine("GetBookOK", {peerIp, std::to_string(peerPort), name, summary});
}

void CP2PClient::SendToServer(const std::string& line) {
  // Nobody looks at the result: an unopened socket simply sends nothing.
  m_udp.Send(line.data(), static_cast<int>(line.size()));
}

int CP2PClient::ReportHoleFailure(const std::string& peerRecord) {
  const P2PPeerRecord peer = P2PPeerRecord::Parse(peerRecord);
  if (peer.ip.empty()) return 0;
  const std::string line = BuildCanNotConnectMessage(peer.ip, peer.port);
  Trace(GBK("打洞失败 发送服务器") + line);
  SendToServer(line);
  return 0;
}

int CP2PClient::ReportBookReceived(const std::string& peerRecord, const std::string& received) {
  // A missing or non-numeric setting gives 0, which falls back to the 250-byte default.
  int maxLength = std::atoi(ReadMainConfigValue("[PPTXT_GETBOOK_README_MAXLEN]").c_str());
  if (maxLength < 1) maxLength = kDefaultSummaryLength;
  // The received text is flattened and trimmed to one line before the cut, so the summary cannot
  // break the line that carries it.
  const std::string summary = CutGbk(TrimWhite(Flatten(received)), static_cast<size_t>(maxLength));
  const P2PPeerRecord peer = P2PPeerRecord::Parse(peerRecord);
  if (peer.ip.empty()) return 0;
  const std::string line = BuildGetBookOkMessage(peer.ip, peer.port, Flatten(peer.name), summary);
  Trace(GBK("取文章成功 发送服务器") + line);
  SendToServer(line);
  return 0;
}

int CP2PClient::SendSysInfoRequest() {
  SendToServer(BuildLine("GetSysInfo", {"GetSysInfo"}));
  return 1;
}

int CP2PClient::SendSaveFileRequest() {
  SendToServer(BuildLine("SaveFile", {"SaveFile"}));
  return 1;
}

int CP2PClient::AddShareEntry(const std::string& name, const std::string& path, int size) {
  // The full check comes first, so with 1024 entries even a duplicate returns 1.
  if (m_shareCount >= kMaxShares) return 1;
  for (int i = 0; i < m_shareCount; ++i)
    if (m_shares[i].m_name == name && m_shares[i].m_size == size) return 0;
  for (int i = 0; i < m_shareCount; ++i)
    if (m_shares[i].m_path == path) return 0;
  CShareEntry& entry = m_shares[m_shareCount++];
  entry.m_name = name;
  entry.m_path = path;
  entry.m_size = size;
  return 0;
}

int CP2PClient::SaveShareList() {
  std::string text;
  // Each entry is written as one line: name, TAB, path, TAB, CRLF. The size is not written.
  for (int i = 0; i < m_shareCount; ++i) text += m_shares[i].m_name + "\t" + m_shares[i].m_path + "\t\r\n";
  platform::fs::WriteFileAtomic("data\\shlist.txt", text);
  return 0;
}

int CP2PClient::Trace(const std::string&) { return 1; }

bool CP2PClient::StartReceiving() {
  if (m_receiver && m_receiver->IsRunning()) return true;
  // A socket value of 0 counts as not open. If the open fails, the call returns false before
  // anything else is set.
  if (m_udp.m_socket == 0 && !m_udp.Open()) return false;
  // The server is read from the settings only while none is set, so later calls keep the first
  // address. A missing port setting gives 0.
  if (m_udp.m_serverHost.empty())
    m_udp.SetServer(AppSettings::Get("[P2P_SERVER]"), std::atoi(AppSettings::Get("[P2P_SERVER_PORT]").c_str()));
  if (!m_receiver) m_receiver = std::make_unique<CP2PReceiver>(*this);
  return m_receiver->Start();
}

void CP2PClient::SetReceiveTarget(CP2PExchange* exchange) {
  std::lock_guard<std::mutex> lock(m_receiveLock);
  m_pReceiveDlg = exchange;
}

// The call runs while the lock is held, so a concurrent SetReceiveTarget waits until it finishes.
// The call must not itself call SetReceiveTarget or WithReceiveTarget, because std::mutex is not
// recursive.
void CP2PClient::WithReceiveTarget(const std::function<void(CP2PExchange&)>& call) {
  std::lock_guard<std::mutex> lock(m_receiveLock);
  if (m_pReceiveDlg) call(*m_pReceiveDlg);
}
