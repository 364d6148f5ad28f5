/*
 * Lets main windows of the same user find one another and pass numeric messages between processes.
 * CInstanceServer::Start picks a per-process name in the folder that InstanceFolder returns. It
 * then listens on a local socket there and writes an entry file holding the pid, the socket path
 * and the title. SetTitle rewrites that entry and Stop removes it. ListInstances reads the
 * entries, deletes those of ended processes and keeps the ones whose socket the user owns.
 * PostToInstance sends one decimal line to such a socket, and the receiving server checks the
 * sender with PeerUid before emitting MessagePosted.
 */
#include "platform/Instances.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform::instances {
namespace {

// Counts the servers started in this process, so two servers of one pid still get distinct names,
// such as 1234-1 and 1234-2.
std::atomic<int> g_serial{0};
const char kEntrySuffix[] = ".inst";

// A folder we may trust: a real folder (not a link), ours, closed to group and others.
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  // lstat rather than stat, so a symbolic link to someone else's folder is judged as a link and
  // refused.
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

bool OwnedByUs(const std::string& path, bool wantSocket) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  if (st.st_uid != getuid()) return false;
  return wantSocket ? S_ISSOCK(st.st_mode) : S_ISREG(st.st_mode);
}

bool ProcessRuns(int64_t pid) {
  if (pid <= 0) return false;
  // Signal 0 only probes, and EPERM means the process exists under another user. Pids of 0 or
  // below are refused first, because kill would then address process groups.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::string InstanceFolder() {
  std::string folder;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && IsPrivateFolder(runtime))
    folder = std::string(runtime) + "/kadro";
  else
    folder = "/tmp/kadro-" + std::to_string(getuid());
  // An existing folder is accepted here and then checked, so a folder made beforehand by another
  // user, or with wider permissions, yields "".
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
  return IsPrivateFolder(folder) ? folder : "";
}

std::vector<Instance> ListInstances() {
  std::vector<Instance> found;
  std::string folder = InstanceFolder();
  if (folder.empty()) return found;
  DIR* d = opendir(folder.c_str());
  if (!d) return found;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // Keeps only names longer than the suffix that end in it, so the .tmp files that WriteEntry
    // renames from are skipped.
    if (name.size() > sizeof kEntrySuffix - 1 &&
        name.compare(name.size() - (sizeof kEntrySuffix - 1), std::string::npos, kEntrySuffix) == 0)
      names.push_back(name);
  }
  closedir(d);
  // Sorted by name, so the result comes in the same order from call to call.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string entry = folder + "/" + name;
    if (!OwnedByUs(entry, false)) continue;
    std::ifstream in(entry, std::ios::binary);
    std::string pidLine, socketLine;
    // An entry needs the pid line and the socket line; everything after them, newlines included,
    // is the title.
    if (!std::getline(in, pidLine) || !std::getline(in, socketLine)) continue;
    std::stringstream rest;
    rest << in.rdbuf();
    Instance inst;
    // A pid line that is not a number gives 0, which ProcessRuns rejects, so such an entry is
    // deleted below.
    inst.pid = std::atoll(pidLine.c_str());
    inst.socketPath = socketLine;
    inst.title = rest.str();
    inst.entryPath = entry;
    if (!ProcessRuns(inst.pid)) {
      unlink(entry.c_str());
      continue;
    }
    // Checked after the pid, so the entry of a running process whose socket is missing or foreign
    // is skipped but left in place.
    if (!OwnedByUs(inst.socketPath, true)) continue;
    found.push_back(std::move(inst));
  }
  return found;
}

bool PostToInstance(const Instance& instance, int message) {
  if (!OwnedByUs(instance.socketPath, true)) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(instance.socketPath));
  if (!socket.waitForConnected(1000)) return false;
  // One decimal line per message; kWmClose, for example, is sent as 16 followed by a newline,
  // which is the form OnNewConnection parses.
  QByteArray line = QByteArray::number(message) + '\n';
  socket.write(line);
  bool ok = socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
  // Waits briefly, and only when the disconnect did not complete at once.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(200);
  return ok;
}

long PeerUid(intptr_t socketDescriptor) {
  struct ucred cred;
  socklen_t len = sizeof cred;
  // SO_PEERCRED gives the credentials the peer had when it connected; any failure gives -1, which
  // matches no real user id.
  if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
    return -1;
  return static_cast<long>(cred.uid);
}

CInstanceServer::CInstanceServer(QObject* parent) : QObject(parent) {}

CInstanceServer::~CInstanceServer() { Stop(); }

bool CInstanceServer::Start() {
  // A second Start on a running server changes nothing.
  if (m_server) return true;
  std::string folder = InstanceFolder();
  if (folder.empty()) return false;
  std::string base = folder + "/" + std::to_string(getpid()) + "-" + std::to_string(++g_serial);
  m_socketPath = base + ".sock";
  m_entryPath = base + kEntrySuffix;
  // Removes a leftover socket file at that path before listening on it.
  QLocalServer::removeServer(QString::fromStdString(m_socketPath));
  m_server = new QLocalServer(this);
  // Restricts the socket file to the user.
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(QString::fromStdString(m_socketPath))) {
    delete m_server;
    m_server = nullptr;
    return false;
  }
  connect(m_server, &QLocalServer::newConnection, this, &CInstanceServer::OnNewConnection);
  // The entry is written only once the socket listens, so a lister never finds this server's entry
  // before it can take connections.
  WriteEntry();
  return true;
}

void CInstanceServer::Stop() {
  if (!m_server) return;
  // The entry goes first, so other processes stop listing this window before its socket closes.
  unlink(m_entryPath.c_str());
  m_server->close();
  // A window may stop while it handles a message of one of the server's connections.
  m_server->disconnect(this);
  m_server->deleteLater();
  // Setting null makes later Stop calls, the destructor's included, do nothing.
  m_server = nullptr;
}

void CInstanceServer::SetTitle(const std::string& titleGbk) {
  // A title set before Start is kept and is written by Start.
  m_title = titleGbk;
  if (m_server) WriteEntry();
}

void CInstanceServer::WriteEntry() {
  // Written beside the entry and renamed into place, so a reader never sees half of it.
  std::string tmp = m_entryPath + ".tmp";
  // O_NOFOLLOW refuses a symbolic link planted at the temporary name.
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // Uses the layout ListInstances reads: the pid line, the socket line, then the title.
  std::string text = std::to_string(getpid()) + "\n" + m_socketPath + "\n" + m_title;
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  // On a short write the old entry stays as it was.
  if (ok) rename(tmp.c_str(), m_entryPath.c_str());
  else unlink(tmp.c_str());
}

void CInstanceServer::OnNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    // Connected before the uid check, so the socket is released on both paths.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (PeerUid(socket->socketDescriptor()) != static_cast<long>(getuid())) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
      // Only complete lines are taken, and a partial line waits for the next readyRead. Lines that
      // are not integers are dropped.
      while (socket->canReadLine()) {
        QByteArray line = socket->readLine().trimmed();
        bool ok = false;
        int message = line.toInt(&ok);
        if (ok) emit MessagePosted(message);
      }
    });
  }
}

}  // namespace platform::instances
