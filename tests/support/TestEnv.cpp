/*
 * Gives one test a temporary root with drive_c, drive_d and drive_e folders and points
 * KADRO_DRIVES and KADRO_REGISTRY into it. The constructor remembers whether each variable was set
 * before, so the destructor can restore or unset it before removing the root. WriteFile and
 * ReadFile take paths relative to the root.
 */
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace stdfs = std::filesystem;

TestEnv::TestEnv() {
  std::string tmpl = (stdfs::temp_directory_path() / "kadro-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  m_root = tmpl;
  for (const char* d : {"c", "d", "e"}) stdfs::create_directories(m_root + "/drive_" + d);
  // Set-but-empty and unset are told apart, so the destructor can unset a variable rather than
  // leave it empty.
  if (const char* old = getenv("KADRO_DRIVES")) {
    m_hadDrives = true;
    m_oldDrives = old;
  }
  if (const char* old = getenv("KADRO_REGISTRY")) {
    m_hadRegistry = true;
    m_oldRegistry = old;
  }
  // For example "C=/tmp/kadro-test-ab12cd/drive_c;D=...;E=...".
  std::string drives = "C=" + m_root + "/drive_c;D=" + m_root + "/drive_d;E=" + m_root + "/drive_e";
  setenv("KADRO_DRIVES", drives.c_str(), 1);
  setenv("KADRO_REGISTRY", (m_root + "/registry.ini").c_str(), 1);
}

TestEnv::~TestEnv() {
  if (m_hadDrives) setenv("KADRO_DRIVES", m_oldDrives.c_str(), 1); else unsetenv("KADRO_DRIVES");
  if (m_hadRegistry) setenv("KADRO_REGISTRY", m_oldRegistry.c_str(), 1); else unsetenv("KADRO_REGISTRY");
  std::error_code ec;
  stdfs::remove_all(m_root, ec);
}

std::string TestEnv::Drive(char letter) const {
  // Drive('D') gives root + "/drive_d"; the letter is lowercased and not checked against the three
  // made folders.
  return m_root + "/drive_" + static_cast<char>(tolower(static_cast<unsigned char>(letter)));
}

void TestEnv::WriteFile(const std::string& relative, const std::string& bytes) const {
  stdfs::path p = stdfs::path(m_root) / relative;
  stdfs::create_directories(p.parent_path());
  // A temporary stream truncates any existing file and is flushed and closed at the end of the
  // statement.
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string TestEnv::ReadFile(const std::string& relative) const {
  std::ifstream in(stdfs::path(m_root) / relative, std::ios::binary);
  std::stringstream ss;
  // A missing file gives an empty string.
  ss << in.rdbuf();
  return ss.str();
}

std::string SourceDir() {
  const char* s = getenv("KADRO_SOURCE_DIR");
  // An empty variable counts as unset.
  return s && *s ? s : KADRO_DEFAULT_SOURCE_DIR;
}

std::string BinaryDir() {
  const char* s = getenv("KADRO_BINARY_DIR");
  return s && *s ? s : KADRO_DEFAULT_BINARY_DIR;
}
