// kadro.exe run as the user runs it: copied into a temporary program folder with a
// kadro.ini that points at the local service, the splash offscreen, a stub kadromain.exe
// that records its arguments. Covers the update pass over the service's page variants
// and the start of the main program.
#include "platform/GbkText.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Fixture(const std::string& name) {
  return Slurp(SourceDir() + "/tools/localservice/www/127.0.0.1/update/files/" + name);
}

// Runs the program and waits for it (30 s at most); its exit status, -1 when killed.
// fileSizeLimit > 0 caps every file the program writes (writes past it fail).
int RunProgram(const std::string& program, const std::vector<std::string>& args,
        const std::vector<std::string>& extraEnv, rlim_t fileSizeLimit = 0) {
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> envp, argv;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText{program};
  argText.insert(argText.end(), args.begin(), args.end());
  for (auto& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    if (fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit {fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  for (auto deadline = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < deadline;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(5ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

class LauncherRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_program = env.Root() + "/program/";
    stdfs::create_directories(m_program);
    stdfs::copy_file(BinaryDir() + "/program/kadro.exe", m_program + "kadro.exe");
    SetUpdateUrl(svc.Url(""));
  }

  // kadro.ini of the program folder (GBK, CRLF), as a user would edit it.
  void SetUpdateUrl(const std::string& base) {
    Write("kadro.ini", "[UPDATE_URL]\r\n" + base + "\r\n[MAKER_SITE]\r\nhttp://maker.example/\r\n");
  }
  void UseVariant(const std::string& name) { SetUpdateUrl(svc.Url("/update/variant/" + name)); }

  void AddStubMainProgram() {
    Write("kadromain.exe",
          "#!/bin/sh\n"
          "dir=$(dirname \"$0\")\n"
          "{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$dir/args.tmp\"\n"
          "mv \"$dir/args.tmp\" \"$dir/args.txt\"\n");
    stdfs::permissions(m_program + "kadromain.exe", stdfs::perms::owner_all, stdfs::perm_options::add);
  }

  int Launch(const std::vector<std::string>& args = {}, rlim_t fileSizeLimit = 0) {
    return RunProgram(m_program + "kadro.exe", args,
               {"KADRO_TEST_CLOSE_DELAY_MS=0", "KADRO_TEST_MESSAGEBOX_LOG=" + env.Root() + "/messages.txt",
                "QT_QPA_PLATFORM=offscreen"},
               fileSizeLimit);
  }

  // What the stub main program recorded: its argument count and each argument in [].
  std::string MainProgramArguments() {
    for (auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
      if (stdfs::exists(m_program + "args.txt")) return Slurp(m_program + "args.txt");
      std::this_thread::sleep_for(10ms);
    }
    return "(not started)";
  }

  // Targets of the requests for files (the page request left out).
  std::vector<std::string> FileRequests() const {
    std::vector<std::string> targets;
    for (const auto& r : svc.Requests())
      if (r.target.find("/kadro/main.asp") == std::string::npos) targets.push_back(r.target);
    return targets;
  }

  void Write(const std::string& relative, const std::string& bytes) {
    stdfs::create_directories(stdfs::path(m_program + relative).parent_path());
    std::ofstream(m_program + relative, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) { return Slurp(m_program + relative); }
  bool Exists(const std::string& relative) { return stdfs::exists(m_program + relative); }
  void ExpectNoTemporaryFiles() {
    EXPECT_FALSE(Exists("data/data_tmp.dat"));
    EXPECT_FALSE(Exists("data/data_tmp.unz"));
  }

  TestEnv env;
  LocalService svc;
  std::string m_program;  // POSIX path ending in '/'
};

TEST_F(LauncherRunTest, MainProgramGetsTheFirstPlainArgumentCutAtItsFirstBlank) {
  struct Case {
    std::vector<std::string> args;
    std::string recorded;
  };
  const Case cases[] = {
      {{}, "0\n"},
      {{"-x", "KEY:abc"}, "1\n[KEY:abc]\n"},
      {{"KEY:新 书"}, "1\n[KEY:新]\n"},
      {{"/p", "first", "second"}, "1\n[first]\n"},
  };
  AddStubMainProgram();
  for (const Case& c : cases) {
    stdfs::remove(m_program + "args.txt");
    EXPECT_EQ(Launch(c.args), 0);
    EXPECT_EQ(MainProgramArguments(), c.recorded) << (c.args.empty() ? "" : c.args.back());
  }
  EXPECT_FALSE(stdfs::exists(env.Root() + "/messages.txt"));
}

TEST_F(LauncherRunTest, MissingMainProgramIsReportedAndNothingStarts) {
  EXPECT_EQ(Launch({"KEY:abc"}), 0);
  EXPECT_EQ(Slurp(env.Root() + "/messages.txt"),
            GBK("执行文件未找到,请从官网下载最新版本软件,谢谢 ") + "\r\n" + GBK("官网 ") + "http://maker.example/\n");
  // Without a reachable service the main program is started all the same.
  SetUpdateUrl("http://127.0.0.1:1");
  AddStubMainProgram();
  EXPECT_EQ(Launch(), 0);
  EXPECT_EQ(MainProgramArguments(), "0\n");
}

TEST_F(LauncherRunTest, PageIsKeptAndPlainAndPackedFilesArriveOnce) {
  ASSERT_EQ(Launch(), 0);
  std::string page = Read("data/main.htm");
  EXPECT_NE(page.find("[HTML_END]"), std::string::npos);
  EXPECT_NE(page.find("data\\notice.txt " + svc.Url("/update/zip/notice.txt.zip")), std::string::npos);
  EXPECT_EQ(Read("data/readme.txt"), Fixture("readme.txt"));
  EXPECT_EQ(Read("data/notice.txt"), Fixture("notice.txt"));
  EXPECT_EQ(Read("data/scroll.html"), Fixture("scroll.html"));
  EXPECT_EQ(Read("data/eng3.db"), Fixture("eng3.db"));
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{"/update/files/readme.txt", "/update/zip/notice.txt.zip",
                                                      "/update/files/scroll.html", "/update/files/eng3.db"}));
  ExpectNoTemporaryFiles();

  // Every file is current now: the next start fetches only the page.
  ASSERT_EQ(Launch(), 0);
  EXPECT_EQ(FileRequests().size(), 4u);
  EXPECT_EQ(svc.Requests().size(), 6u);
}

TEST_F(LauncherRunTest, UnacceptedPageLeavesTheOldTemplateAndTouchesNothing) {
  for (const char* variant : {"noend", "endfirst", "empty"}) {
    Write("data/main.htm", "old template\r\n");
    UseVariant(variant);
    ASSERT_EQ(Launch(), 0) << variant;
    EXPECT_EQ(Read("data/main.htm"), "old template\r\n") << variant;
  }
  EXPECT_EQ(FileRequests(), std::vector<std::string>{});
  EXPECT_FALSE(Exists("data/readme.txt"));
}

TEST_F(LauncherRunTest, FailedWriteOfThePageKeepsTheOldTemplateWhole) {
  // Writes past 200 bytes fail; the page is longer than that.
  Write("data/main.htm", "old template\r\n");
  ASSERT_EQ(Launch({}, 200), 0);
  EXPECT_EQ(Read("data/main.htm"), "old template\r\n");
  EXPECT_EQ(FileRequests(), std::vector<std::string>{});
}

TEST_F(LauncherRunTest, ListWithoutEndLineRunsToTheEndOfThePage) {
  UseVariant("nolistend");
  ASSERT_EQ(Launch(), 0);
  EXPECT_EQ(Read("data/readme.txt"), Fixture("readme.txt"));
  EXPECT_EQ(Read("data/notice.txt"), Fixture("notice.txt"));  // "qm1" URL: unpacked
  ExpectNoTemporaryFiles();
}

TEST_F(LauncherRunTest, ListLinesFollowTheirRules) {
  UseVariant("listrules");
  ASSERT_EQ(Launch(), 0);
  // Requested: the entries of the list, the " //" line among them (fetched but never
  // copied: its digest field cannot match); the line with two fields and the cut line
  // are no entries, and nothing before the begin line or after the exact end line is.
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{"/update/files/readme.txt?n=blank",
                                                      "/update/files/readme.txt?n=first",
                                                      "/update/files/readme.txt?n=extra",
                                                      "/update/files/readme.txt?n=afterlower"}));
  for (const char* f : {"first.txt", "extra.txt", "afterlower.txt"}) EXPECT_TRUE(Exists(std::string("data/") + f)) << f;
  for (const char* f : {"blank.txt", "comment.txt", "before.txt", "after.txt", "twofields.txt", "long.txt"})
    EXPECT_FALSE(Exists(std::string("data/") + f)) << f;
}

TEST_F(LauncherRunTest, FailedEntriesChangeNothingAndThePassGoesOn) {
  UseVariant("failures");
  ASSERT_EQ(Launch(), 0);
  EXPECT_EQ(Read("data/last.txt"), Fixture("readme.txt"));
  for (const char* f : {"mismatch.txt", "mismatchzip.txt", "upper.txt", "missing.txt", "notzip.txt", "refused.txt",
                        "notice.txt", "readme.txt"})
    EXPECT_FALSE(Exists(std::string("data/") + f)) << f;
  ExpectNoTemporaryFiles();
  // An upper-case digest never matches: fetched again at every start.
  ASSERT_EQ(Launch(), 0);
  int upper = 0;
  for (const auto& t : FileRequests()) upper += t.find("n=upper") != std::string::npos;
  EXPECT_EQ(upper, 2);
}

TEST_F(LauncherRunTest, PathsOutsideTheProgramFolderAreRefused) {
  UseVariant("traversal");
  ASSERT_EQ(Launch(), 0);
  EXPECT_EQ(FileRequests(), (std::vector<std::string>{"/update/files/readme.txt?n=inside"}));
  EXPECT_TRUE(Exists("data/inside.txt"));
  for (const char* f : {"escape1.txt", "escape2.txt", "escape3.txt"})
    EXPECT_FALSE(stdfs::exists(env.Root() + "/" + f)) << f;
}

TEST_F(LauncherRunTest, ReplacedFilesKeepTheirPlaceAndTheirExecuteBit) {
  Write("data/same.txt", "old same\r\n");
  Write("data/keep.txt", "old keep\r\n");
  Write("tool.exe", "#!/bin/sh\necho old tool\n");
  stdfs::permissions(m_program + "tool.exe", stdfs::perms(0755));
  UseVariant("replace");
  ASSERT_EQ(Launch(), 0);
  // The archive's entry is named like its target: the new file stays installed.
  EXPECT_EQ(Read("data/same.txt"), Fixture("same.txt"));
  // A packed file that fails its digest leaves the installed one as it was.
  EXPECT_EQ(Read("data/keep.txt"), "old keep\r\n");
  EXPECT_EQ(Read("tool.exe"), Fixture("tool.exe"));
  auto executable = [&](const std::string& f) {
    return (stdfs::status(m_program + f).permissions() & stdfs::perms::owner_exec) != stdfs::perms::none;
  };
  EXPECT_TRUE(executable("tool.exe"));
  // A program that arrives new can be started.
  EXPECT_EQ(Read("data/newtool.exe"), Fixture("tool.exe"));
  EXPECT_TRUE(executable("data/newtool.exe"));
  ExpectNoTemporaryFiles();
}

}  // namespace
