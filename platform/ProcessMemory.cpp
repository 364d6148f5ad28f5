#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace platform {

void KeepLargeBuffersInHeap() {
  // Buffers up to 32 MB (the largest threshold glibc accepts on 64-bit systems) come from
  // the heap instead of mappings of their own; freed memory at the top of the heap is
  // given back only beyond 128 MB.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

}  // namespace platform
