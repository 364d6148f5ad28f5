#include "novels/download/TextCleanup.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

struct Entity {
  std::string_view name;  // without '&' and ';'
  const std::string* value;
};

// The seven entities in their order. Replacing each with its ';' over the whole text, then
// each without it, gives what one forward pass gives that tries, at every '&', the entity
// with ';' and then without it: no name is the start of another, and no replacement holds
// a '&', a letter or a ';', so no replacement can make or break another match.
const Entity* Entities() {
  static const std::string quote = "\"", blank = " ", gt = ">", lt = "<";
  static const Entity kEntities[] = {
      {"nbsp", &blank},          {"gt", &gt},
      {"lt", &lt},               {"quot", &quote},
      {"ldquo", &GBK("“")},      {"rdquo", &GBK("”")},
      {"hellip", &GBK("…")},
  };
  return kEntities;
}
constexpr int kEntityCount = 7;

// Every replacement is shorter than its entity, so the pass works in place.
void DecodeNamedEntities(std::string& text) {
  char* const base = text.data();
  const size_t n = text.size();
  size_t read = 0, write = 0;
  for (;;) {
    // Entities often stand in runs ("&nbsp;&nbsp;"): the byte right here is looked at first.
    const char* amp = read < n && base[read] == '&'
                          ? base + read
                          : static_cast<const char*>(std::memchr(base + read, '&', n - read));
    const size_t at = amp ? static_cast<size_t>(amp - base) : n;
    if (write != read) std::memmove(base + write, base + read, at - read);
    write += at - read;
    read = at;
    if (!amp) break;
    std::string_view rest(base + at + 1, n - at - 1);
    const Entity* match = nullptr;
    size_t length = 0;
    for (int i = 0; i < kEntityCount && !match; ++i) {
      const Entity& e = Entities()[i];
      if (rest.substr(0, e.name.size()) != e.name) continue;
      match = &e;
      length = 1 + e.name.size() + (rest.size() > e.name.size() && rest[e.name.size()] == ';' ? 1 : 0);
    }
    if (!match) {
      base[write++] = '&';
      ++read;
      continue;
    }
    std::memcpy(base + write, match->value->data(), match->value->size());
    write += match->value->size();
    read += length;
  }
  text.resize(write);
}

}  // namespace

void DecodeHtmlEntities(std::string& text) {
  if (text.find('&') != std::string::npos) DecodeNamedEntities(text);
  ReplaceAll(text, "nbsp", " ");
  ReplaceAll(text, "quot", "\"");
}

namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The first CR or LF in [p, end), or end.
const char* FindLineBreak(const char* p, const char* end) {
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (mask) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; p < end; ++p)
    if (*p == '\r' || *p == '\n') return p;
  return end;
}

}  // namespace

void AppendParagraphs(std::string& out, std::string_view text) {
  static const std::string& kIdeographicSpace = GBK("　");
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* e = FindLineBreak(p, end);
    const char* b = p;
    const char* last = e;
    while (b < last && IsTrimmed(*b)) ++b;
    while (last > b && IsTrimmed(last[-1])) --last;
    std::string_view line(b, static_cast<size_t>(last - b));
    if (!line.empty() && line != "&nbsp;") {
      if (line.substr(0, 2) != kIdeographicSpace) out.append("    ", 4);
      out.append(line);
      out.append("\r\n", 2);
    }
    p = e;
    while (p < end && (*p == '\r' || *p == '\n')) ++p;
  }
}

std::string FormatParagraphs(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  AppendParagraphs(out, text);
  return out;
}

void FlattenLineBreaks(std::string& text) {
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
}
