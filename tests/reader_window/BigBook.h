#pragma once
// A big GBK book made on the fly for the reader's tests and benchmarks.
#include "platform/GbkText.h"

#include <string>

namespace readerwindow {

// About `bytes` bytes: numbered chapters of Chinese paragraphs with some English words,
// CR LF line ends.
inline std::string MakeBook(size_t bytes) {
  const std::string paragraph = platform::Utf8ToGbk(
      "　　他走进书房，看见桌上放着一本旧书，封面写着 The Old Reader 几个字。窗外的雨下个不停，"
      "远处传来钟声。\r\n");
  const std::string title = platform::Utf8ToGbk("章 雨夜");
  const std::string chapterMark = platform::Utf8ToGbk("第");
  std::string book;
  book.reserve(bytes + paragraph.size() * 22);
  int chapter = 0;
  while (book.size() < bytes) {
    book += chapterMark + std::to_string(++chapter) + title + "\r\n";
    for (int i = 0; i < 20; ++i) book += paragraph;
  }
  return book;
}

}  // namespace readerwindow
