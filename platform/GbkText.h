#pragma once
// The one boundary between the system's GBK byte strings and the other encodings
// (UTF-8 of the file system and sources, UTF-16 of Qt, Big5 of some sites).
// Inside the system every text is GBK bytes in a std::string.
#include <string>
#include <string_view>

class QString;
class QByteArray;

namespace platform {

// iconv conversion between two encodings. A character that cannot be read or that
// the target lacks becomes '?', as the Windows default character does.
std::string ConvertCharset(const char* from, const char* to, std::string_view in);

std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
std::string Big5ToUtf8(std::string_view big5);

QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);

}  // namespace platform

// GBK bytes of a UTF-8 literal of the sources, converted once per literal.
#define GBK(utf8literal)                                                                \
  ([]() -> const std::string& {                                                       \
    static const std::string converted = ::platform::Utf8ToGbk(utf8literal);          \
    return converted;                                                                 \
  }())
