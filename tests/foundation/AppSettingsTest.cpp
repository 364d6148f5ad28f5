// The built-in addresses inside a test program: the test support has pointed them at a
// port where nothing answers, so no test reaches a running demo's service on 8400 through
// a default it forgot to override; the sites' host-match texts keep theirs.
#include "foundation/config/AppSettings.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(AppSettingsTest, DefaultAddressesOfATestNameAClosedPort) {
  const char* port = std::getenv("KADRO_TEST_DEFAULT_PORT");
  ASSERT_NE(port, nullptr);
  ASSERT_STRNE(port, "8400");
  for (const char* key : {"[UPDATE_URL]", "[SERVICE_URL]", "[BOOKSTORE_URL]", "[SETUP_URL]", "[MAKER_SITE]"})
    EXPECT_EQ(AppSettings::Default(key).rfind(std::string("http://127.0.0.1:") + port, 0), 0u) << key;
  EXPECT_EQ(AppSettings::Default("[SETUP_URL]"), std::string("http://127.0.0.1:") + port + "/setup/");
  EXPECT_EQ(AppSettings::Default("[SITE_A]"), "127.0.0.11:8400");

  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(std::atoi(port)));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  EXPECT_NE(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(errno, ECONNREFUSED);
  close(fd);
}

TEST(AppSettingsTest, ATestProgramHasARuntimeFolderOfItsOwn) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(runtime, nullptr);
  EXPECT_NE(std::string(runtime).find("kadro-run-"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(runtime, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
