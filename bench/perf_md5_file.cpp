// MD5 of one file by the program's digest, as a whole process (beside md5sum).
#include "foundation/digest/Md5Digest.h"
#include "platform/Fs.h"
#include "platform/ProcessMemory.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  platform::KeepLargeBuffersInHeap();
  if (argc < 2) return 2;
  std::string hex;
  if (CMd5Digest().FileDigestHex(platform::fs::FromPosix(argv[1]), hex) != 0) return 1;
  std::printf("%s  %s\n", hex.c_str(), argv[1]);
  return 0;
}
