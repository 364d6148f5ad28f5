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

// Gives the free pages of every heap arena back to the system. Kept in the heap, the
// memory of closed pages, of a long result list or of a book stays counted against the
// program after it was freed (the heap holds it for reuse, and most of it lies below blocks
// still in use, where trimming the heap's top cannot reach).
void ReleaseFreedMemory();
// The same, two seconds after the last call: several large releases in a row (pages closed
// one after another) make one pass over the heap, and what the web engine's threads free
// in the second after its views have gone is given back with them. UI
// thread only; without an application object the pass runs at once.
void ReleaseFreedMemorySoon();
constexpr int kReleaseDelayMs = 2000;

}  // namespace platform
