/*
 * GBK-aware helpers for the forum parsers. FindWhole finds matches that start on a character
 * boundary, and ReplaceWhole, ContainsWhole and ThreadTitle build on it. The remaining helpers cut
 * titles and meta values from a page, clean names and read numbers.
 */
#include "novels/forums/ForumText.h"

#include "foundation/text/TextUtils.h"

#include <climits>

namespace forumtext {
namespace {

size_t CharLen(const std::string& text, size_t i) {
  // A lead byte in the text's last position counts as one byte, so the walk never steps past the
  // end.
  return static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

size_t FindWhole(const std::string& text, const std::string& needle, size_t from) {
  // An empty needle matches at `from` itself, or nowhere when `from` is past the end.
  if (needle.empty()) return from <= text.size() ? from : std::string::npos;
  size_t i = from;
  for (;;) {
    size_t hit = text.find(needle, i);
    if (hit == std::string::npos) return hit;
    // Walk the boundaries up to the hit; a hit inside a character is passed over.
    while (i < hit) i += CharLen(text, i);
    // `i` overshoots only when the hit starts on a trail byte, and the next search starts from
    // that boundary. For 0x8F 0x5F '_' and needle "_", the hit at 1 moves i to 2, and the next
    // find returns 2.
    if (i == hit) return hit;
  }
}

bool ContainsWhole(const std::string& text, const std::string& needle) {
  return FindWhole(text, needle) != std::string::npos;
}

std::string ReplaceWhole(const std::string& text, const std::string& needle, const std::string& with) {
  if (needle.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t p = 0;
  // Copying resumes after each replaced needle, so matches never overlap and the inserted `with`
  // is never searched again.
  for (size_t hit; (hit = FindWhole(text, needle, p)) != std::string::npos; p = hit + needle.size()) {
    out.append(text, p, hit - p);
    out += with;
  }
  out.append(text, p, std::string::npos);
  return out;
}

std::string Trim(const std::string& text) {
  static const char kWhite[] = " \t\r\n\v\f";
  size_t b = text.find_first_not_of(kWhite);
  if (b == std::string::npos) return "";
  return text.substr(b, text.find_last_not_of(kWhite) - b + 1);
}

std::string CleanName(std::string text) {
  DecodeBasicEntities(text);
  ControlCharsToBlanks(text);
  return Trim(text);
}

std::string ThreadTitle(const std::string& page) {
  static const std::string kTitle = "<title>";
  size_t b = page.find(kTitle);
  if (b == std::string::npos || b == 0) return "";
  b += kTitle.size();
  // "<title>" is ASCII, so its end is a character boundary: the '_' search counts from
  // there and never stops at the trail byte of a character such as 0x8F5F.
  const std::string rest = page.substr(b);
  size_t e = FindWhole(rest, "_");
  if (e == std::string::npos) return "";
  return CleanName(rest.substr(0, e));
}

std::string AuthorMeta(const std::string& page) {
  static const std::string kMeta = "<meta name=\"author\" content=\"";
  size_t b = page.find(kMeta);
  if (b == std::string::npos || b == 0) return "";
  b += kMeta.size();
  size_t e = page.find('"', b);  // '"' is never a trail byte
  if (e == std::string::npos) return "";
  return page.substr(b, e - b);
}

int DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capping at INT_MAX stops reading digits, so "99999999999" gives 2147483647 and
    // "-99999999999" gives -2147483647.
    if (value > INT_MAX) {
      value = INT_MAX;
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace forumtext
