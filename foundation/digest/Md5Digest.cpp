/*
 * Computes MD5 digests of a file or a memory block as hexadecimal text. Init fills a caller-owned
 * Context, Update gathers input into 64-byte blocks and passes each full block to Transform, and
 * Final pads the message, appends its bit length and reads the digest out of the chaining words.
 * The object keeps only the padding block that Final feeds through Update, so each context must
 * run Init, then its Updates, then Final.
 */
#include "foundation/digest/Md5Digest.h"

#include "platform/Fs.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// It is used only with shift counts 4 to 23, so both shifts stay within the 32-bit width.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Assembles the word from bytes in little-endian order whatever the host's order, e.g. bytes 01 02
// 03 04 give 0x04030201.
inline uint32_t LoadLittle(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The four rounds of RFC 1321; F and G in the forms that need one operation less.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
// Expands to two statements: the round function, message word and constant are added to a, then a
// is rotated and b added. Use it only as a whole statement, never as the body of an unbraced if or
// loop.
#define MD5_STEP(f, a, b, c, d, x, s, ac) \
  (a) += f((b), (c), (d)) + (x) + static_cast<uint32_t>(ac); \
  (a) = RotateLeft((a), (s)) + (b)

// High nibble first, so byte 0x3a becomes "3a".
void AppendHex(std::string& out, const unsigned char digest[16], const char* digits) {
  for (int i = 0; i < 16; ++i) {
    out.push_back(digits[digest[i] >> 4]);
    out.push_back(digits[digest[i] & 15]);
  }
}

}  // namespace

CMd5Digest::CMd5Digest() {
  memset(m_padding, 0, sizeof m_padding);
  m_padding[0] = 0x80;
}

void CMd5Digest::Init(Context& context) {
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
  context.bitCount = 0;
  memset(context.buffer, 0, sizeof context.buffer);
  memset(m_padding, 0, sizeof m_padding);
  m_padding[0] = 0x80;
}

void CMd5Digest::Update(Context& context, const void* bytes, size_t count) {
  const unsigned char* input = static_cast<const unsigned char*>(bytes);
  // index is the number of bytes already waiting in buffer, the message length modulo 64.
  size_t index = static_cast<size_t>((context.bitCount >> 3) & 0x3F);
  context.bitCount += static_cast<uint64_t>(count) << 3;
  size_t partLen = 64 - index;
  size_t i = 0;
  // Worked case: 10 bytes buffered and count 100 give partLen 54. The first 54 bytes complete the
  // buffered block, the loop finds no further whole block because 54 + 63 is not below 100, and
  // the last 46 bytes wait at buffer[0].
  if (count >= partLen) {
    memcpy(&context.buffer[index], input, partLen);
    Transform(context.state, context.buffer);
    // i + 63 < count means at least 64 unread bytes remain, so only whole blocks are transformed
    // straight from input.
    for (i = partLen; i + 63 < count; i += 64) Transform(context.state, &input[i]);
    index = 0;
  }
  if (i < count) memcpy(&context.buffer[index], &input[i], count - i);
}

void CMd5Digest::Final(unsigned char digest[16], Context& context) {
  unsigned char bits[8];
  // The length is captured before padding, because the Update calls below raise bitCount.
  for (int i = 0; i < 8; ++i) bits[i] = static_cast<unsigned char>(context.bitCount >> (8 * i));
  size_t index = static_cast<size_t>((context.bitCount >> 3) & 0x3F);
  // Pads so the buffered length ends at 56 of 64, leaving room for the 8 length bytes: index 10
  // pads 46, and index 60 pads 60 to reach 56 in the next block.
  size_t padLen = index < 56 ? 56 - index : 120 - index;
  Update(context, m_padding, padLen);
  Update(context, bits, 8);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<unsigned char>(context.state[i] >> (8 * j));
  // The context is wiped, so it must be initialised again before reuse.
  memset(&context, 0, sizeof context);
}

