#include "foundation/digest/ByteBuffer.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Zero-filled storage of size bytes, or nullptr when the size is out of range or the
// allocation fails (no exception: a failed growth is a result, not a crash).
char* AllocateZeroed(long long size) {
  if (size <= 0 || size > INT_MAX) return nullptr;
  return static_cast<char*>(calloc(static_cast<size_t>(size), 1));
}

}  // namespace

int CByteBuffer::Reset(int minimumSize, int growStep) {
  if (growStep > 0) m_growStep = growStep;
  m_length = 0;
  const long long need = static_cast<long long>(minimumSize < 0 ? 0 : minimumSize) + 2;
  if (m_capacity < need) {
    Free();
    m_data = AllocateZeroed(need);
    if (!m_data) return 1;
    m_capacity = static_cast<int>(need);
    return 0;
  }
  memset(m_data, 0, static_cast<size_t>(m_capacity));
  return 0;
}

int CByteBuffer::Append(const char* bytes, int count) {
  if (count < 0 || (count > 0 && !bytes)) return 1;
  const long long needed = static_cast<long long>(m_length) + count;
  if (needed >= m_capacity) {
    // Growth that fails leaves the buffer as it was and says so.
    char* grown = AllocateZeroed(needed + m_growStep);
    if (!grown) return 1;
    if (m_data) {
      memcpy(grown, m_data, static_cast<size_t>(m_length));
      free(m_data);
    }
    m_data = grown;
    m_capacity = static_cast<int>(needed + m_growStep);
  }
  if (count > 0) memcpy(m_data + m_length, bytes, static_cast<size_t>(count));
  m_length += count;
  m_data[m_length] = 0;
  return 0;
}

int CByteBuffer::AppendString(const char* text) { return Append(text, text ? static_cast<int>(strlen(text)) : 0); }

int CByteBuffer::AppendChar(char c) { return Append(&c, 1); }

void CByteBuffer::Free() {
  free(m_data);
  m_data = nullptr;
  m_capacity = 0;
  m_length = 0;
}
