#include "novels/download/TextCleanup.h"

#include "platform/GbkText.h"

#include <string_view>

void ReplaceAllText(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t f = text.find(from);
  if (f == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  size_t p = 0;
  do {
    out.append(text, p, f - p);
    out += to;
    p = f + from.size();
  } while ((f = text.find(from, p)) != std::string::npos);
  out.append(text, p, std::string::npos);
  text.swap(out);
}

void DecodeHtmlEntities(std::string& text) {
  if (text.find('&') != std::string::npos) {
    const std::string quote = "\"";
    const std::pair<const char*, std::string> entities[] = {
        {"&nbsp", " "},         {"&gt", ">"},           {"&lt", "<"},
        {"&quot", quote},       {"&ldquo", GBK("“")},   {"&rdquo", GBK("”")},
        {"&hellip", GBK("…")},
    };
    for (const auto& [name, value] : entities) ReplaceAllText(text, std::string(name) + ";", value);
    for (const auto& [name, value] : entities) ReplaceAllText(text, name, value);
  }
  ReplaceAllText(text, "nbsp", " ");
  ReplaceAllText(text, "quot", "\"");
}

namespace {
bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
}  // namespace

std::string FormatParagraphs(const std::string& text) {
  static const std::string& kIdeographicSpace = GBK("　");
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    size_t e = text.find_first_of("\r\n", p);
    if (e == std::string::npos) e = n;
    size_t b = p;
    size_t last = e;
    while (b < last && IsTrimmed(text[b])) ++b;
    // Trailing blanks, but never the trail byte of a double-byte character.
    while (last > b && IsTrimmed(text[last - 1])) --last;
    std::string_view line(text.data() + b, last - b);
    if (!line.empty() && line != "&nbsp;") {
      if (line.substr(0, 2) != kIdeographicSpace) out += "    ";
      out += line;
      out += "\r\n";
    }
    p = e;
    while (p < n && (text[p] == '\r' || text[p] == '\n')) ++p;
  }
  return out;
}

void FlattenLineBreaks(std::string& text) {
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
}
