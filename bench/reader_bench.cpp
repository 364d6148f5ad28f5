// The reader on a 20 MB GBK book: opening it until the first page is painted, a page turn
// anywhere in the book, finding a common word over the whole book (the results held as
// offsets) and the reader's memory for the book.
//
// Goals: first page under 100 ms, a turn under 1 ms, find under 200 ms, memory under 3
// times the book's size.
#include "reader/bookmarks/ReadPosStore.h"
#include "reader/view/TextFinder.h"
#include "reader/widgets/PageViewCtrl.h"
#include "reader/window/ReaderDlg.h"
#include "tests/reader_window/BigBook.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

constexpr size_t kBookBytes = 20u << 20;

const std::string& Book() {
  static const std::string book = readerwindow::MakeBook(kBookBytes);
  return book;
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

std::unique_ptr<CReaderDlg> OpenReader(const std::string& book) {
  auto reader = std::make_unique<CReaderDlg>();
  // As a page opens a book: the reader is laid out in the page, then gets its text.
  reader->resize(1000, 700);
  reader->show();
  reader->LayoutControls();
  reader->SetText(book);
  reader->LayoutControls();
  return reader;
}

// The resident memory the reader adds for the book, in times the book's size. Run first,
// before the heap holds memory freed by the other runs.
void BM_ReaderMemory(benchmark::State& state) {
  const std::string& book = Book();
  double ratio = 0;
  for (auto _ : state) {
    const long before = ResidentBytes();
    std::unique_ptr<CReaderDlg> reader = OpenReader(book);
    benchmark::DoNotOptimize(reader->m_pageView->grab());
    ratio = static_cast<double>(ResidentBytes() - before) / static_cast<double>(book.size());
    state.PauseTiming();
    reader.reset();
    state.ResumeTiming();
  }
  state.counters["x_book_size"] = ratio;
}
BENCHMARK(BM_ReaderMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenBookFirstPage(benchmark::State& state) {
  const std::string& book = Book();
  for (auto _ : state) {
    std::unique_ptr<CReaderDlg> reader = OpenReader(book);
    // The first page painted into the control's memory bitmap.
    benchmark::DoNotOptimize(reader->m_pageView->grab());
    state.PauseTiming();
    reader.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}
BENCHMARK(BM_OpenBookFirstPage)->Unit(benchmark::kMillisecond);

void BM_PageTurnAnywhere(benchmark::State& state) {
  std::unique_ptr<CReaderDlg> reader = OpenReader(Book());
  const int pages = reader->m_pageView->Layout().m_pageCount;
  std::mt19937 random(7);
  for (auto _ : state) {
    state.PauseTiming();
    reader->m_pageView->GotoPage(static_cast<int>(random() % static_cast<unsigned>(pages - 1)) + 1);
    state.ResumeTiming();
    // Next page: layout of the page, background choice, repaint, status line.
    reader->OnButtonNextPage();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PageTurnAnywhere)->Unit(benchmark::kMicrosecond);

void BM_FindCommonWord(benchmark::State& state) {
  const std::string& book = Book();
  const std::string word = platform::Utf8ToGbk("雨");
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<int> offsets = FindAllOccurrences(book, word, true);
    found = offsets.size();
    benchmark::DoNotOptimize(offsets.data());
  }
  state.counters["hits"] = static_cast<double>(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}
BENCHMARK(BM_FindCommonWord)->Unit(benchmark::kMillisecond);

void BM_FindCommonWordIgnoringCase(benchmark::State& state) {
  const std::string& book = Book();
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<int> offsets = FindAllOccurrences(book, "the", false);
    found = offsets.size();
    benchmark::DoNotOptimize(offsets.data());
  }
  state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK(BM_FindCommonWordIgnoringCase)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As the program does at start-up (the reader stores its position there when it goes).
  g_readPosStore.Load();
  Book();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
