#include "platform/GbkText.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform {
namespace {

// Bytes of the source character at p, so an unreadable or unmappable one is skipped whole.
size_t SourceCharLength(const char* from, const unsigned char* p, size_t left) {
  if (strcasecmp(from, "UTF-8") == 0) {
    unsigned char c = p[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short (at the end or by a byte that cannot continue it) is one
    // character: its lead and the continuation bytes it has.
    for (size_t i = 1; i < n; ++i)
      if (i >= left || (p[i] & 0xC0) != 0x80) return i;
    return n;
  }
  if (strcasecmp(from, "UTF-16LE") == 0) return left >= 4 && (p[1] & 0xFC) == 0xD8 ? 4 : 2;
  // Double-byte code pages: a byte of 0x81 to 0xFE leads a two-byte character when a
  // possible trail byte follows; else only the lead is skipped, so "\x81 abc" keeps " abc".
  bool trail = left >= 2 && p[1] >= 0x40 && p[1] <= 0xFE && p[1] != 0x7F;
  return p[0] >= 0x81 && p[0] <= 0xFE && trail ? 2 : 1;
}

class IconvHandle {
 public:
  IconvHandle(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (ok()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

}  // namespace

std::string ConvertCharset(const char* from, const char* to, std::string_view in) {
  IconvHandle cd(from, to);
  if (!cd.ok()) return std::string(in);
  std::string out;
  out.reserve(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[16384];
  // The input goes to iconv in small pieces: at a character that cannot be converted,
  // glibc converts again everything it took in since the call began, so with the whole
  // text at once a page full of such characters (a GBK page read as Big5) costs seconds.
  constexpr size_t kPiece = 256;
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    const size_t fed = srcLeft < kPiece ? srcLeft : kPiece;
    size_t fedLeft = fed;
    size_t r = iconv(cd.get(), &src, &fedLeft, &dst, &dstLeft);
    srcLeft -= fed - fedLeft;
    out.append(buf, dst - buf);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (errno == EINVAL && srcLeft > fedLeft) continue;  // a character cut by the piece's end
    // EILSEQ (unreadable or unmappable) or EINVAL (cut at the end): one '?' for the character.
    size_t skip = SourceCharLength(from, reinterpret_cast<unsigned char*>(src), srcLeft);
    src += skip;
    srcLeft -= skip;
    if (strcasecmp(to, "UTF-16LE") == 0)
      out.append("?\0", 2);
    else
      out.push_back('?');
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string Utf8ToGbk(std::string_view utf8) { return ConvertCharset("UTF-8", "CP936", utf8); }
std::string GbkToUtf8(std::string_view gbk) { return ConvertCharset("CP936", "UTF-8", gbk); }
std::string Big5ToUtf8(std::string_view big5) { return ConvertCharset("BIG5", "UTF-8", big5); }

QString GbkToQString(std::string_view gbk) {
  std::string utf8 = GbkToUtf8(gbk);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToGbk(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return Utf8ToGbk(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace platform
