#pragma once
// A program folder of its own for each test (the working folder while the test runs),
// with data files written by the test, scrambled with the data or filter key.
#include "foundation/config/AppSettings.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldFolder = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/prog/data");
    std::filesystem::current_path(m_env.Root() + "/prog");
  }
  void TearDown() override {
    std::filesystem::current_path(m_oldFolder);
    AppSettings::ClearOverrides();
  }

  static std::string Scramble(std::string bytes, const std::string& key) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
  }
  // A file of the program folder, e.g. "data/a.dat".
  void Write(const std::string& relative, const std::string& bytes) { m_env.WriteFile("prog/" + relative, bytes); }
  void WriteScrambled(const std::string& relative, const std::string& text, const char* keyName) {
    Write(relative, Scramble(text, AppSettings::Get(keyName)));
  }
  void WriteMain(const std::string& text) { Write("data/main.htm", text); }

 private:
  TestEnv m_env;
  std::filesystem::path m_oldFolder;
};
