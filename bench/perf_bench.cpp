// The program's main work beside what users would otherwise run, measured side by side in
// one run, with the process settings of the program (platform::KeepLargeBuffersInHeap):
//
// 1. chapter page to text: the chapter download's whole path for site A (charset, scripts
//    and css blocks, markers, tags, slogans, entities, paragraphs, heading and adverts) on
//    a generated 6.5 MB GBK page, against BeautifulSoup with lxml taking the text of the
//    same div from the same bytes (bench/bs4_extract.py); goal at least 50x;
// 2. a page turn at the end of an 80 MB book; goal under 1 ms;
// 3. opening a 20 MB book to its first page in a fresh process (perf_open_book: first
//    page laid out, pages counted after it); goal under 100 ms;
// 4. MD5 of a 256 MB file as a whole process (perf_md5_file) against md5sum; goal at most
//    1.2x;
// 5. kadromain.exe from its start to its main window shown (offscreen, fresh data folder);
//    goal at most 0.6 s.
// Rows 1 and 2 also run at 2x and 4x size (and the repagination of the book, which reads
// the whole text), to show the growth.
//
// Option of our own: --no-compare skips every run of another process (BeautifulSoup, and
// rows 3 to 5).
#include "BenchTexts.h"

#include "novels/download/ChapterExtractor.h"
#include "novels/download/NovelTexts.h"
#include "platform/ProcessMemory.h"
#include "reader/view/PageViewModel.h"
#include "tests/support/ClosedPort.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kPageParagraphs = 24000;
constexpr size_t kMB = 1024 * 1024;
const char kListUrl[] = "http://127.0.0.11:8400/book/1/";
const char kChapterUrl[] = "http://127.0.0.11:8400/book/1/1.html";

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

const std::string& Page(int factor) {
  static std::map<int, std::string> pages;
  auto it = pages.find(factor);
  if (it == pages.end()) it = pages.emplace(factor, benchtexts::ChapterPage(kPageParagraphs * factor)).first;
  return it->second;
}

void BM_PageToText(benchmark::State& state) {
  const std::string& bytes = Page(static_cast<int>(state.range(0)));
  const CChapterExtractor extractor(kListUrl);
  const std::string heading = noveltexts::Heading("bench", 0);
  size_t out = 0;
  const long faultsBefore = MinorFaults();
  for (auto _ : state) {
    std::string page = bytes;  // what the chapter client hands over
    const std::string block = extractor.ExtractChapterContent(heading, kChapterUrl, page);
    out = block.size();
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["page_MB"] = static_cast<double>(bytes.size()) / kMB;
  state.counters["text_MB"] = static_cast<double>(out) / kMB;
  state.counters["faults_per_run"] =
      static_cast<double>(MinorFaults() - faultsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PageToText)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The reader's page view over a book of `mb` MB (the last one made is kept).
CPageViewModel& BookView(int mb) {
  static std::unique_ptr<CPageViewModel> view;
  static int made = 0;
  if (made != mb) {
    view.reset();
    view = std::make_unique<CPageViewModel>();
    view->SetText(benchtexts::Book(static_cast<size_t>(mb) * kMB), QRect(0, 0, 1000, 700));
    made = mb;
  }
  return *view;
}

void BM_PageTurnAtEnd(benchmark::State& state) {
  CPageViewModel& view = BookView(static_cast<int>(state.range(0)));
  const int last = view.Layout().m_pageCount;
  int k = 0;
  for (auto _ : state) {
    view.GotoPage(last - (k++ & 1));  // the last page and the one before, in turn
    view.LayoutCurrentPage();
    benchmark::DoNotOptimize(view.Layout().m_lineLength[0]);
  }
  state.counters["pages"] = last;
}
BENCHMARK(BM_PageTurnAtEnd)->Arg(80)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A new grid (a resize): every line of the book is counted again.
void BM_Repaginate(benchmark::State& state) {
  CPageViewModel& view = BookView(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    view.Relayout(QRect(0, 0, 1000, 700));
    benchmark::DoNotOptimize(view.Layout().m_pageCount);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * view.Paginator().TextLength());
}
BENCHMARK(BM_Repaginate)->Arg(80)->Arg(160)->Arg(320)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Median real times of the benchmarks, in milliseconds, by name ("BM_PageToText/1").
std::map<std::string, double> g_medians;

class Reporter : public benchmark::ConsoleReporter {
 public:
  Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median" && !run.aggregate_name.empty()) continue;
      const double ms = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      const auto& name = run.run_name;
      g_medians[name.function_name + (name.args.empty() ? "" : "/" + name.args)] = ms;
    }
  }
};

