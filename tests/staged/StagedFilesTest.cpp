// The exit checks of staged program files, run in a program folder of a temporary drive.
#include "shell/staged/StagedFiles.h"

#include "platform/Shell.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace {

namespace stdfs = std::filesystem;

// Each test runs with a "program" folder inside a fresh TestEnv root as the working directory,
// with a "data" subfolder for the staged copies, and with the shell's execute hook swapped for a
// recorder so no program is started unless a test clears the hook.
class StagedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old working directory is saved first so TearDown can return to it before TestEnv removes
    // the temporary root.
    m_oldCwd = stdfs::current_path();
    m_program = env.Root() + "/program";
    stdfs::create_directories(m_program + "/data");
    // The checks take no folder argument, so the tests rely on them finding the program and data
    // files through the working directory.
    stdfs::current_path(m_program);
    // The hook records each call and answers true, so a check that asks the shell to run a program
    // sees success while nothing runs; tests read `calls` afterwards.
    platform::shell::SetHook([this](const platform::shell::ExecuteCall& call) {
      calls.push_back(call);
      return true;
    });
  }
  void TearDown() override {
    // The hook is cleared before the working directory is restored, so a later test without the
    // fixture starts real programs again.
    platform::shell::SetHook(nullptr);
    stdfs::current_path(m_oldCwd);
  }

  // Writes a program file (executable) or, for nullopt, makes sure there is none.
  void Put(const std::string& relative, const std::optional<std::string>& bytes) {
    // TestEnv paths are relative to its root, so the "program/" prefix lands the file in
    // m_program.
    std::string path = "program/" + relative;
    if (!bytes) {
      // std::filesystem::remove returns false when there is nothing to remove, so a case with no
      // file works whether or not an earlier case left one.
      stdfs::remove(env.Root() + "/" + path);
      return;
    }
    env.WriteFile(path, *bytes);
    // The execute bit set here is the one the copy case later expects to survive.
    chmod((env.Root() + "/" + path).c_str(), 0755);
  }
  ino_t Inode(const std::string& relative) {
    struct stat st {};
    // 0 when the file is missing, so a file absent both before and after compares equal.
    return stat((m_program + "/" + relative).c_str(), &st) == 0 ? st.st_ino : 0;
  }

  TestEnv env;
  std::string m_program;
  stdfs::path m_oldCwd;
  std::vector<platform::shell::ExecuteCall> calls;
};

// One row: the staged copy in data/ and the installed copy in the program folder (nullopt means
// absent), and whether the staged bytes must end up installed.
struct FolivonetCase {
  const char* name;
  std::optional<std::string> staged, installed;
  bool copied;
};

TEST_F(StagedFilesTest, FolivonetCopiedOnlyWhenTheStagedCopyDiffers) {
  const FolivonetCase cases[] = {
      {"no staged copy", std::nullopt, "old", false},
      {"equal copies", "same", "same", false},
      {"different copies", "new build", "old build", true},
      {"installed missing", "new build", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put("data/folivonet.exe", c.staged);
    Put("folivonet.exe", c.installed);
    ino_t before = Inode("folivonet.exe");

    // Every row expects 0, whether or not a copy was made.
    EXPECT_EQ(UpdateFolivonetExe(), 0);

    if (c.copied) {
      EXPECT_EQ(env.ReadFile("program/folivonet.exe"), *c.staged);
      struct stat st {};
      ASSERT_EQ(stat((m_program + "/folivonet.exe").c_str(), &st), 0);
      EXPECT_TRUE(st.st_mode & S_IXUSR) << "the copy keeps the execute bit";
    } else {
      // An unchanged inode shows the file was not replaced; in "equal copies" both hold "same",
      // and the inode and the content "same" must stay as they were.
      EXPECT_EQ(Inode("folivonet.exe"), before) << "the installed file is left alone";
      if (c.installed) {
        EXPECT_EQ(env.ReadFile("program/folivonet.exe"), *c.installed);
      }
    }
    // The copy never goes through the shell hook.
    EXPECT_TRUE(calls.empty());
  }
}

struct LauncherCase {
  const char* name;
  std::optional<std::string> staged, installed;
  int differs;
};

TEST_F(StagedFilesTest, UpdaterStartedOnlyForADifferentStagedLauncher) {
  const LauncherCase cases[] = {
      {"no staged launcher", std::nullopt, "launcher", 0},
      {"equal launchers", "launcher", "launcher", 0},
      {"different launchers", "launcher v2", "launcher v1", 1},
      {"installed launcher missing", "launcher v2", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's recorder accumulates across loop iterations, so each row starts from an empty
    // list.
    calls.clear();
    Put("data/kadro.exe", c.staged);
    Put("kadro.exe", c.installed);

    // When the launchers differ, the two calls together must leave exactly one hook call, so the
    // updater is not started twice.
    EXPECT_EQ(CheckLauncherUpdate(), c.differs);
    RunStagedFileChecks();

    if (c.differs) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].file, "np.exe");
      EXPECT_EQ(calls[0].parameters, "update");
      // An empty folder is expected in the recorded call.
      EXPECT_EQ(calls[0].folder, "");
      // The staged launcher is np.exe's to deal with: it stays where it is.
      EXPECT_EQ(env.ReadFile("program/data/kadro.exe"), *c.staged);
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST_F(StagedFilesTest, BothChecksRunInOneExitStep) {
  // Both staged files differ from their installed copies, so one exit step must both copy the
  // reader and start the updater once.
  Put("data/folivonet.exe", "reader v2");
  Put("folivonet.exe", "reader v1");
  Put("data/kadro.exe", "launcher v2");
  Put("kadro.exe", "launcher v1");

  RunStagedFileChecks();

  EXPECT_EQ(env.ReadFile("program/folivonet.exe"), "reader v2");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].parameters, "update");
}

// Without the hook: the real np.exe of the program folder runs with "update" as its one
// argument, in the program folder.
TEST_F(StagedFilesTest, RealUpdaterOfTheProgramFolderGetsUpdate) {
  // Without the hook the shell really executes np.exe, which Put makes executable.
  platform::shell::SetHook(nullptr);
  // The script writes to a temporary name and renames it, so the marker only appears complete;
  // because the name is relative, finding it in m_program shows the script ran in the program
  // folder.
  Put("np.exe", "#!/bin/sh\nprintf '%s' \"$1\" > np-ran.tmp && mv np-ran.tmp np-ran.txt\n");
  Put("data/kadro.exe", "launcher v2");
  Put("kadro.exe", "launcher v1");

  RunStagedFileChecks();

  const std::string marker = m_program + "/np-ran.txt";
  // The updater may still be running when RunStagedFileChecks returns, so the test polls up to 500
  // times 10 ms, 5 seconds.
  for (int i = 0; i < 500 && !stdfs::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(stdfs::exists(marker)) << "np.exe was not started";
  EXPECT_EQ(env.ReadFile("program/np-ran.txt"), "update");
}

}  // namespace
