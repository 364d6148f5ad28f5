#pragma once
// A temporary folder for one test, with every drive letter and the registry pointed into
// it through $KADRO_DRIVES and $KADRO_REGISTRY, so no test touches the user's files.
#include <string>

class TestEnv {
 public:
  TestEnv();
  ~TestEnv();
  TestEnv(const TestEnv&) = delete;
  TestEnv& operator=(const TestEnv&) = delete;

  const std::string& Root() const { return m_root; }      // POSIX path of the folder
  std::string Drive(char letter) const;                   // POSIX root of a drive
  // Writes a file given by a POSIX path relative to Root() (folders created).
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;

 private:
  std::string m_root;
  std::string m_oldDrives, m_oldRegistry;
  bool m_hadDrives = false, m_hadRegistry = false;
};

// The source tree's folder (for fixtures) and the build folder, from the test environment.
std::string SourceDir();
std::string BinaryDir();
