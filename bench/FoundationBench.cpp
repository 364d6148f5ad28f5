// MD5 of a 64 MB buffer and a 64 MB file beside OpenSSL's EVP MD5, and the bracketed-key
// reader on a 1 MB template. After the runs, the ratios ours / OpenSSL are printed.
#include "foundation/config/ConfigTemplate.h"
#include "foundation/digest/Md5Digest.h"
#include "platform/Fs.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kMd5Bytes = 64u << 20;
bool g_fileMade = false;

const std::string& Buffer64() {
  static const std::string bytes = [] {
    std::string s(kMd5Bytes, 0);
    uint32_t x = 1;
    for (auto& c : s) {
      x = x * 1664525 + 1013904223;
      c = static_cast<char>(x >> 24);
    }
    return s;
  }();
  return bytes;
}

// The 64 MB file, written once into the temporary folder; a drive path for our reader.
const std::string& File64() {
  static const std::string path = [] {
    char folder[] = "/tmp/kadro-bench-XXXXXX";
    if (!mkdtemp(folder)) abort();
    std::string posix = std::string(folder) + "/md5.bin";
    std::string drive = platform::fs::FromPosix(posix);
    if (!platform::fs::WriteFileAtomic(drive, Buffer64())) abort();
    g_fileMade = true;
    return drive;
  }();
  return path;
}

void BM_Md5Buffer_Ours(benchmark::State& state) {
  const std::string& data = Buffer64();
  CMd5Digest md5;
  for (auto _ : state) {
    std::string hex;
    md5.BufferDigestHex(data.data(), data.size(), hex);
    benchmark::DoNotOptimize(hex);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void BM_Md5Buffer_OpenSSL(benchmark::State& state) {
  const std::string& data = Buffer64();
  for (auto _ : state) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void BM_Md5File_Ours(benchmark::State& state) {
  const std::string& path = File64();
  CMd5Digest md5;
  for (auto _ : state) {
    std::string hex;
    if (md5.FileDigestHex(path, hex) != 0) state.SkipWithError("cannot open");
    benchmark::DoNotOptimize(hex);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMd5Bytes));
}

// OpenSSL fed by the same stdio reads of 1,024 bytes, so the ratio compares the digests.
void BM_Md5File_OpenSSL(benchmark::State& state) {
  const std::string posix = platform::fs::ToPosix(File64());
  for (auto _ : state) {
    FILE* f = fopen(posix.c_str(), "rb");
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    unsigned char block[1024];
    size_t n;
    while ((n = fread(block, 1, sizeof block, f)) > 0) EVP_DigestUpdate(ctx, block, n);
    fclose(f);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMd5Bytes));
}

// A template of about 1 MB: 20,000 keys with values and comments, a 100-line list at the
// end, and the asked key behind all of them, so each lookup scans the whole text.
const std::string& Template1M() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; t.size() < (1u << 20) - 8000; ++i) {
      t += "// comment line " + std::to_string(i) + "\r\n";
      t += "[KEY_" + std::to_string(i) + "]\r\n";
      t += "http://127.0.0.1:8400/value/" + std::to_string(i) + "\r\n";
    }
    t += "[LIST_BEGIN]\r\n";
    for (int i = 0; i < 100; ++i) t += "name" + std::to_string(i) + "*http://127.0.0.11:8400/book/" + std::to_string(i) + "/*\r\n";
    t += "[LIST_END]\r\n[LAST_KEY]\r\nlast value\r\n";
    return t;
  }();
  return text;
}

void BM_ConfigGetValue_1MB(benchmark::State& state) {
  CConfigTemplate t;
  t.m_reader.SetText(Template1M());
  for (auto _ : state) benchmark::DoNotOptimize(t.GetValue("[last_key]"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Template1M().size()));
}

void BM_ConfigGetList_1MB(benchmark::State& state) {
  CConfigTemplate t;
  t.m_reader.SetText(Template1M());
  static std::string lines[100];
  for (auto _ : state) benchmark::DoNotOptimize(t.GetList("[list_begin]", "[LIST_END]", lines, 100));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Template1M().size()));
}

BENCHMARK(BM_Md5Buffer_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Md5Buffer_OpenSSL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Md5File_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Md5File_OpenSSL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ConfigGetValue_1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfigGetList_1MB)->Unit(benchmark::kMicrosecond);

// Remembers the time per iteration of each run to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so a saved report stays plain text.
  RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        m_times[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const char* what, const std::string& ours, const std::string& theirs) {
    auto a = m_times.find(ours), b = m_times.find(theirs);
    if (a == m_times.end() || b == m_times.end() || b->second <= 0) return;
    printf("MD5 %s: ours / OpenSSL = %.2f (goal at most 1.30)\n", what, a->second / b->second);
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("64 MB buffer", "BM_Md5Buffer_Ours", "BM_Md5Buffer_OpenSSL");
  reporter.PrintRatio("64 MB file", "BM_Md5File_Ours", "BM_Md5File_OpenSSL");
  if (g_fileMade) {
    std::string posix = platform::fs::ToPosix(File64());
    platform::fs::RemoveFolderTree(platform::fs::FromPosix(posix.substr(0, posix.rfind('/'))));
  }
  benchmark::Shutdown();
  return 0;
}
