#pragma once
// The two conversions of fetched pages into the system's GBK text: UTF-8 to GBK, and Big5
// to GBK with traditional characters mapped to simplified ones. Characters that GBK lacks
// become '?'.
#include <cstddef>
#include <string>

class CCharsetConverter {
 public:
  virtual ~CCharsetConverter() = default;

  void Utf8ToGbk(const std::string& utf8, std::string& gbk);
  void Utf8ToAnsi(const char* bytes, int count, std::string& text);
  void Big5ToGbk(const std::string& big5, std::string& gbk);
};
