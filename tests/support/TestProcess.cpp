// Linked into every test program (kadro_add_test): before main, the program gets
// - a runtime folder of its own ($XDG_RUNTIME_DIR, removed at exit), so the main windows
//   it makes and the programs it starts register in an instance registry that neither a
//   user's running copy nor another test program sees: an "exit" or a second start in a
//   test never reaches a user's window;
// - a closed port for the built-in addresses ($KADRO_TEST_DEFAULT_PORT, read by
//   AppSettings::Default), so a default that a test reaches by accident is refused
//   instead of reaching a running demo's service on 8400.
// The programs a test starts inherit both.
#include "tests/support/ClosedPort.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const char kOwnerVariable[] = "KADRO_TEST_PROCESS_RUNTIME";

class TestProcess {
 public:
  TestProcess() : m_pid(getpid()) {
    // A test program run again by its own death tests keeps its parent's folder and port:
    // the parent removes the one and holds the other.
    if (std::getenv(kOwnerVariable)) return;
    std::string folder = (std::filesystem::temp_directory_path() / "kadro-run-XXXXXX").string();
    if (mkdtemp(folder.data())) {  // 0700, as a runtime folder must be
      m_runtime = folder;
      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
      setenv(kOwnerVariable, folder.c_str(), 1);
    }
    if (const int port = ReserveClosedPort()) setenv("KADRO_TEST_DEFAULT_PORT", std::to_string(port).c_str(), 1);
  }
  ~TestProcess() {
    // A forked child that ends through exit() leaves its parent's folder alone.
    if (m_runtime.empty() || getpid() != m_pid) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_runtime, ignored);
  }

 private:
  pid_t m_pid;
  std::string m_runtime;
};

const TestProcess g_testProcess;

}  // namespace
