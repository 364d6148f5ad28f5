#include "novels/p2p/ClientId.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <cstdio>
#include <random>

namespace {

constexpr size_t kMinStoredLength = 5;
constexpr size_t kMaxStoredLength = 200;

}  // namespace

std::string ClientIdFilePath() { return GetProgramFilesFolder() + "qmsoft\\cidqmtxt2.ini"; }

std::string MakeClientId(std::time_t now) {
  // A generator of our own, seeded with the time in seconds just before the draw, so the
  // identifier does not reseed the C library's shared one.
  std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(now));
  std::uniform_int_distribution<int> draw(0, 32767);
  const int first = draw(generator);
  const int second = draw(generator);
  const int third = draw(generator);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[64];
  std::snprintf(buf, sizeof buf, "CID|V2|QM%05d%05d%05d|%04d%02d%02d%02d%02d%02d", third, second, first,
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec);
  return buf;
}

std::string GetClientId() {
  if (!g_clientId.empty()) return g_clientId;
  const std::string path = ClientIdFilePath();
  CreatePathFolders(path);
  CConfigTemplate file;
  file.Load(path);
  std::string id = file.GetValue("[CID]");
  if (id.size() < kMinStoredLength || id.size() > kMaxStoredLength) {
    id = MakeClientId(std::time(nullptr));
    // A file that cannot be written leaves the new identifier for this run only.
    platform::fs::WriteFileAtomic(path, "[CID]\r\n" + id + "\r\n");
  }
  g_clientId = id;
  return g_clientId;
}
