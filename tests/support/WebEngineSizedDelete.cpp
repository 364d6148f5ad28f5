// Linked into every test program of a build with AddressSanitizer (tests/CMakeLists.txt).
//
// Qt WebEngine 6.4 frees some of its own objects, when a web page is destroyed, with the
// sized operator delete and a size other than the allocated one: AddressSanitizer reports
// new-delete-type-mismatch with no frame of ours on the stack and ends the test. Its
// suppression files cannot name that report, and turning the check off would hide our own
// mismatches. So the program's sized delete skips the size check exactly for calls made
// from the code of libQt6WebEngineCore and hands every other call, unchanged, to the
// sanitizer's own sized delete.
#include <dlfcn.h>
#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

using SizedDelete = void (*)(void*, std::size_t);

std::atomic<uintptr_t> g_webEngineBegin{0};
std::atomic<uintptr_t> g_webEngineEnd{0};

SizedDelete SanitizerSizedDelete() {
  static const SizedDelete next = reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, "_ZdlPvm"));
  return next;
}

// The executable code of libQt6WebEngineCore, found once at start-up (the test programs
// that use it load it with the program).
const bool g_found = [] {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (!info->dlpi_name || !strstr(info->dlpi_name, "libQt6WebEngineCore.so")) return 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
          g_webEngineBegin = info->dlpi_addr + segment.p_vaddr;
          g_webEngineEnd = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
        }
        return 1;
      },
      nullptr);
  SanitizerSizedDelete();
  return true;
}();

}  // namespace

// Only the sized form is replaced: the unsized delete stays the sanitizer's own, which is
// what this one hands WebEngine's calls to.
#pragma GCC diagnostic ignored "-Wsized-deallocation"
void operator delete(void* p, std::size_t size) noexcept {
  const uintptr_t caller = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  if (caller >= g_webEngineBegin && caller < g_webEngineEnd) {
    ::operator delete(p);  // the sanitizer's delete without the size check
    return;
  }
  SanitizerSizedDelete()(p, size);
}
