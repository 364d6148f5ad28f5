#pragma once
// Allocator settings of the programs, set once at the start of main.
namespace platform {

// The programs run for hours and handle texts of many megabytes one after another (chapter
// pages, the single novel file, books in the reader). With glibc's defaults each such
// buffer is mapped afresh and returned to the system when freed, and every first write to
// a fresh 4 KB page costs a page fault (tens of microseconds on the virtual machines the
// programs also run on): a 6.5 MB page paid more for faults than for its clean-up. Kept in
// the heap, freed buffers are used again without faults.
void KeepLargeBuffersInHeap();

}  // namespace platform
