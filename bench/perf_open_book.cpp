// One fresh process opening a book to its first page, as the reader does: the file read
// whole, handed to the page view (carriage returns dropped, pages counted) and the first
// page laid out. Prints the milliseconds from the start of main to the laid-out page.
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
  CPageViewModel view;
  view.SetText(std::move(text), QRect(0, 0, 1000, 700));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f %d\n", ms, view.Layout().m_pageCount);
  return view.Layout().m_lineLength[0] > 0 ? 0 : 1;
}
