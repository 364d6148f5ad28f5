// Cleaning a fetched page into GBK text (charset, scripts, css blocks, line breaks, tags)
// beside the bare iconv conversion of the same bytes. Pages of about 5 MB: a long chapter
// with paragraphs, line breaks, links, scripts and css blocks, once declared UTF-8 and once
// GBK (gb2312).
#include "foundation/html/HtmlCleaner.h"
#include "platform/GbkText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The loop in MakeUtf8Page stops at the first block past this size, so the page ends up slightly
// over 5 MB.
constexpr size_t kPageBytes = 5 * 1024 * 1024;

// `charset` is written only into the meta tag; the text itself is always UTF-8 here, and GbkPage
// converts it afterwards.
std::string MakeUtf8Page(const char* charset) {
  std::string head = std::string("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
                     charset + "\"><title>第一百二十章 风起云涌</title>"
                     "<script type=\"text/javascript\">var a = 1; if (a<2) { a++; }</script></head><body>";
  const std::string block =
      "<div class=\"content\"><p>　　夜色渐深，山风吹过林间，少年握紧手中的长剑，望向远处灯火通明的城池。"
      "他知道，从今夜起，一切都将不同。</p><br />　　“走吧。”老者低声说道，转身没入黑暗之中。<br>"
      "<a href=\"/book/12/345.html\">上一章</a> <a href=\"/book/12/347.html\">下一章</a>"
      "<script>document.write('<span>ad</span>');</script><css>.x{color:red}</css>"
      "<P>　　Chapter text with ASCII words, numbers 12345 and punctuation!</P><BR/></div>\r\n";
  std::string page = head;
  page.reserve(kPageBytes + block.size() * 2);
  while (page.size() < kPageBytes) page += block;
  page += "</body></html>";
  return page;
}

// Function-local statics build each page once, on first use, so generating and converting the
// pages stays outside every timed loop.
const std::string& Utf8Page() {
  static const std::string page = MakeUtf8Page("utf-8");
  return page;
}

const std::string& GbkPage() {
  // Both pages come from the same UTF-8 source, so they hold the same text and differ only in
  // encoding and declared charset.
  static const std::string page = platform::Utf8ToGbk(MakeUtf8Page("gb2312"));
  return page;
}

void CleanPage(benchmark::State& state, const std::string& page) {
  size_t outBytes = 0;
  for (auto _ : state) {
    // A new cleaner for each iteration means every run starts from the full page rather than the
    // previous run's output.
    CHtmlCleaner cleaner;
    cleaner.SetText(page);
    cleaner.FixCharset();
    cleaner.RemoveScripts();
    cleaner.RemoveCssBlocks();
    cleaner.BrToCrLf();
    cleaner.StripTags(cleaner.m_text);
    // Only the last iteration's size is kept; it is reported as out_bytes to show how much text
    // survives the cleaning.
    outBytes = cleaner.m_text.size();
    benchmark::DoNotOptimize(cleaner.m_text.data());
  }
  // Throughput counts input bytes, so the cleaning rows and the iconv rows measure the same
  // quantity.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  state.counters["out_bytes"] = static_cast<double>(outBytes);
}

void BM_CleanUtf8Page(benchmark::State& state) { CleanPage(state, Utf8Page()); }
void BM_CleanGbkPage(benchmark::State& state) { CleanPage(state, GbkPage()); }

void Convert(benchmark::State& state, const std::string& page, const char* from, const char* to) {
  for (auto _ : state) {
    // CP936 is iconv's name for the GBK code page.
    std::string out = platform::ConvertCharset(from, to, page);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_IconvUtf8PageToGbk(benchmark::State& state) { Convert(state, Utf8Page(), "UTF-8", "CP936"); }
void BM_IconvGbkPageToUtf8(benchmark::State& state) { Convert(state, GbkPage(), "CP936", "UTF-8"); }

}  // namespace

// In this order, each bare conversion is listed just before the cleaning of the same page, so the
// report shows them in pairs.
BENCHMARK(BM_IconvUtf8PageToGbk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanUtf8Page)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvGbkPageToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanGbkPage)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
