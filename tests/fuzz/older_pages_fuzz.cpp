// The older forum download dialog's article pages (every kind of site it tells apart) and
// the names it saves files under.
#include "foundation/config/AppSettings.h"
#include "foundation/text/GbkChar.h"
#include "novels/older/ArticlePageParser.h"
#include "novels/older/ReceivedFileName.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page = fuzz::Bytes(data, size);
  const std::string site = AppSettings::Get("[ARTICLE_SITE]");
  for (const std::string& url : {"http://" + site + "/a/1.htm", std::string("http://h/FFAX12.htm"),
                                 std::string("http://h/thread/3.html")}) {
    CArticlePageParser parser;
    parser.SetPage(url, page);
    parser.GetTitle();
    parser.GetPageCount();
    parser.GetBody();
  }
  CArticlePageParser::DecodeShiftedText(page);
  const std::string leaf = SafeLeafName(page);
  // A name that is kept can name nothing outside the save folder: no separator or drive
  // colon of its own (the trail byte of a character such as 誠 may be 0x5C).
  if (leaf == "." || leaf == "..") __builtin_trap();
  for (size_t i = 0; i < leaf.size(); i += GbkCharLength(leaf, i))
    if (leaf[i] == '\\' || leaf[i] == '/' || leaf[i] == ':') __builtin_trap();
  return 0;
}
