/*
 * Shared helpers for the fuzz targets. Bytes copies the raw input. ProgramFolder makes one
 * temporary folder per process, through a function-local static that is set up once, makes it the
 * working folder and removes it at exit. WriteInput calls ProgramFolder first, so relative Windows
 * paths land inside it. Parts splits the input at 0xFF bytes.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "platform/Fs.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

const std::string& ProgramFolder() {
  static const std::string folder = [] {
    // mkdtemp replaces the XXXXXX in place, which works because data() is writable since C++17.
    std::string pattern = (std::filesystem::temp_directory_path() / "kadro-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    std::filesystem::create_directories(pattern + "/data");
    std::filesystem::current_path(pattern);
    // A lambda passed to atexit cannot capture, so the path is kept in a static of its own.
    static const std::string removeAtExit = pattern;
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    std::string drive = platform::fs::FromPosix(pattern);
    if (drive.empty() || drive.back() != '\\') drive += '\\';
    return drive;
  }();
  return folder;
}

void WriteInput(const std::string& path, const std::string& bytes) {
  ProgramFolder();
  platform::fs::File f = platform::fs::Open(path, "wb");
  if (!f) abort();
  // A short write aborts, so the fuzzer reports it instead of running on a partial file.
  if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) abort();
}

std::vector<std::string> Parts(const std::string& input, size_t count) {
  std::vector<std::string> parts;
  size_t start = 0;
  // At most count - 1 cuts are made, so "a\xFFb\xFFc" with count 2 gives "a" and "b\xFFc".
  while (parts.size() + 1 < count) {
    size_t cut = input.find('\xFF', start);
    if (cut == std::string::npos) break;
    parts.push_back(input.substr(start, cut - start));
    start = cut + 1;
  }
  parts.push_back(start < input.size() ? input.substr(start) : std::string());
  while (parts.size() < count) parts.emplace_back();
  return parts;
}

}  // namespace fuzz
