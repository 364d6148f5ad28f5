#pragma once
// The texts that saved novels and the chapter preview carry (GBK, CRLF). The maker's
// address comes from the setting [MAKER_SITE].
#include <string>

namespace noveltexts {

std::string LongAdvert();    // "\r\nTarvik软件《Folivo阅读器》" + site + " 小说下载.语音阅读\r\n"
std::string ShortAdvert();   // "Tarvik软件《Folivo阅读器》" + site
std::string ReaderAdvert();  // the preview's notice about the reader
const std::string& ChapterEnd();  // "\r\n======章节结束======\r\n"
// Heading of row i (0-based): title + " SECTION" + "[%05d]" of i + 1.
std::string Heading(const std::string& title, int row);
// What an extractor returns for a chapter for paying members.
inline const char kVipMarker[] = "is_vip_section";

}  // namespace noveltexts
