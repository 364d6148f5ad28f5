/*
 * Tests CMd5Digest's two hex forms against known digests. BufferDigestHex appends upper-case hex
 * for bytes in memory, and FileDigestHex appends lower-case hex for a file on the test drive,
 * returning -1 for a missing file. Each form is compared with the other and with the Init, Update
 * and Final calls fed in pieces. The sizes sit on both sides of the 55- and 56-byte padding limit,
 * the 64-byte block and 1024 bytes.
 */
#include "foundation/digest/Md5Digest.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

struct Vector {
  std::string message;
  std::string digest;  // lower case
};

// The test suite of RFC 1321.
const Vector kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Upper-cases the lower-case expected digests so they can be compared with the output of
// BufferDigestHex.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(toupper(c)); });
  return s;
}

// Byte i is (i * 7 + 3) mod 256, so every size gets reproducible content that covers many byte
// values; byte 0 is 3 and byte 1 is 10.
std::string Pattern(size_t n) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return s;
}

}  // namespace

TEST(Md5Digest, RfcSuiteThroughBothOperations) {
  TestEnv env;
  CMd5Digest md5;
  int i = 0;
  for (const auto& v : kRfcSuite) {
    std::string buffer;
    EXPECT_EQ(md5.BufferDigestHex(v.message.data(), v.message.size(), buffer), 0);
    EXPECT_EQ(buffer, Upper(v.digest)) << "\"" << v.message << "\"";

    std::string name = "v" + std::to_string(i++) + ".txt";
    env.WriteFile("drive_d/" + name, v.message);
    std::string file;
    EXPECT_EQ(md5.FileDigestHex("D:\\" + name, file), 0);
    EXPECT_EQ(file, v.digest) << "\"" << v.message << "\"";
  }
}

TEST(Md5Digest, FilesAtReadAndBlockBoundaries) {
  TestEnv env;
  CMd5Digest md5;
  // Digests of the pattern bytes (i * 7 + 3) & 0xFF, made with another MD5 implementation.
  const std::pair<size_t, std::string> sizes[] = {
      {1024, "a66351d9c8f941b70a02eaf9c41e69c3"},
      {1025, "ee57403eb3428e1a0be41fad4a70b174"},
      {55, "52c0e574e1198de5fe3f8f11440dcb1b"},
      {56, "46c9907fc908ee68b1e7b8e71286a518"},
      {64, "7160b8fb5e9e4023d549c3971fbaeead"},
      {3000, "bb3132c5a6978faf98b3c4c00122cc2f"},
  };
  for (const auto& [size, known] : sizes) {
    std::string bytes = Pattern(size);
    env.WriteFile("drive_d/p.bin", bytes);
    std::string file, buffer;
    ASSERT_EQ(md5.FileDigestHex("D:\\p.bin", file), 0);
    md5.BufferDigestHex(bytes.data(), bytes.size(), buffer);
    EXPECT_EQ(Upper(file), buffer) << size << " bytes";
    EXPECT_EQ(file, known) << size << " bytes";
  }
}

TEST(Md5Digest, StreamedUpdatesEqualOneUpdate) {
  CMd5Digest md5;
  std::string bytes = Pattern(5000);
  std::string whole;
  md5.BufferDigestHex(bytes.data(), bytes.size(), whole);
  // Chunk sizes below, at and above the 64-byte block, plus 1024, make Update carry partial blocks
  // between calls.
  for (size_t step : {1u, 63u, 64u, 65u, 1024u}) {
    CMd5Digest::Context ctx;
    md5.Init(ctx);
    for (size_t pos = 0; pos < bytes.size(); pos += step)
      md5.Update(ctx, bytes.data() + pos, std::min(step, bytes.size() - pos));
    unsigned char digest[16];
    md5.Final(digest, ctx);
    char hex[33];
    // Prints the digest bytes as upper-case hex to match BufferDigestHex; a size of 3 leaves room
    // for two digits and a NUL, which the next write overwrites.
    for (int i = 0; i < 16; ++i) snprintf(hex + 2 * i, 3, "%02X", digest[i]);
    EXPECT_EQ(std::string(hex), whole) << "step " << step;
  }
}

// Both forms append to the string they are given rather than replacing it; a missing file returns
// -1 and leaves the string unchanged, and a null pointer with length 0 hashes as empty input.
TEST(Md5Digest, DigestsAreAppendedAndAMissingFileLeavesTheTextAlone) {
  TestEnv env;
  CMd5Digest md5;
  env.WriteFile("drive_d/empty.bin", "");
  std::string out = "x";
  EXPECT_EQ(md5.FileDigestHex("D:\\empty.bin", out), 0);
  EXPECT_EQ(out, "xd41d8cd98f00b204e9800998ecf8427e");
  out = "kept";
  EXPECT_EQ(md5.FileDigestHex("D:\\missing.bin", out), -1);
  EXPECT_EQ(out, "kept");
  out.clear();
  md5.BufferDigestHex(nullptr, 0, out);
  EXPECT_EQ(out, "D41D8CD98F00B204E9800998ECF8427E");
}
