#include "foundation/text/TextUtils.h"

#include "foundation/text/GbkChar.h"
#include "platform/Fs.h"

#include <algorithm>
#include <climits>
#include <cstring>

#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

inline bool IsLead(unsigned char c) { return c >= 0x80; }
inline bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiAlnum(unsigned char c) { return IsAsciiLetter(c) || IsDigit(c); }
inline bool IsWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
inline unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Length of the character that starts at byte i: 2 only for a real double-byte character,
// so a '\' or '/' behind a lone byte of 0x80 or more stays a separator.
inline size_t CharLength(std::string_view text, size_t i) { return GbkCharLength(text, i); }

// Position of the last single-byte c, never a trail byte of a double-byte character.
size_t FindLastSingle(std::string_view text, char c) {
  size_t found = std::string::npos;
  for (size_t i = 0; i < text.size(); i += CharLength(text, i))
    if (text[i] == c) found = i;
  return found;
}

// Every single-byte from becomes to; trail bytes stay.
void ReplaceSingle(std::string& text, char from, char to) {
  for (size_t i = 0; i < text.size(); i += CharLength(text, i))
    if (text[i] == from) text[i] = to;
}

// Encodes every byte for which keep() is false as "%XX".
template <typename Keep>
std::string EncodeExcept(const std::string& text, Keep keep) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (keep(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

int HexValue(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return u;  // not a digit: counts with its own byte value
}

}  // namespace

// ---- folders and files ----

std::string GetAppFolder() {
  std::string path = platform::fs::GetModulePath();
  size_t slash = FindLastSingle(path, '\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string EnterAppFolder() {
  std::string folder = GetAppFolder();
  if (!folder.empty()) platform::fs::SetCurrentFolder(folder);
  return folder;
}

std::string GetProgramFilesFolder() {
  std::string folder = "C:";
  std::string value;
  // The value is read into a 300-byte buffer: one that does not fit leaves "C:".
  if (platform::fs::GetEnv("ProgramFiles", value) && !value.empty() && value.size() < 300) folder = value;
  if (folder.back() != '\\') folder.push_back('\\');
  return folder;
}

int CreatePathFolders(std::string path) {
  ReplaceSingle(path, '/', '\\');
  // One pass, left to right: "\\\\" becomes "\\", so three backslashes leave two.
  std::string joined;
  joined.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '\\') {
      joined.push_back('\\');
      i += 2;
    } else {
      size_t n = CharLength(path, i);
      joined.append(path, i, n);
      i += n;
    }
  }
  size_t colon = joined.find(':');
  if (colon == std::string::npos || colon == 0) return 1;
  for (size_t i = colon + 1; i < joined.size(); i += CharLength(joined, i))
    if (joined[i] == '\\') platform::fs::CreateFolder(std::string_view(joined).substr(0, i + 1));
  return 0;
}

std::string GetFileNameFromPath(const std::string& path) {
  // One walk for both separators: turning '/' into '\' first would let a lone byte of 0x80
  // or more in front of it take the '\' as its trail byte.
  size_t cut = std::string::npos;
  for (size_t i = 0; i < path.size(); i += CharLength(path, i))
    if (path[i] == '\\' || path[i] == '/') cut = i;
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// ---- text clean-up ----

namespace {

// Candidates are the places where both the first and the last byte of the searched text
// stand, many places at a time; each is then compared whole. Stopping at every copy of the
// first byte only (std::string::find) is slow in GBK text, where that byte is usually a
// common lead byte, and glibc's memmem is slow for short searched texts.
inline const char* CheckCandidates(unsigned mask, const char* p, std::string_view what) {
  while (mask) {
    const char* at = p + __builtin_ctz(mask);
    if (what.size() <= 2 || std::memcmp(at + 1, what.data() + 1, what.size() - 2) == 0) return at;
    mask &= mask - 1;
  }
  return nullptr;
}

// From p up to lastStart (the last place where `what` fits), or nullptr.
const char* FindTail(const char* p, const char* lastStart, std::string_view what) {
  const size_t m = what.size();
  for (; p <= lastStart; ++p) {
    if (p[0] == what[0] && p[m - 1] == what[m - 1] && (m <= 2 || std::memcmp(p + 1, what.data() + 1, m - 2) == 0))
      return p;
  }
  return nullptr;
}

#ifdef __x86_64__
__attribute__((target("avx2"))) const char* FindAvx2(const char* p, const char* lastStart, std::string_view what) {
  const size_t m = what.size();
  const __m256i firsts = _mm256_set1_epi8(what[0]), lasts = _mm256_set1_epi8(what[m - 1]);
  for (; p + 31 <= lastStart; p += 32) {
    const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + m - 1));
    const unsigned mask = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(head, firsts), _mm256_cmpeq_epi8(tail, lasts))));
    if (const char* at = CheckCandidates(mask, p, what)) return at;
  }
  return FindTail(p, lastStart, what);
}

