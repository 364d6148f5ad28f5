// The reader on a 20 MB GBK book: opening it until the first page is painted, a page turn
// anywhere in the book, finding a common word over the whole book (the results held as
// offsets) and the reader's memory for the book. Then the loads a user meets with big
// books: the find dialog listing a word found millions of times in a book of 150 and 300 MB
// (the whole search with its list, the heap it adds per occurrence, the longest time the
// UI thread went without handling its timer), and a book file of 300 MB opened the way a
// page opens it, until its first page is painted.
//
// Goals: first page under 100 ms, a turn under 1 ms, find under 200 ms, memory under 3
// times the book's size; the find in 150 MB within 2 s, under 50 bytes per occurrence and
// no UI gap over 100 ms; a 300 MB book held once, its first page within 1 s.
#include "platform/Fs.h"
#include "platform/ProcessMemory.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "reader/view/TextFinder.h"
#include "reader/widgets/PageViewCtrl.h"
#include "reader/window/FindTextDlg.h"
#include "reader/window/ReaderDlg.h"
#include "foundation/widgets/OwnerDataListCtrl.h"
#include "shell/page/LocalBook.h"
#include "tests/reader_window/BigBook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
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

// Bytes of the heap in use (small blocks and mapped large ones).
long HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
}

// Paragraphs of common characters in which "的" stands about 23,000 times per MB, as in
// the novels a user reads.
std::string CommonWordBook(size_t bytes) {
  static const char* const kOthers[] = {"一", "是", "了", "我", "不", "人", "在", "他", "有", "这",
                                        "个", "上", "们", "来", "到", "时", "大", "地", "为", "子",
                                        "中", "你", "说", "生", "国", "年", "着", "就", "那", "和"};
  std::vector<std::string> others;
  for (const char* c : kOthers) others.push_back(platform::Utf8ToGbk(c));
  const std::string de = platform::Utf8ToGbk("的");
  const std::string comma = platform::Utf8ToGbk("，");
  std::mt19937 random(11);
  std::string book;
  book.reserve(bytes + 1024);
  while (book.size() < bytes) {
    book += platform::Utf8ToGbk("　　");
    const int count = 20 + static_cast<int>(random() % 381);
    for (int i = 0; i < count; ++i) {
      const unsigned r = random() % 220;
      book += r < 10 ? de : r < 20 ? comma : others[r % others.size()];
    }
    book += "\r\n";
  }
  return book;
}

// The longest time the UI thread went without running a 1 ms timer while it is alive.
class UiGapProbe {
 public:
  UiGapProbe() {
    m_clock.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      const qint64 now = m_clock.nsecsElapsed();
      m_longest = std::max(m_longest, now - m_last);
      m_last = now;
    });
    m_timer.start(1);
  }
  double LongestMs() const { return static_cast<double>(m_longest) / 1e6; }

 private:
  QElapsedTimer m_clock;
  QTimer m_timer;
  qint64 m_last = 0;
  qint64 m_longest = 0;
};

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

// The find dialog over a book of state.range(0) MB: "的" typed and Enter pressed, until
// every occurrence is listed and the list shows its last rows.
void BM_FindCommonWordInBigBook(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  std::unique_ptr<CReaderDlg> reader = OpenReader(std::string());
  reader->SetText(CommonWordBook(bytes));
  reader->LayoutControls();
  platform::ReleaseFreedMemory();
  double hits = 0, perHit = 0, gapMs = 0, clickMs = 0, paintMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto dlg = std::make_unique<CFindTextDlg>(reader.get());
    dlg->m_pReader = reader.get();
    dlg->OnInitDialog();
    dlg->show();
    dlg->m_editText->setText(QString::fromUtf8("的"));
    QApplication::processEvents();
    const long heapBefore = HeapInUse();
    auto probe = std::make_unique<UiGapProbe>();
    state.ResumeTiming();
    dlg->OnOK();
    while (dlg->IsSearching()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    QElapsedTimer paint;
    paint.start();
    dlg->m_listResult->EnsureVisible(dlg->m_listResult->GetItemCount() - 1);
    benchmark::DoNotOptimize(dlg->m_listResult->grab());
    paintMs = static_cast<double>(paint.nsecsElapsed()) / 1e6;
    state.PauseTiming();
    gapMs = probe->LongestMs();
    probe.reset();
    hits = dlg->m_listResult->GetItemCount();
    perHit = static_cast<double>(HeapInUse() - heapBefore) / std::max(1.0, hits);
    // A click on a row near the end: the selected row found and its page shown.
    QElapsedTimer click;
    click.start();
    dlg->m_listResult->SetRowSelected(static_cast<int>(hits) - 2, true);
    dlg->OnClickResult();
    clickMs = static_cast<double>(click.nsecsElapsed()) / 1e6;
    dlg.reset();
    platform::ReleaseFreedMemory();
    state.ResumeTiming();
  }
  state.counters["hits"] = hits;
  state.counters["heap_bytes_per_hit"] = perHit;
  state.counters["longest_ui_gap_ms"] = gapMs;
  state.counters["click_ms"] = clickMs;
  state.counters["last_rows_ms"] = paintMs;
}
BENCHMARK(BM_FindCommonWordInBigBook)->Arg(150)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A book file of state.range(0) MB opened as a page opens it: read whole, handed to a laid
// out reader, the reader laid out again and the first page painted. The resident memory it
// adds is given in times the file's size.
void BM_OpenBigBookFile(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  char folder[] = "/tmp/kadro_bench_XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string posix = std::string(folder) + "/book.txt";
  {
    std::ofstream(posix, std::ios::binary) << readerwindow::MakeBook(bytes);
  }
  platform::ReleaseFreedMemory();
  double copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto reader = std::make_unique<CReaderDlg>();
    reader->resize(1000, 700);
    reader->show();
    reader->LayoutControls();
    const long before = ResidentBytes();
    state.ResumeTiming();
    CLocalBook book;
    book.Resolve(CLocalBook::kPathPrefix + platform::fs::FromPosix(posix));
    if (book.Load() != CLocalBook::kLoaded) {
      state.SkipWithError("book not read");
      break;
    }
    reader->SetText(book.TakeText());
    reader->LayoutControls();
    benchmark::DoNotOptimize(reader->m_pageView->grab());
    state.PauseTiming();
    copies = static_cast<double>(ResidentBytes() - before) / static_cast<double>(bytes);
    reader.reset();
    platform::ReleaseFreedMemory();
    state.ResumeTiming();
  }
  std::remove(posix.c_str());
  rmdir(folder);
  state.counters["x_book_size"] = copies;
}
BENCHMARK(BM_OpenBigBookFile)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // As kadromain sets its allocator.
  platform::KeepLargeBuffersInHeap();
  QApplication app(argc, argv);
  // As the program does at start-up (the reader stores its position there when it goes).
  g_readPosStore.Load();
  Book();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