// ---- Whole processes.

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs a program; its standard output goes to `outFile` (or nowhere). Wall milliseconds,
// -1 when it failed.
double RunTimed(const std::vector<std::string>& args, const std::string& outFile = "/dev/null",
                char** env = environ) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kadro-perf-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    return std::string(name);
  }();
  return folder;
}

std::string BinFolder(const char* argv0) {
  std::string self = argv0;
  size_t slash = self.rfind('/');
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

struct Row {
  std::string measure, ours, other, ratio, goal;
};
std::vector<Row> g_rows;

std::string Fixed(double v, const char* unit, int decimals = 1) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f %s", decimals, v, unit);
  return text;
}

void PageToTextRow(bool compare) {
  const std::string pagePath = Folder() + "/page.html";
  WriteWhole(pagePath, Page(1));
  const std::string out = Folder() + "/bs4.txt";
  const double wall = !compare ? -1 : RunTimed({"/usr/bin/python3", KADRO_SOURCE_DIR "/bench/bs4_extract.py", pagePath, "5",
                                benchtexts::ChapterDivId()},
                               out);
  const double bs4 = wall < 0 ? -1 : std::atof(ReadWhole(out).c_str()) * 1000;
  const double ours = g_medians["BM_PageToText/1"];
  Row row{"chapter page to text, " + Fixed(static_cast<double>(Page(1).size()) / kMB, "MB GBK page", 1),
          Fixed(ours, "ms", 2), bs4 > 0 ? "BeautifulSoup+lxml " + Fixed(bs4, "ms") : "BeautifulSoup: not run",
          bs4 > 0 ? Fixed(bs4 / ours, "x") : "-", ">= 50x"};
  g_rows.push_back(row);
  for (int f : {2, 4})
    g_rows.push_back({"  the same at " + std::to_string(f) + "x size", Fixed(g_medians["BM_PageToText/" + std::to_string(f)], "ms", 2),
                      "", Fixed(g_medians["BM_PageToText/" + std::to_string(f)] / ours, "x of 1x", 2), "linear"});
}

void PageTurnRows() {
  const double turn = g_medians["BM_PageTurnAtEnd/80"];
  g_rows.push_back({"page turn at the end of an 80 MB book", Fixed(turn * 1000, "us"), "", "", "< 1 ms"});
  for (int mb : {160, 320})
    g_rows.push_back({"  page turn, " + std::to_string(mb) + " MB book", Fixed(g_medians["BM_PageTurnAtEnd/" + std::to_string(mb)] * 1000, "us"),
                      "", "", "constant"});
  const double count = g_medians["BM_Repaginate/80"];
  for (int mb : {80, 160, 320})
    g_rows.push_back({"  repagination (all lines counted), " + std::to_string(mb) + " MB",
                      Fixed(g_medians["BM_Repaginate/" + std::to_string(mb)], "ms"), "",
                      Fixed(g_medians["BM_Repaginate/" + std::to_string(mb)] / count, "x of 80 MB", 2), "linear"});
}

void OpenBookRow(const std::string& bin) {
  const std::string book = Folder() + "/book20.txt";
  WriteWhole(book, benchtexts::Book(20 * kMB));
  const std::string out = Folder() + "/open.txt";
  std::vector<double> firstPage, counted, whole;
  for (int i = 0; i < 7; ++i) {
    double wall = RunTimed({bin + "/perf_open_book", book}, out);
    if (wall < 0) break;
    whole.push_back(wall);
    double first = 0, all = 0;
    if (std::sscanf(ReadWhole(out).c_str(), "%lf %lf", &first, &all) != 2) break;
    firstPage.push_back(first);
    counted.push_back(all);
  }
  g_rows.push_back({"open a 20 MB book to its first page, fresh process",
                    firstPage.empty() ? "failed" : Fixed(Median(firstPage), "ms"),
                    firstPage.empty() ? "" : "pages counted " + Fixed(Median(counted), "ms") + ", whole process " +
                                                Fixed(Median(whole), "ms"),
                    "", "< 100 ms"});
}

