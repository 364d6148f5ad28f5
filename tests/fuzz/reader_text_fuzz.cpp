// A local TXT book on its way into the reader: the checks of a page opening it, the shelf's
// reformatting when it is added, the page layout and pagination, finding a text, and
// positions from an earlier reading moved into it.
#include "reader/shelf/BookFormatter.h"
#include "reader/view/PageLayout.h"
#include "reader/view/Paginator.h"
#include "reader/view/TextFinder.h"
#include "reader/view/TextOffsets.h"
#include "shell/page/LocalBook.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);
  fuzz::WriteInput("data\\book.txt", input);
  CLocalBook book;
  book.Resolve(std::string(CLocalBook::kPathPrefix) + fuzz::ProgramFolder() + "data\\book.txt");
  if (book.Load() != CLocalBook::kLoaded) return 0;
  CLocalBook::LooksBinary(input);
  CLocalBook::NameFromPath(input);

  CBookFormatter::Format(book.Text());
  const std::string needle = input.substr(0, input.size() % 7);
  FindAllOccurrences(book.Text(), needle, false);
  FindAllOccurrences(book.Text(), needle, true);

  auto layout = std::make_unique<CPageLayout>();  // the grids are large
  layout->Resize(0, 0, 800, 600);
  CPaginator paginator(*layout);
  paginator.SetText(book.TakeText());
  paginator.CountPages();
  for (int page : {0, 1, 7}) {
    if (paginator.LayoutPage(page, static_cast<int>(size / 2)) != 0) break;
    std::string token;
    paginator.SelectToken(3, 1, token);
    paginator.SelectToken(-1, 0, token);
    paginator.SelectWordAt(0, 0);
    paginator.SelectCells(5, 2, 9);
    int column = 7;
    paginator.SnapColumn(column, 1);
  }
  for (int offset : {-1, 0, static_cast<int>(size / 3), static_cast<int>(size), static_cast<int>(size) + 5}) {
    int page = 0, column = 0, row = 0;
    const int inside = ClampToCharStart(paginator.Text(), offset);
    paginator.OffsetToPosition(inside, page, column, row);
    paginator.GetText(offset, 40);
  }
  return 0;
}