const char* FindSse2(const char* p, const char* lastStart, std::string_view what) {
  const size_t m = what.size();
  const __m128i firsts = _mm_set1_epi8(what[0]), lasts = _mm_set1_epi8(what[m - 1]);
  for (; p + 15 <= lastStart; p += 16) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m - 1));
    const unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(head, firsts), _mm_cmpeq_epi8(tail, lasts))));
    if (const char* at = CheckCandidates(mask, p, what)) return at;
  }
  return FindTail(p, lastStart, what);
}
#endif

}  // namespace

size_t FindText(std::string_view text, std::string_view what, size_t from) {
  if (from > text.size()) return std::string::npos;
  const size_t m = what.size();
  if (m == 0) return from;
  if (m > text.size() - from) return std::string::npos;
  const char* const p = text.data() + from;
  const char* const lastStart = text.data() + text.size() - m;
#ifdef __x86_64__
  static const bool avx2 = __builtin_cpu_supports("avx2");
  const char* at = avx2 ? FindAvx2(p, lastStart, what) : FindSse2(p, lastStart, what);
#else
  const char* at = FindTail(p, lastStart, what);
#endif
  return at ? static_cast<size_t>(at - text.data()) : std::string::npos;
}

void StripTags(std::string& text) { StripTagsFrom(text, 0); }

void StripTagsFrom(std::string& text, size_t from) {
  // Equal to cutting the first "<...>" span again and again: what stands before the
  // first '<' never holds a '<', so one pass from left to right gives the same text. The
  // kept bytes only ever move towards the front, so the pass works in place.
  char* const base = text.data();
  const char* const end = base + text.size();
  const char* read = base + std::min(from, text.size());
  char* write = base;
  while (read < end) {
    const char* lt = static_cast<const char*>(std::memchr(read, '<', static_cast<size_t>(end - read)));
    const char* stop = lt ? lt : end;
    if (write != read) std::memmove(write, read, static_cast<size_t>(stop - read));
    write += stop - read;
    if (!lt) break;
    const char* gt = static_cast<const char*>(std::memchr(lt + 1, '>', static_cast<size_t>(end - lt - 1)));
    if (!gt) break;  // an open tag cuts the text off
    read = gt + 1;
  }
  text.resize(static_cast<size_t>(write - base));
}

void ControlCharsToBlanks(std::string& text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
}

void DecodeBasicEntities(std::string& text) {
  ReplaceAll(text, "&nbsp;", " ");
  ReplaceAll(text, "&lt;", "<");
  ReplaceAll(text, "&gt;", ">");
  ReplaceAll(text, "&nbsp", " ");
  ReplaceAll(text, "&lt", "<");
  ReplaceAll(text, "&gt", ">");
}

std::string MakeSafeFileName(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A real double-byte character stays whole: its trail byte may look like '\', '[' or
    // '@'. Any other byte is judged alone, so a '\' behind 0x80 or 0xFF is dropped.
    size_t n = GbkCharLength(text, i);
    if (c >= 0x80) {
      out.append(text, i, n);
    } else if (IsAsciiAlnum(c) || c == ' ' || c == '(' || c == ')' || c == '-' || c == '<' || c == '>' ||
               c == '_' || c == '|') {
      out.push_back(static_cast<char>(c));
    }
    i += n;
  }
  size_t b = 0, e = out.size();
  while (b < e && out[b] == ' ') ++b;
  while (e > b && out[e - 1] == ' ') --e;
  return out.substr(b, e - b);
}

std::string MakeShortFileName(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && out.size() < 60;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = CharLength(text, i);
    if (IsLead(c) || IsAsciiAlnum(c) || c == '@' || c == '#' || c == '(' || c == ')' || c == '.')
      out.append(text, i, n);
    i += n;
  }
  return TrimWhite(out);
}

std::string ShortenText(const std::string& text, int n) {
  if (static_cast<long long>(text.size()) <= n) return text;
  long long limit = static_cast<long long>(n) - 2;
  size_t cut = 0;
  while (static_cast<long long>(cut) < limit && cut < text.size()) cut += CharLength(text, cut);
  return text.substr(0, cut) + "..";
}

std::string CutAtLastDash(const std::string& text) {
  size_t dash = text.rfind('-');
  return dash == std::string::npos || dash == 0 ? text : text.substr(0, dash);
}

