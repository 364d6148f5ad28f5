/*
 * Builds the advert, reader notice, chapter-end and heading texts that saved novels carry. Each
 * advert reads the maker's address from the settings on every call.
 */
#include "novels/download/NovelTexts.h"

#include "foundation/config/AppSettings.h"
#include "platform/GbkText.h"

#include <cstdio>

namespace noveltexts {

std::string LongAdvert() {
  return GBK("\r\nTarvik软件《Folivo阅读器》") + AppSettings::Get("[MAKER_SITE]") +
         GBK(" 小说下载.语音阅读\r\n");
}

std::string ShortAdvert() { return GBK("Tarvik软件《Folivo阅读器》") + AppSettings::Get("[MAKER_SITE]"); }

std::string ReaderAdvert() {
  return GBK("\r\n 本软件只提供简单的小说阅读功能，你可以下载Tarvik软件开发的《Folivo阅读器》方便的阅读小说(可语音阅读)\r\n\r\n 阅读器官网: ") +
         AppSettings::Get("[MAKER_SITE]") + " \r\n" + std::string(59, '=') + "\r\n\r\n";
}

const std::string& ChapterEnd() { return GBK("\r\n======章节结束======\r\n"); }

std::string Heading(const std::string& title, int row) {
  char number[32];
  // Rows count from 0 but headings count from 1, zero-padded to five digits: row 6 titled "Ch"
  // gives "Ch SECTION[00007]".
  std::snprintf(number, sizeof number, "[%05d]", row + 1);
  return title + " SECTION" + number;
}

}  // namespace noveltexts
