// The launcher's update list (the file list of the update page) and its line loader.
#include "launcher/TextFileLoader.h"
#include "launcher/UpdateFileList.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);
  fuzz::WriteInput("data\\main.htm", input);

  CUpdateFileList list;
  if (list.Read("data\\main.htm") == 0) {
    for (const UpdateListEntry& entry : list.m_entries) {
      // Only entries that stay inside the program folder may reach the update pass.
      if (entry.path.size() > CUpdateFileList::kMaxPath || entry.url.size() > CUpdateFileList::kMaxUrl) __builtin_trap();
      CUpdateFileList::IsSafeRelativePath(entry.path);
    }
  }

  CTextFileLoader loader;
  if (loader.Load("data\\main.htm") == 0) {
    char line[CTextFileLoader::kLineBufferSize];
    while (loader.ReadLine(line) == 0)
      if (strnlen(line, sizeof line) == sizeof line) __builtin_trap();
    loader.Free();
    loader.Load("data\\main.htm");
    loader.FindLineWithPrefix("[", line);
  }

  // One line on its own, as the list reads each one.
  UpdateListEntry entry;
  CUpdateFileList::ParseLine(input.c_str(), entry);
  CUpdateFileList::IsSafeRelativePath(input);
  return 0;
}
