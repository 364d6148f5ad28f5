/*
 * File access for the record templates: a file's leading bytes are read into a caller buffer, and
 * a byte span is written through the platform's atomic writer.
 */
#include "foundation/config/RecordBytes.h"

#include "platform/Fs.h"

#include <cstdio>
#include <string_view>

namespace recordbytes {

bool ReadFileStart(const std::string& path, unsigned char* buf, int size, int& count) {
  platform::fs::File f = platform::fs::Open(path, "rb");
  if (!f) return false;
  // A short file yields a count below size.
  count = static_cast<int>(fread(buf, 1, static_cast<size_t>(size), f.get()));
  return true;
}

bool WriteFileWhole(const std::string& path, const unsigned char* bytes, int size) {
  return platform::fs::WriteFileAtomic(path,
                                       std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
}

}  // namespace recordbytes
