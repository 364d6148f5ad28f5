#pragma once
// Fixtures of the share tests: a working folder whose data\main.htm names the local
// service's reading-share route, the reports that route received, and a stub
// folivonet.exe in the test program's folder that logs every start.
#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QDeadlineTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline const char kShareService[] = "/readbook/si.asp";

struct ShareReport {
  std::string digest, size, name, user, answer;  // name and user decoded, GBK
};

// The reports the service received, oldest first.
inline std::vector<ShareReport> ReceivedReports(const LocalService& svc) {
  CHttpGetClient client;
  std::string text;
  client.GetText(svc.Url("/readbook/received"), text);
  std::vector<ShareReport> reports;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    if (f.size() == 5) reports.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return reports;
}

// A temporary working folder (the program's data\ lives below it) for the test's life.
class WorkFolderWithService {
 public:
  explicit WorkFolderWithService(const LocalService& svc) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(m_env.Root());
    std::filesystem::create_directories("data");
    WriteMainConfig(svc.Url(kShareService), "127.0.0.1", "8600", "0", "100000000");
  }
  ~WorkFolderWithService() { std::filesystem::current_path(m_old); }

  void WriteMainConfig(const std::string& url, const std::string& ip, const std::string& port,
                       const std::string& min, const std::string& max) const {
    std::string page;
    auto key = [&page](const char* name, const std::string& value) {
      if (!value.empty()) page += std::string(name) + "\r\n" + value + "\r\n";
    };
    key("[READ_BOOK_SI_URL]", url);
    key("[READ_BOOK_SI_SERVER_IP]", ip);
    key("[READ_BOOK_SI_SERVER_PORT]", port);
    key("[READ_BOOK_MIN]", min);
    key("[READ_BOOK_MAX]", max);
    m_env.WriteFile("data/main.htm", page);
  }
  // The do-not-ask flag and sharer of data\share.ini (UTF-8 name).
  void WriteShareSettings(const std::string& sharerUtf8, int noShow) const {
    m_env.WriteFile("data/share.ini", "[USER]\r\n" + platform::Utf8ToGbk(sharerUtf8) + "\r\n[NO_SHOW]\r\n" +
                                          std::to_string(noShow) + "\r\n");
  }
  const TestEnv& Env() const { return m_env; }

 private:
  TestEnv m_env;
  std::filesystem::path m_old;
};

// folivonet.exe in the program folder: a script that appends its one argument to a log.
class FolivonetStub {
 public:
  FolivonetStub() {
    const std::string folder = platform::fs::ToPosix(GetAppFolder());
    m_program = folder + "folivonet.exe";
    m_log = folder + "folivonet-starts.txt";
    std::filesystem::remove(m_log);
    std::ofstream(m_program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/folivonet-starts.txt\"\n";
    std::filesystem::permissions(m_program, std::filesystem::perms::owner_all);
  }
  ~FolivonetStub() {
    Remove();
    std::filesystem::remove(m_log);
  }
  void Remove() { std::filesystem::remove(m_program); }

  // The parameter lines of the starts so far (UTF-8), once there are at least `count` of
  // them or ten seconds have passed.
  std::vector<std::string> WaitForStarts(size_t count) const {
    QDeadlineTimer deadline(10000);
    std::vector<std::string> starts;
    do {
      starts.clear();
      std::ifstream in(m_log);
      for (std::string line; std::getline(in, line);) starts.push_back(line);
      if (starts.size() >= count) break;
      QThread::msleep(20);
    } while (!deadline.hasExpired());
    return starts;
  }

 private:
  std::string m_program;
  std::string m_log;
};
