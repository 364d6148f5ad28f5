#include "shell/staged/StagedFiles.h"

#include "foundation/digest/Md5Digest.h"
#include "platform/Fs.h"
#include "platform/Shell.h"

#include <string>

namespace {

// Lower-case digest, or "" when the file cannot be opened.
std::string FileDigest(const std::string& path) {
  CMd5Digest md5;
  std::string digest;
  md5.FileDigestHex(path, digest);
  return digest;
}

}  // namespace

int UpdateFolivonetExe() {
  const std::string staged = "data\\folivonet.exe";
  const std::string installed = "folivonet.exe";
  if (!platform::fs::IsFile(staged)) return 0;
  if (FileDigest(staged) != FileDigest(installed)) platform::fs::CopyFile(staged, installed);
  return 0;
}

int CheckLauncherUpdate() {
  const std::string staged = "data\\kadro.exe";
  if (!platform::fs::IsFile(staged)) return 0;
  return FileDigest(staged) != FileDigest("kadro.exe") ? 1 : 0;
}

void RunStagedFileChecks() {
  UpdateFolivonetExe();
  if (CheckLauncherUpdate() == 1) platform::shell::Execute("np.exe", "update", "");
}
