#pragma once
// The fixed-size settings records of the data folder (window record, display and voice
// settings): little-endian 32-bit fields, the same on every host, and the file read and
// written whole. A record type gives kSize, ToBytes(out) and FromBytes(in, count).
#include <cstdint>
#include <cstring>
#include <string>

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

// Up to `size` bytes from the start of the file into `buf`, their number in `count`; false
// when the file cannot be opened.
bool ReadFileStart(const std::string& path, unsigned char* buf, int size, int& count);
// The bytes written to a temporary file beside the target and renamed into place, so a
// failed write never leaves half a record.
bool WriteFileWhole(const std::string& path, const unsigned char* bytes, int size);

// Reads the file over the record: a short file leaves the rest of the fields as they were.
// False when the file cannot be opened (the record is then unchanged).
template <typename Record>
bool ReadRecord(Record& record, const std::string& path) {
  unsigned char buf[Record::kSize];
  int count = 0;
  if (!ReadFileStart(path, buf, Record::kSize, count)) return false;
  record.FromBytes(buf, count);
  return true;
}

template <typename Record>
bool WriteRecord(const Record& record, const std::string& path) {
  unsigned char buf[Record::kSize];
  record.ToBytes(buf);
  return WriteFileWhole(path, buf, Record::kSize);
}

// Two records are equal when they would be stored as the same bytes.
template <typename Record>
bool SameRecord(const Record& a, const Record& b) {
  unsigned char x[Record::kSize], y[Record::kSize];
  a.ToBytes(x);
  b.ToBytes(y);
  return std::memcmp(x, y, Record::kSize) == 0;
}

}  // namespace recordbytes
