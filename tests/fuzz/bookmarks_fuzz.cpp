// A book's bookmark file (book\lable\<title>.txt) through the bookmark menu and the delete
// dialog's list, and data\lable_now.ini through the reading-position store. Bookmarks
// that are deleted and written back read back the same.
#include "reader/bookmarks/BookmarkDeleteList.h"
#include "reader/bookmarks/BookmarkFile.h"
#include "reader/bookmarks/BookmarkMenuModel.h"
#include "reader/bookmarks/ReadPosEntry.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "platform/Fs.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <memory>

namespace {

void CheckBookmarks(const std::string& input) {
  const std::string& program = fuzz::ProgramFolder();
  platform::fs::CreateFolder(program + "book");
  platform::fs::CreateFolder(program + "book\\lable");
  const CBookmarkFile file("book", program);
  fuzz::WriteInput("book\\lable\\book.txt", input);

  CBookmarkMenuModel menu;
  const int items = menu.Build(file);
  int offset = 0;
  for (int i = -1; i <= items; ++i) menu.OffsetForCommand(CBookmarkMenuModel::CommandId(i), offset);

  CBookmarkDeleteList list(file);
  list.Fill();
  const std::vector<std::string> before = list.Texts();
  if (list.Delete(0) == 0) {
    list.WriteFile();
    CBookmarkDeleteList again(file);
    again.Fill();
    // The other bookmarks in their order (a line of blanks, no bookmark, may go).
    const std::vector<std::string> after = again.Texts();
    size_t next = 1;
    for (const std::string& text : after) {
      while (next < before.size() && before[next] != text) ++next;
      if (next++ >= before.size()) __builtin_trap();
    }
  }
  CBookmarkFile::MangleTitle(input);
}

void CheckPositions(const std::string& input) {
  fuzz::WriteInput(CReadPosStore::kFileName, input);
  platform::fs::RemoveFile(CReadPosStore::kBadFileName);
  auto store = std::make_unique<CReadPosStore>();  // 1,024 entries: too big for the stack
  store->Load();
  store->Set("open_d:\\book.txt", 12);
  if (store->Get("OPEN_D:\\BOOK.TXT") != 12) __builtin_trap();
  store->Save();
  CReadPosEntry entry;
  entry.Parse(input);
  std::string line;
  entry.Format(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);
  CheckBookmarks(input);
  CheckPositions(input);
  return 0;
}
