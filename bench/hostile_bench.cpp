// Hostile inputs of 1 MB for every reader of outside data: each fuzz target's body (the same
// code that tests/fuzz runs under libFuzzer) on one megabyte of each marker that some
// parser looks for, repeated without what would close it, and on the test fixtures
// repeated. Reports per target the slowest input and its time.
//
// Goal: no input takes any target more than 100 ms of processor time (docs/reliability.md).
// A target's body calls several parsers, so each of them stays within that too.
#include "platform/GbkText.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define KADRO_FUZZ_BODY(name) extern "C" int FuzzBody_##name(const uint8_t* data, size_t size);
KADRO_FUZZ_BODY(config_text)
KADRO_FUZZ_BODY(html_cleaner)
KADRO_FUZZ_BODY(html_links)
KADRO_FUZZ_BODY(chapter_list)
KADRO_FUZZ_BODY(chapter_extract)
KADRO_FUZZ_BODY(forum_pages)
KADRO_FUZZ_BODY(zip_entry)
KADRO_FUZZ_BODY(update_list)
KADRO_FUZZ_BODY(bookstore_reply)
KADRO_FUZZ_BODY(records)
KADRO_FUZZ_BODY(bookmarks)
KADRO_FUZZ_BODY(catalogue)
KADRO_FUZZ_BODY(reader_text)
KADRO_FUZZ_BODY(older_pages)

namespace {

std::string Repeat(const std::string& piece, size_t size) {
  std::string s;
  s.reserve(size + piece.size());
  while (s.size() < size) s += piece;
  s.resize(size);
  return s;
}

// The markers of the list, chapter, forum, bookstore, catalogue and settings readers, and
// the bytes that end their fields and lines.
std::vector<std::string> Pieces() {
  std::vector<std::string> utf8 = {
      "<", ">", "\"", "'", "&", "&#", "&#x", "&nbsp;", "\r", "\n", "\r\n", "\t", " ", "#", "*", ",", "::", "/", "\\",
      "[", "]", "=", "%", "..", "<a", "</a>", "<a href=\"x\">t", "<li><a href=\"", "<li><a href=\"x\">t",
      "<li><a href=\"x\"", "href=\"", "href=\"x\">", "<td class=\"L\"><a href=\"x\">t", "<td class=\"www\"><a href=\"",
      "<a id=\"tips_", "<a id=\"tips_href=\"x\">", "id=\"vip_text_", "<div class=\"kui-item", "<dd><a href=\"/",
      "<dd><a href=\"/1.html\" title=\"t\">", "title=\"", "class=mystd><a href=", "class=mystd><a href=x>t",
      "<div id=\"list\">", "<!--列表内容开始-->", "最新章节列表</div>", "<div class=\"atl-item",
      "<div class=\"atl-item\"><div class=\"atl-info\">", "<div class=\"atl-con-ft clearfix",
      "<div class=\"bbs-content\">", "<div class=\"tznrP\" id=\"body\">", "<i><b class=\"ico_klz\">楼主</b>",
      "<div class=\"inner\">", "<strong class=\"host\">楼主</strong>", "<title>", "<title>_", "_",
      "<meta name=\"author\" content=\"", "onsubmit=\"return goPage(", ">尾页</a>", "<script", "<script>",
      "</script>", "<style", "<css>", "<br", "<br>", "<br/>", "<p>", "</p>", "<div", "</div>", "<img src=\"",
      "<img src=\"x\">", "<meta", "charset=", "<meta charset=\"utf-8\">", "<!--", "-->", "<!--contentbegin-->",
      "<div id=\"htmlContent\" class=\"contentbox\">", "<dd id=\"contents\">", "<P>", "<div id=\"adright\"></div>",
      "<div class=\"p\" id=\"chapterContent\">", "全本小说网", "注册会员可获私人书架", "[RESULT_BEGIN]\r\n",
      "[CLASS_BEGIN]\r\n", "[ARTICLE_BEGIN]\r\n", "0#", "100#a#b#c#", "***我的网络书藉:", "***文件MD5:[",
      "[LIST_BEGIN]", "DB_DATA_END", "a*b*c*d*\r\n", "[filter_list_begin]\r\n", "x::1\r\n", "1\t2015-01-02 03:04:05\tk\t\r\n",
      "d41d8cd98f00b204e9800998ecf8427e data\\a.exe http://h/a.zip\r\n", "[key]\r\n", "//\r\n", "雾港",
      "(none)",  // a catalogue line of nothing else: every occurrence is removed from it
  };
  std::vector<std::string> pieces;
  for (const std::string& p : utf8) pieces.push_back(platform::Utf8ToGbk(p));
  pieces.push_back("\xB0");       // a lone lead byte
  pieces.push_back(std::string(1, '\0'));
  pieces.push_back("\xFF");       // the fuzz targets' part separator
  return pieces;
}

// The fixture pages of the local service, one after the other, repeated to 1 MB.
std::string Fixtures(size_t size) {
  std::string all;
  const std::string www = std::string(KADRO_SOURCE_DIR) + "/tools/localservice/www";
  for (const auto& e : std::filesystem::recursive_directory_iterator(www)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    all += ss.str();
  }
  return Repeat(all, size);
}

using Body = int (*)(const uint8_t*, size_t);

// Processor time of this thread: on a machine shared with builds, wall time says little.
double ThreadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The argument is the input size in KB: 1024 is the goal's size; 256 beside it shows how
// the time grows (four times for linear work, sixteen for quadratic).
void RunHostile(benchmark::State& state, Body body) {
  const size_t size = static_cast<size_t>(state.range(0)) << 10;
  static const std::vector<std::string> pieces = Pieces();
  std::vector<std::string> inputs;
  for (const std::string& p : pieces) inputs.push_back(Repeat(p, size));
  inputs.push_back(Fixtures(size));
  double worst = 0;
  size_t worstIndex = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      const double start = ThreadCpuMs();
      body(reinterpret_cast<const uint8_t*>(inputs[i].data()), inputs[i].size());
      const double ms = ThreadCpuMs() - start;
      if (ms > worst) {
        worst = ms;
        worstIndex = i;
      }
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["inputs"] = static_cast<double>(inputs.size());
  const std::string label = worstIndex < pieces.size() ? platform::GbkToUtf8(pieces[worstIndex]) : "fixtures";
  std::string shown;
  for (char c : label) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
  state.SetLabel("slowest: " + shown);
}

#define KADRO_HOSTILE(name) \
  BENCHMARK_CAPTURE(RunHostile, name, &FuzzBody_##name)->Arg(256)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);
KADRO_HOSTILE(config_text)
KADRO_HOSTILE(html_cleaner)
KADRO_HOSTILE(html_links)
KADRO_HOSTILE(chapter_list)
KADRO_HOSTILE(chapter_extract)
KADRO_HOSTILE(forum_pages)
KADRO_HOSTILE(zip_entry)
KADRO_HOSTILE(update_list)
KADRO_HOSTILE(bookstore_reply)
KADRO_HOSTILE(records)
KADRO_HOSTILE(bookmarks)
KADRO_HOSTILE(catalogue)
KADRO_HOSTILE(reader_text)
KADRO_HOSTILE(older_pages)

}  // namespace

BENCHMARK_MAIN();
