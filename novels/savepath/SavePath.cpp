#include "novels/savepath/SavePath.h"

#include "foundation/config/ConfigTemplate.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

namespace {
const char kConfigFile[] = "data\\xsconfig.ini";
}

std::string ReadSavePath() {
  CConfigTemplate config;
  config.Load(kConfigFile);
  std::string folder = config.GetValue("[SAVE_PATH]");
  if (folder.empty()) folder = GBK("D:\\小说下载结果\\");
  if (folder.back() != '\\') folder.push_back('\\');
  return folder;
}

int WriteSavePath(const std::string& folder) {
  // Written beside and renamed into place, so a crash never leaves half a file.
  return platform::fs::WriteFileAtomic(kConfigFile, "[SAVE_PATH]\r\n" + folder + "\r\n") ? 0 : 1;
}
