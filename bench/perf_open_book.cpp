// One fresh process opening a book to its first page, as the reader's page view does: the
// file read whole, handed over (carriage returns dropped), the first page laid out (the
// view paints it here) and the pages counted. Prints the milliseconds from the start of
// main to the first page, then to the end of the count, and the page count.
#include "platform/Fs.h"
#include "platform/ProcessMemory.h"
#include "reader/view/PageViewModel.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  platform::KeepLargeBuffersInHeap();
  if (argc < 2) return 2;
  std::string text;
  if (!platform::fs::ReadFile(platform::fs::FromPosix(argv[1]), text)) return 1;
  auto since = [start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  CPageViewModel view;
  double firstPage = 0;
  view.SetText(std::move(text), QRect(0, 0, 1000, 700), [&] { firstPage = since(); });
  std::printf("%.3f %.3f %d\n", firstPage, since(), view.Layout().m_pageCount);
  return view.Layout().m_lineLength[0] > 0 ? 0 : 1;
}
