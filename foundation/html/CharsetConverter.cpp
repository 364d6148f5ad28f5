#include "foundation/html/CharsetConverter.h"

#include "platform/GbkText.h"

#include <opencc/Config.hpp>
#include <opencc/Converter.hpp>

#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>

namespace {

// Code page 950 is Big5 with the vendor's additions; the plain Big5 table is the fallback on
// systems whose iconv lacks it.
const char* Big5Name() {
  static const char* name = [] {
    std::string probe = platform::ConvertCharset("CP950", "UTF-8", "A");
    return probe == "A" ? "CP950" : "BIG5";
  }();
  return name;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Traditional to simplified, character by character: the character table of the installed
// t2s data (the phrase table would rewrite whole words, which a page's text should not get).
class TraditionalToSimplified {
 public:
  static TraditionalToSimplified& Instance() {
    static TraditionalToSimplified instance;
    return instance;
  }

  // UTF-8 in, UTF-8 out; the text unchanged when no table could be loaded.
  std::string Convert(const std::string& utf8) {
    if (!m_converter || utf8.empty()) return utf8;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The converter stops at a NUL byte: the pieces between NULs are converted one by one.
    std::string out;
    out.reserve(utf8.size());
    size_t start = 0;
    for (;;) {
      size_t nul = utf8.find('\0', start);
      std::string piece = utf8.substr(start, nul == std::string::npos ? std::string::npos : nul - start);
      try {
        out += piece.empty() ? piece : m_converter->Convert(piece);
      } catch (...) {
        out += piece;
      }
      if (nul == std::string::npos) break;
      out += '\0';
      start = nul + 1;
    }
    return out;
  }

 private:
  TraditionalToSimplified() {
    static const char* const kFolders[] = {"/usr/share/opencc/", "/usr/local/share/opencc/",
                                           "/usr/share/opencc/data/"};
    static const char kCharacterTable[] = R"({
      "name": "t2s characters",
      "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": "TSCharacters.ocd2"}},
      "conversion_chain": [{"dict": {"type": "ocd2", "file": "TSCharacters.ocd2"}}]
    })";
    for (const char* folder : kFolders) {
      try {
        if (FileExists(std::string(folder) + "TSCharacters.ocd2")) {
          m_converter = m_config.NewFromString(kCharacterTable, folder);
        } else if (FileExists(std::string(folder) + "t2s.json")) {
          m_converter = m_config.NewFromFile(std::string(folder) + "t2s.json");
        }
      } catch (...) {
        m_converter.reset();
      }
      if (m_converter) break;
    }
  }

  opencc::Config m_config;
  opencc::ConverterPtr m_converter;
  std::mutex m_mutex;
};

}  // namespace

void CCharsetConverter::Utf8ToGbk(const std::string& utf8, std::string& gbk) {
  Utf8ToAnsi(utf8.data(), static_cast<int>(utf8.size()), gbk);
}

void CCharsetConverter::Utf8ToAnsi(const char* bytes, int count, std::string& text) {
  if (!bytes || count <= 0) {
    text.clear();
    return;
  }
  text = platform::ConvertCharset("UTF-8", "CP936", std::string_view(bytes, static_cast<size_t>(count)));
}

void CCharsetConverter::Big5ToGbk(const std::string& big5, std::string& gbk) {
  // Mapped on UTF-8 between the two steps, so a traditional character whose simplified
  // form GBK holds arrives even when GBK lacks the traditional one.
  std::string utf8 = platform::ConvertCharset(Big5Name(), "UTF-8", big5);
  gbk = platform::ConvertCharset("UTF-8", "CP936", TraditionalToSimplified::Instance().Convert(utf8));
}
