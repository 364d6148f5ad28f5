#pragma once
#include <string>

// MD5 (RFC 1321) as hexadecimal text. Each operation uses a context of its own.
class CMd5Digest {
 public:
  virtual ~CMd5Digest() = default;
  // Appends 32 lower-case digits to out; -1 (out untouched) when the file cannot be opened.
  int FileDigestHex(const std::string& path, std::string& out);
  // Appends 32 upper-case digits to out.
  int BufferDigestHex(const void* bytes, size_t count, std::string& out);
};
