// The first-entry extraction of a downloaded zip: the input is the archive. Whatever it
// holds, at most one file appears, and only in the folder given.
#include "foundation/zip/ZipEntry.h"
#include "platform/Fs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::ProgramFolder() + "data\\unpack\\";
  platform::fs::RemoveFolderTree(folder);
  platform::fs::CreateFolder(folder);
  fuzz::WriteInput("data\\input.zip", fuzz::Bytes(data, size));
  std::string unpacked;
  if (ExtractFirstZipEntry("data\\input.zip", folder, unpacked) == 0) {
    if (unpacked.compare(0, folder.size(), folder) != 0) __builtin_trap();
    if (platform::fs::ListFolder(folder, "*", true).size() != 1) __builtin_trap();
  } else if (!platform::fs::ListFolder(folder, "*", true).empty()) {
    __builtin_trap();
  }
  platform::fs::RemoveFolderTree(folder);
  return 0;
}
