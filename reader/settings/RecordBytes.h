#pragma once
// Little-endian 32-bit fields of the reader's fixed-size settings records, the same on
// every host.
#include <cstdint>

namespace recordbytes {

inline void PutInt(unsigned char* at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
}

inline int32_t GetInt(const unsigned char* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

inline void PutColour(unsigned char* at, uint32_t c) { PutInt(at, static_cast<int32_t>(c)); }
inline uint32_t GetColour(const unsigned char* at) { return static_cast<uint32_t>(GetInt(at)); }

}  // namespace recordbytes
