#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// MD5 (RFC 1321) as hexadecimal text. Each operation runs a context of its own; no
// digest state stays in the object between operations.
class CMd5Digest {
 public:
  struct Context {
    uint32_t state[4];   // chaining words A, B, C, D
    uint64_t bitCount;   // message length in bits
    unsigned char buffer[64];
  };

  CMd5Digest();
  virtual ~CMd5Digest() = default;

  // Appends 32 lower-case digits to out; -1 (out untouched) when the file cannot be opened.
  int FileDigestHex(const std::string& path, std::string& out);
  // Appends 32 upper-case digits to out; 0.
  int BufferDigestHex(const void* bytes, size_t count, std::string& out);

  // The steps of RFC 1321.
  void Init(Context& context);
  void Update(Context& context, const void* bytes, size_t count);
  void Final(unsigned char digest[16], Context& context);
  static void Transform(uint32_t state[4], const unsigned char block[64]);

 private:
  unsigned char m_padding[64];  // 0x80 and 63 zero bytes, appended by Final
};