void CMd5Digest::Transform(uint32_t state[4], const unsigned char block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LoadLittle(block + 4 * i);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

  MD5_STEP(MD5_F, a, b, c, d, x[0], 7, 0xd76aa478);
  MD5_STEP(MD5_F, d, a, b, c, x[1], 12, 0xe8c7b756);
  MD5_STEP(MD5_F, c, d, a, b, x[2], 17, 0x242070db);
  MD5_STEP(MD5_F, b, c, d, a, x[3], 22, 0xc1bdceee);
  MD5_STEP(MD5_F, a, b, c, d, x[4], 7, 0xf57c0faf);
  MD5_STEP(MD5_F, d, a, b, c, x[5], 12, 0x4787c62a);
  MD5_STEP(MD5_F, c, d, a, b, x[6], 17, 0xa8304613);
  MD5_STEP(MD5_F, b, c, d, a, x[7], 22, 0xfd469501);
  MD5_STEP(MD5_F, a, b, c, d, x[8], 7, 0x698098d8);
  MD5_STEP(MD5_F, d, a, b, c, x[9], 12, 0x8b44f7af);
  MD5_STEP(MD5_F, c, d, a, b, x[10], 17, 0xffff5bb1);
  MD5_STEP(MD5_F, b, c, d, a, x[11], 22, 0x895cd7be);
  MD5_STEP(MD5_F, a, b, c, d, x[12], 7, 0x6b901122);
  MD5_STEP(MD5_F, d, a, b, c, x[13], 12, 0xfd987193);
  MD5_STEP(MD5_F, c, d, a, b, x[14], 17, 0xa679438e);
  MD5_STEP(MD5_F, b, c, d, a, x[15], 22, 0x49b40821);

  MD5_STEP(MD5_G, a, b, c, d, x[1], 5, 0xf61e2562);
  MD5_STEP(MD5_G, d, a, b, c, x[6], 9, 0xc040b340);
  MD5_STEP(MD5_G, c, d, a, b, x[11], 14, 0x265e5a51);
  MD5_STEP(MD5_G, b, c, d, a, x[0], 20, 0xe9b6c7aa);
  MD5_STEP(MD5_G, a, b, c, d, x[5], 5, 0xd62f105d);
  MD5_STEP(MD5_G, d, a, b, c, x[10], 9, 0x02441453);
  MD5_STEP(MD5_G, c, d, a, b, x[15], 14, 0xd8a1e681);
  MD5_STEP(MD5_G, b, c, d, a, x[4], 20, 0xe7d3fbc8);
  MD5_STEP(MD5_G, a, b, c, d, x[9], 5, 0x21e1cde6);
  MD5_STEP(MD5_G, d, a, b, c, x[14], 9, 0xc33707d6);
  MD5_STEP(MD5_G, c, d, a, b, x[3], 14, 0xf4d50d87);
  MD5_STEP(MD5_G, b, c, d, a, x[8], 20, 0x455a14ed);
  MD5_STEP(MD5_G, a, b, c, d, x[13], 5, 0xa9e3e905);
  MD5_STEP(MD5_G, d, a, b, c, x[2], 9, 0xfcefa3f8);
  MD5_STEP(MD5_G, c, d, a, b, x[7], 14, 0x676f02d9);
  MD5_STEP(MD5_G, b, c, d, a, x[12], 20, 0x8d2a4c8a);

  MD5_STEP(MD5_H, a, b, c, d, x[5], 4, 0xfffa3942);
  MD5_STEP(MD5_H, d, a, b, c, x[8], 11, 0x8771f681);
  MD5_STEP(MD5_H, c, d, a, b, x[11], 16, 0x6d9d6122);
  MD5_STEP(MD5_H, b, c, d, a, x[14], 23, 0xfde5380c);
  MD5_STEP(MD5_H, a, b, c, d, x[1], 4, 0xa4beea44);
  MD5_STEP(MD5_H, d, a, b, c, x[4], 11, 0x4bdecfa9);
  MD5_STEP(MD5_H, c, d, a, b, x[7], 16, 0xf6bb4b60);
  MD5_STEP(MD5_H, b, c, d, a, x[10], 23, 0xbebfbc70);
  MD5_STEP(MD5_H, a, b, c, d, x[13], 4, 0x289b7ec6);
  MD5_STEP(MD5_H, d, a, b, c, x[0], 11, 0xeaa127fa);
  MD5_STEP(MD5_H, c, d, a, b, x[3], 16, 0xd4ef3085);
  MD5_STEP(MD5_H, b, c, d, a, x[6], 23, 0x04881d05);
  MD5_STEP(MD5_H, a, b, c, d, x[9], 4, 0xd9d4d039);
  MD5_STEP(MD5_H, d, a, b, c, x[12], 11, 0xe6db99e5);
  MD5_STEP(MD5_H, c, d, a, b, x[15], 16, 0x1fa27cf8);
  MD5_STEP(MD5_H, b, c, d, a, x[2], 23, 0xc4ac5665);

  MD5_STEP(MD5_I, a, b, c, d, x[0], 6, 0xf4292244);
  MD5_STEP(MD5_I, d, a, b, c, x[7], 10, 0x432aff97);
  MD5_STEP(MD5_I, c, d, a, b, x[14], 15, 0xab9423a7);
  MD5_STEP(MD5_I, b, c, d, a, x[5], 21, 0xfc93a039);
  MD5_STEP(MD5_I, a, b, c, d, x[12], 6, 0x655b59c3);
  MD5_STEP(MD5_I, d, a, b, c, x[3], 10, 0x8f0ccc92);
  MD5_STEP(MD5_I, c, d, a, b, x[10], 15, 0xffeff47d);
  MD5_STEP(MD5_I, b, c, d, a, x[1], 21, 0x85845dd1);
  MD5_STEP(MD5_I, a, b, c, d, x[8], 6, 0x6fa87e4f);
  MD5_STEP(MD5_I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
  MD5_STEP(MD5_I, c, d, a, b, x[6], 15, 0xa3014314);
  MD5_STEP(MD5_I, b, c, d, a, x[13], 21, 0x4e0811a1);
  MD5_STEP(MD5_I, a, b, c, d, x[4], 6, 0xf7537e82);
  MD5_STEP(MD5_I, d, a, b, c, x[11], 10, 0xbd3af235);
  MD5_STEP(MD5_I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
  MD5_STEP(MD5_I, b, c, d, a, x[9], 21, 0xeb86d391);

  // Adding the block's result onto the incoming chaining words chains one block to the next.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

int CMd5Digest::FileDigestHex(const std::string& path, std::string& out) {
  // The reads stay 1,024 bytes, but the stream fills its buffer 256 KB at a time: with
  // stdio's own 4 KB buffer a large file costs one system call per 4 KB. The buffer is
  // made first so that it outlives the stream.
  static constexpr size_t kStreamBuffer = 256 * 1024;
  std::unique_ptr<char[]> streamBuffer(new char[kStreamBuffer]);
  platform::fs::File file = platform::fs::Open(path, "rb");
  if (!file) return -1;
  // setvbuf must come before the first read on the stream, which is why it directly follows the
  // open.
  std::setvbuf(file.get(), streamBuffer.get(), _IOFBF, kStreamBuffer);
  Context context;
  Init(context);
  unsigned char block[1024];
  size_t n;
  // A read error ends the reading like the end of the file.
  while ((n = fread(block, 1, sizeof block, file.get())) > 0) Update(context, block, n);
  // The file is closed before the digest is finished; only the context is needed afterwards.
  file.reset();
  unsigned char digest[16];
  Final(digest, context);
  AppendHex(out, digest, "0123456789abcdef");
  return 0;
}

int CMd5Digest::BufferDigestHex(const void* bytes, size_t count, std::string& out) {
  Context context;
  Init(context);
  Update(context, bytes, count);
  unsigned char digest[16];
  Final(digest, context);
  // Upper-case digits, while FileDigestHex writes lower-case ones.
  AppendHex(out, digest, "0123456789ABCDEF");
  return 0;
}
