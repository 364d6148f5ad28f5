// The one command-line argument, and "exit" closing other instances' windows through the
// instance registry.
#include "platform/Instances.h"
#include "shell/app/AppGlobals.h"
#include "shell/app/WindowFinder.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <sys/stat.h>

namespace {

using platform::instances::CInstanceServer;

// ParseCommandArgument skips switches that start with '/' or '-' but takes the value that follows
// them ("offscreen"); only the first remaining argument is returned, with spaces and Chinese kept
// intact, and no argument gives "".
TEST(CommandArgumentTest, FirstArgumentThatIsNotASwitch) {
  struct Case {
    QStringList args;
    const char* expected;  // UTF-8
  } cases[] = {
      {{}, ""},
      {{"exit"}, "exit"},
      {{"hide"}, "hide"},
      {{"/p"}, ""},
      {{"/p", "hide"}, "hide"},
      {{"-platform", "offscreen"}, "offscreen"},
      {{"KEY:三国 演义"}, "KEY:三国 演义"},
      {{"KEY:a", "exit"}, "KEY:a"},
  };
  // U converts the result to UTF-8 for comparison, and the joined arguments label any failure.
  for (const Case& c : cases)
    EXPECT_EQ(U(ParseCommandArgument(c.args)), c.expected) << c.args.join(' ').toStdString();
}

// A private runtime folder for the registry of one test.
class InstancesTest : public ::testing::Test {
 protected:
  // SetUp keeps any existing XDG_RUNTIME_DIR, points it at a fresh 0700 folder under the test root
  // so each test's registry starts empty, and shortens the close wait to 60.
  void SetUp() override {
    const char* old = getenv("XDG_RUNTIME_DIR");
    if (old) m_oldRuntime = old, m_hadRuntime = true;
    std::string run = m_env.Root() + "/run";
    // The mode matters: AFolderOpenToOthersIsNotUsed shows that a folder others can write to is
    // refused.
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    SetCloseOtherInstancesWait(60);
  }
  // TearDown puts the wait back to 300 and restores the old runtime folder, or unsets it if there
  // was none.
  void TearDown() override {
    SetCloseOtherInstancesWait(300);
    if (m_hadRuntime) setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }

  // A peer window that records what it is posted and goes away on WM_CLOSE unless told
  // to stay.
  struct Peer {
    // Peer registers a live instance with the given title and records each posted message; on
    // kWmClose it stops its server only when closes is true, so a false peer behaves like a window
    // that stays open.
    Peer(const std::string& titleUtf8, bool closes) {
      server.Start();
      server.SetTitle(G(titleUtf8));
      QObject::connect(&server, &CInstanceServer::MessagePosted, [this, closes](int m) {
        messages.push_back(m);
        if (m == platform::instances::kWmClose && closes) server.Stop();
      });
    }
    CInstanceServer server;
    std::vector<int> messages;
  };

