// The chapter extraction of every site and both forums on one fetched chapter page.
#include "novels/download/ChapterExtractor.h"
#include "novels/forums/ForumThread.h"
#include "novels/sites/SiteTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The forum extractors are registered once per process by a static initializer, so they are set
  // before any input is extracted.
  static const bool forums = [] {
    CChapterExtractor::SetForumExtractors(&CForumThread::ExtractPageA, &CForumThread::ExtractPageB);
    return true;
  }();
  (void)forums;
  const std::string input = fuzz::Bytes(data, size);

  int count = 0;
  const SiteEntry* table = sites::DispatchTable(&count);
  for (int i = 0; i < count; ++i) {
    // The list URL joins the site's host, its suffix and a fixed book path, and the chapter URL
    // adds "1.html" to it.
    const std::string listUrl = "http://" + sites::Host(table[i].settingKey) + table[i].suffix + "x/7/";
    CChapterExtractor extractor(listUrl);
    std::string page = input;
    extractor.ExtractChapterContent("heading", listUrl + "1.html", page);
  }
  CChapterExtractor::ExtractContentB(input);
  CChapterExtractor::ExtractContentC(input);
  return 0;
}