std::string NonAlnumToDash(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); i += CharLength(out, i)) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (!IsLead(c) && !IsAsciiAlnum(c)) out[i] = '-';
  }
  return out;
}

// ---- URLs ----

std::string UrlEncode(const std::string& text) {
  // '#' and '+' are encoded as well: unencoded they would end the URL at a fragment or
  // arrive as a blank at the server.
  return EncodeExcept(text, [](unsigned char c) { return IsAsciiAlnum(c) || c == '$' || c == '=' || c == '@'; });
}

std::string UrlEncodeStrict(const std::string& text) {
  return EncodeExcept(text, [](unsigned char c) { return IsAsciiAlnum(c); });
}

std::string UrlEncodeKeepUrl(const std::string& text) {
  return EncodeExcept(text, [](unsigned char c) {
    return IsAsciiAlnum(c) || c == '+' || c == '.' || c == '/' || c == ':' || c == '=';
  });
}

std::string UrlDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(HexPairToByte(text[i + 1], text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

unsigned char HexPairToByte(char high, char low) {
  return static_cast<unsigned char>((16 * HexValue(high) + HexValue(low)) & 0xFF);
}

std::string GetUrlFolder(const std::string& url) {
  size_t slash = url.rfind('/');
  return slash == std::string::npos || slash == 0 ? url : url.substr(0, slash + 1);
}

std::string GetUrlSiteRoot(const std::string& url) {
  if (url.size() <= 7) return url;
  size_t slash = url.find('/', 7);
  return slash == std::string::npos ? url : url.substr(0, slash);
}

// ---- shared helpers ----

std::string TrimWhite(std::string_view text) {
  // White bytes are all below 0x40, so no trail byte of a double-byte character is one.
  size_t b = 0, e = text.size();
  while (b < e && IsWhite(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && IsWhite(static_cast<unsigned char>(text[e - 1]))) --e;
  return std::string(text.substr(b, e - b));
}

std::string TrimAllBlanks(std::string_view text) {
  // Walked character by character from the front, so an A1 A1 pair is only taken where a
  // character starts, never across a trail byte and the next character.
  auto blankAt = [&text](size_t i, size_t length) {
    if (length == 2) return text[i] == '\xA1' && text[i + 1] == '\xA1';
    return IsWhite(static_cast<unsigned char>(text[i])) || text[i] == '\r' || text[i] == '\n';
  };
  size_t begin = text.size(), end = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = CharLength(text, i);
    if (!blankAt(i, length)) {
      begin = std::min(begin, i);
      end = i + length;
    }
    i += length;
  }
  return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

void AsciiLowerGbk(std::string& text) {
  for (size_t i = 0; i < text.size(); i += CharLength(text, i))
    text[i] = static_cast<char>(LowerAscii(static_cast<unsigned char>(text[i])));
}

std::string AsciiLowerCopy(std::string_view text) {
  std::string out(text);
  AsciiLowerGbk(out);
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size();) {
    unsigned char a = static_cast<unsigned char>(text[i]);
    unsigned char b = static_cast<unsigned char>(prefix[i]);
    if (IsLead(a) || IsLead(b)) {
      // Double-byte characters compare exactly, trail byte included.
      size_t n = CharLength(prefix, i);
      if (text.substr(i, n) != prefix.substr(i, n)) return false;
      i += n;
    } else {
      if (LowerAscii(a) != LowerAscii(b)) return false;
      ++i;
    }
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  size_t f = FindText(text, from);
  if (f == std::string::npos) return;
  if (to.size() <= from.size()) {
    // In place: the text written never overtakes the text still to be searched.
    char* const base = text.data();
    size_t write = f, read = f;
    do {
      if (write != read) std::memmove(base + write, base + read, f - read);
      write += f - read;
      std::memcpy(base + write, to.data(), to.size());
      write += to.size();
      read = f + from.size();
    } while ((f = FindText(text, from, read)) != std::string::npos);
    const size_t rest = text.size() - read;
    if (write != read) std::memmove(base + write, base + read, rest);
    text.resize(write + rest);
    return;
  }
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  size_t p = 0;
  do {
    out.append(text, p, f - p);
    out.append(to);
    p = f + from.size();
  } while ((f = FindText(text, from, p)) != std::string::npos);
  out.append(text, p, std::string::npos);
  text.swap(out);
}

int ParseLeadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

std::string ReplaceEvery(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, from.size(), from) == 0) {
      out.append(to);
      i += from.size();
    } else {
      const size_t n = CharLength(text, i);
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}