  TestEnv m_env;
  std::string m_oldRuntime;
  bool m_hadRuntime = false;
};

// With an empty registry there is nothing to close, and CloseOtherInstances reports 1.
TEST_F(InstancesTest, ExitWithNoOtherInstance) {
  EXPECT_TRUE(platform::instances::ListInstances().empty());
  EXPECT_EQ(CloseOtherInstances(), 1);
}

TEST_F(InstancesTest, ExitClosesAPlainPageWindow) {
  // A title ending in " - Novarel小说下载器" is a page window: it gets exactly one kWmClose, and once
  // it stops, the registry is empty.
  Peer peer("第一章 - Novarel小说下载器", true);
  EXPECT_EQ(CloseOtherInstances(), 1);
  EXPECT_EQ(peer.messages, std::vector<int>{platform::instances::kWmClose});
  EXPECT_TRUE(platform::instances::ListInstances().empty());
}

TEST_F(InstancesTest, ExitLeavesAWindowShowingItsMainPage) {
  // A title that is exactly the main title is left alone and receives nothing.
  Peer peer("Novarel小说下载器", true);
  EXPECT_EQ(CloseOtherInstances(), 1);
  EXPECT_TRUE(peer.messages.empty());
}

TEST_F(InstancesTest, ExitGivesUpAfterThreePasses) {
  // A peer that ignores the close receives three kWmClose messages, one per pass, and the result
  // is 0.
  Peer peer("x - Novarel小说下载器", false);
  EXPECT_EQ(CloseOtherInstances(), 0);
  EXPECT_EQ(peer.messages.size(), 3u);
}

TEST_F(InstancesTest, FinderComparesTheLowerCasedEnd) {
  // "NOVAREL" still matches because the ends are compared lower-cased, while a title that only
  // begins with the name is not found.
  Peer upper("A Page - NOVAREL小说下载器", false);
  Peer other("Novarel小说下载器 - elsewhere", false);
  CWindowFinder finder;
  auto found = finder.Find(G(" - Novarel小说下载器"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(U(found->title), "A Page - NOVAREL小说下载器");
  CWindowFinder none;
  EXPECT_FALSE(none.Find(G("nothing like it")).has_value());
}

TEST_F(InstancesTest, WindowsOfAnotherUserAreNeitherFoundNorClosed) {
  // Handing files to uid 65534 needs root, so the test is skipped otherwise.
  if (getuid() != 0) GTEST_SKIP() << "needs to hand files to another user";
  Peer foreign("x - Novarel小说下载器", true);
  auto all = platform::instances::ListInstances();
  ASSERT_EQ(all.size(), 1u);
  // Once the entry file belongs to another user, ListInstances hides it and CloseOtherInstances
  // posts nothing yet reports 1.
  ASSERT_EQ(chown(all[0].entryPath.c_str(), 65534, 65534), 0);
  EXPECT_TRUE(platform::instances::ListInstances().empty());
  EXPECT_EQ(CloseOtherInstances(), 1);
  EXPECT_TRUE(foreign.messages.empty());
  // A registry entry naming a socket that belongs to someone else is ignored too.
  ASSERT_EQ(chown(all[0].entryPath.c_str(), 0, 0), 0);
  // With the entry back under root but the socket given away, the instance is still hidden, and a
  // direct PostToInstance fails.
  ASSERT_EQ(chown(all[0].socketPath.c_str(), 65534, 65534), 0);
  EXPECT_TRUE(platform::instances::ListInstances().empty());
  EXPECT_FALSE(platform::instances::PostToInstance(all[0], platform::instances::kWmClose));
}

TEST_F(InstancesTest, AFolderOpenToOthersIsNotUsed) {
  std::string folder = platform::instances::InstanceFolder();
  ASSERT_FALSE(folder.empty());
  // A world-writable folder makes InstanceFolder return "" and Start fail; mode 0700 is restored
  // afterwards for the later calls.
  chmod(folder.c_str(), 0777);
  EXPECT_EQ(platform::instances::InstanceFolder(), "");
  CInstanceServer server;
  EXPECT_FALSE(server.Start());
  chmod(folder.c_str(), 0700);
}

TEST_F(InstancesTest, EntriesOfEndedProcessesAreDropped) {
  std::string folder = platform::instances::InstanceFolder();
  std::string entry = folder + "/999999999-1.inst";
  {
    // The entry holds a pid line, a socket path line and a title, and its pid 999999999 names no
    // running process, so ListInstances skips it and deletes the file.
    std::ofstream(entry) << "999999999\n" << folder << "/999999999-1.sock\nold - Novarel";
  }
  EXPECT_TRUE(platform::instances::ListInstances().empty());
  EXPECT_FALSE(std::filesystem::exists(entry));
}

TEST_F(InstancesTest, PostedKeyHandOverArrivesAsAMessage) {
  Peer peer("Novarel小说下载器", false);
  auto all = platform::instances::ListInstances();
  ASSERT_EQ(all.size(), 1u);
  // Delivery is asynchronous, so WaitFor polls until MessagePosted has recorded kWmUser6.
  EXPECT_TRUE(platform::instances::PostToInstance(all[0], platform::instances::kWmUser6));
  ASSERT_TRUE(WaitFor([&] { return !peer.messages.empty(); }));
  EXPECT_EQ(peer.messages[0], platform::instances::kWmUser6);
}

}  // namespace
