#pragma once
// Finding the main windows of other running instances and posting them a message, in
// place of enumerating top-level windows and PostMessage across processes.
//
// Every main window runs a CInstanceServer: a QLocalServer whose socket lives in the
// user's instance folder ($XDG_RUNTIME_DIR/kadro, else /tmp/kadro-<uid>), plus an entry
// file there naming the socket and the window's current title. Finding a window = reading
// those entries; posting = one line with the message number over the local socket.
//
// Only the same user's windows take part: the folder must belong to the user and be
// closed to others, entries and sockets of another owner are ignored, and a server drops
// a connection whose peer runs as another user.
#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

class QLocalServer;

namespace platform::instances {

constexpr int kWmClose = 0x0010;
constexpr int kWmUser6 = 0x0406;  // the keyword hand-over

struct Instance {
  int64_t pid = 0;
  std::string title;       // GBK
  std::string socketPath;  // POSIX
  std::string entryPath;   // POSIX
};

// The instance folder (POSIX), created when missing; "" when it cannot be used safely
// (owned by someone else or open to others).
std::string InstanceFolder();

// Every registered main window of this user whose process still runs (this process's
// own windows included). Entries of ended processes are removed.
std::vector<Instance> ListInstances();

// Posts the message to the window: true when the line was delivered to its socket.
bool PostToInstance(const Instance& instance, int message);

// The user id a connected local socket's peer runs as, -1 when it cannot be told.
long PeerUid(intptr_t socketDescriptor);

class CInstanceServer : public QObject {
  Q_OBJECT
 public:
  explicit CInstanceServer(QObject* parent = nullptr);
  ~CInstanceServer() override;

  // Starts listening and registers the entry with the current title. False when the
  // instance folder cannot be used or the socket cannot listen.
  bool Start();
  // Replaces the registered title (GBK).
  void SetTitle(const std::string& titleGbk);
  // Removes the entry and stops listening (also done by the destructor).
  void Stop();

 signals:
  // A message posted by another process of the same user.
  void MessagePosted(int message);

 private:
  void WriteEntry();
  void OnNewConnection();

  QLocalServer* m_server = nullptr;
  std::string m_title;
  std::string m_socketPath;
  std::string m_entryPath;
};

}  // namespace platform::instances
