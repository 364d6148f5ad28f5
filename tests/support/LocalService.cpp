/*
 * Runs the built kadro_localservice as a child process for one test and reads back what it logged.
 * The constructor makes a temporary folder, forks and execs the service with port 0, and waits for
 * the "PORT n" line it prints on a pipe; Url builds addresses from that port. Requests re-reads
 * the tab-separated log file on each call and percent-decodes its fields. Stop, called by the
 * destructor and by a failed start, ends the child and removes the folder.
 */
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace stdfs = std::filesystem;

namespace {

// Percent-decodes one log field: "a%20b" becomes "a b"; a '%' with fewer than two characters after
// it is kept as is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string LocalService::Request::Header(const std::string& name) const {
  // A linear search in logged order, so with duplicate names the first one wins.
  for (const auto& [k, v] : headers)
    if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
  return "";
}

LocalService::LocalService(const std::string& www, const std::string& stateDir) {
  std::string program = BinaryDir() + "/tools/localservice/kadro_localservice";
  std::string fixtures = www.empty() ? SourceDir() + "/tools/localservice/www" : www;
  // mkdtemp replaces the XXXXXX in place, which the writable data() of a std::string allows.
  std::string tmpl = (stdfs::temp_directory_path() / "kadro-service-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("LocalService: mkdtemp failed");
  m_dir = tmpl;
  m_logPath = m_dir + "/requests.log";
  const std::string state = stateDir.empty() ? m_dir : stateDir;

  // The clients take their proxy from the environment; the service is never behind one.
  setenv("no_proxy", "localhost,127.0.0.0/8", 0);
  // Both spellings are set because clients may read either; the overwrite flag 0 keeps a value
  // already in the environment.
  setenv("NO_PROXY", "localhost,127.0.0.0/8", 0);

  int out[2];
  // O_CLOEXEC keeps these ends out of other programs; dup2 gives the child's stdout a descriptor
  // without that flag, so it survives execl.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("LocalService: pipe failed");
  // Taken before fork so the child can tell whether this process already ended.
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("LocalService: fork failed");
  if (pid == 0) {
    // The service goes with the test process, even when that one dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent gone before prctl would never send the death signal, so the child gives up instead
    // of running unowned.
    if (getppid() != parent) _exit(1);
    dup2(out[1], STDOUT_FILENO);
    execl(program.c_str(), program.c_str(), "--port", "0", "--www", fixtures.c_str(), "--log",
          m_logPath.c_str(), "--state", state.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails.
    _exit(127);
  }
  m_pid = pid;
  // With the parent's write end closed, read returns 0 once the child exits without printing.
  close(out[1]);

  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Reads until a whole line arrived or 20 seconds passed; the 200 ms poll timeout lets the loop
  // recheck the deadline.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[64];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  // A line such as "PORT 41234\n" yields 41234, since atoi stops at the newline; any other reply
  // leaves m_port at 0.
  if (line.compare(0, 5, "PORT ") == 0) m_port = std::atoi(line.c_str() + 5);
  if (m_port <= 0) {
    // A throwing constructor gets no destructor call, so the child and the folder are cleaned up
    // here.
    Stop();
    throw std::runtime_error("LocalService: " + program + " did not start");
  }
}

LocalService::~LocalService() { Stop(); }

void LocalService::Stop() {
  // Stop can run twice: the pid is reset to -1 and the folder name cleared.
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    // waitpid is retried when a signal interrupts it, so the child is reaped.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
  }
  if (!m_dir.empty()) {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    stdfs::remove_all(m_dir, ec);
    m_dir.clear();
  }
}

std::string LocalService::Url(const std::string& address, const std::string& path) const {
  return "http://" + address + ":" + std::to_string(m_port) + path;
}

std::vector<LocalService::Request> LocalService::Requests() const {
  std::vector<Request> all;
  // Opened anew on each call, so the result holds everything logged up to now; a missing log gives
  // an empty list.
  std::ifstream in(m_logPath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    std::string f;
    while (std::getline(split, f, '\t')) fields.push_back(f);
    if (fields.size() == 4) fields.emplace_back();  // an empty body ends the line
    if (fields.size() < 5) continue;
    Request r;
    r.address = fields[0];
    r.method = Unescape(fields[1]);
    r.target = Unescape(fields[2]);
    // std::stoul throws on a length field that is not a number.
    r.bodyLength = std::stoul(fields[3]);
    r.body = Unescape(fields[4]);
    for (size_t i = 5; i < fields.size(); ++i) {
      std::string h = Unescape(fields[i]);
      size_t colon = h.find(": ");
      // Header fields without ": " are skipped.
      if (colon == std::string::npos) continue;
      r.headers.emplace_back(h.substr(0, colon), h.substr(colon + 2));
    }
    all.push_back(std::move(r));
  }
  return all;
}
