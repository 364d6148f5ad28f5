#pragma once
#include <cstddef>

// Growable byte buffer that is always zero-terminated when it has storage.
class CByteBuffer {
 public:
  CByteBuffer() = default;
  virtual ~CByteBuffer() { Free(); }
  CByteBuffer(const CByteBuffer&) = delete;
  CByteBuffer& operator=(const CByteBuffer&) = delete;

  // Capacity becomes at least minimumSize + 2 (storage replaced only when smaller), all of
  // it zeroed, length 0; the grow step is replaced when above 0. 1 when storage failed.
  int Reset(int minimumSize, int growStep);
  // 0 when appended; 1 when the storage could not grow (nothing appended).
  int Append(const char* bytes, int count);
  int AppendString(const char* text);
  int AppendChar(char c);
  const char* GetData() const { return m_data; }
  int GetLength() const { return m_length; }
  int GetCapacity() const { return m_capacity; }
  void Free();

 private:
  int m_capacity = 0;
  int m_growStep = 20480;
  int m_length = 0;
  char* m_data = nullptr;
};