void Md5Row(const std::string& bin) {
  const std::string file = Folder() + "/md5.bin";
  {
    std::string bytes(256 * kMB, '\0');
    uint32_t x = 1;
    for (char& c : bytes) {
      x = x * 1664525u + 1013904223u;
      c = static_cast<char>(x >> 24);
    }
    WriteWhole(file, bytes);
  }
  RunTimed({"md5sum", file});  // page cache warm for both
  std::vector<double> ours, theirs;
  for (int i = 0; i < 5; ++i) {
    ours.push_back(RunTimed({bin + "/perf_md5_file", file}));
    theirs.push_back(RunTimed({"md5sum", file}));
  }
  std::remove(file.c_str());
  const double o = Median(ours), t = Median(theirs);
  g_rows.push_back({"MD5 of a 256 MB file, whole process", Fixed(o, "ms"), "md5sum " + Fixed(t, "ms"),
                    o > 0 && t > 0 ? Fixed(o / t, "x", 2) : "-", "<= 1.2x"});
}

// kadromain.exe copied into a program folder of its own, started with a fresh data folder
// and home each time; it prints a line and quits once its main window has been painted.
void StartupRow() {
  const std::string program = KADRO_MAINPROGRAM;
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const std::string run = Folder() + "/start" + std::to_string(i);
    // The home doubles as the runtime folder, private as one must be: the instance
    // registry there is the bench's own, never a user's running copy's.
    const std::string copy = "mkdir -p '" + run + "/program' '" + run + "/home' && chmod 700 '" + run +
                             "/home' && cp '" + program + "' '" + run + "/program/kadromain.exe'";
    if (std::system(copy.c_str()) != 0) break;
    const long long startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + run + "/home",
                                    "XDG_RUNTIME_DIR=" + run + "/home",
                                    "KADRO_TEST_QUIT_WHEN_SHOWN=" + std::to_string(startNs), "PATH=/usr/bin:/bin",
                                    "KADRO_TEST_DEFAULT_PORT=" + std::to_string(ReserveClosedPort())};
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = run + "/shown.txt";
    double wall = RunTimed({run + "/program/kadromain.exe"}, out, envp.data());
    const std::string said = ReadWhole(out);
    const size_t at = said.find("shown after ");
    if (wall < 0 || at == std::string::npos) break;
    times.push_back(std::atof(said.c_str() + at + 12));
  }
  g_rows.push_back({"kadromain.exe start to main window shown (offscreen, fresh data)",
                    times.empty() ? "failed" : Fixed(Median(times), "ms", 0), "", "", "<= 600 ms"});
}

void PrintTable(double loadBefore, double loadAfter) {
  std::printf("\nLoad average (1 min): %.1f before the benchmarks, %.1f after them, on %ld cores\n\n",
              loadBefore, loadAfter, sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("| measure | ours | compared with | ratio | goal |\n|---|---|---|---|---|\n");
  for (const Row& r : g_rows)
    std::printf("| %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.ours.c_str(), r.other.c_str(), r.ratio.c_str(),
                r.goal.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // KADRO_BENCH_GLIBC_DEFAULTS=1 measures with the allocator's defaults, for comparison.
  if (!std::getenv("KADRO_BENCH_GLIBC_DEFAULTS")) platform::KeepLargeBuffersInHeap();
  bool compare = true;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-compare") == 0)
      compare = false;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  const std::string bin = BinFolder(argv[0]);
  const double loadBefore = LoadAverage();
  benchmark::Initialize(&count, args.data());
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (g_medians.count("BM_PageToText/1")) PageToTextRow(compare);
  if (g_medians.count("BM_PageTurnAtEnd/80") && g_medians.count("BM_Repaginate/80")) PageTurnRows();
  if (compare) {
    OpenBookRow(bin);
    Md5Row(bin);
    StartupRow();
  }
  PrintTable(loadBefore, LoadAverage());
  std::string cleanup = "rm -rf '" + Folder() + "'";
  return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
