// Every site's chapter-list adapter, the forum threads' page lists and the list-URL
// rewriting of sites D and F on one fetched list page.
#include "novels/forums/ForumThread.h"
#include "novels/sites/ChapterListParser.h"
#include "novels/sites/ListUrlRewriter.h"
#include "novels/sites/SiteTable.h"
#include "tests/fuzz/FuzzSupport.h"

#include <atomic>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The raw bytes pass through ConvertPage once, and every site then parses the same converted
  // page.
  const std::string page = CChapterListParser::ConvertPage(fuzz::Bytes(data, size));
  // The counter stays at zero and is only handed to the parser and the forum page builders.
  const std::atomic<int> running{0};

  int count = 0;
  const SiteEntry* table = sites::DispatchTable(&count);
  for (int i = 0; i < count; ++i) {
    const std::string listUrl = "http://" + sites::Host(table[i].settingKey) + table[i].suffix + "x/7/index.html";
    CChapterListParser parser(listUrl, "novel", &running);
    parser.m_strPage = page;
    // The two forum sites build their page lists through CForumThread instead of Run. For every
    // other site, Run's result must equal the number of entries in m_list, or the run stops with a
    // trap.
    if (table[i].id == SiteId::ForumA) {
      CForumThread::BuildPagesA(page, listUrl, &running, parser.m_list);
    } else if (table[i].id == SiteId::ForumB) {
      CForumThread::BuildPagesB(page, listUrl, &running, parser.m_list);
    } else if (parser.Run(table[i].id) != parser.m_list.Count()) {
      __builtin_trap();
    }
    // The rewriter's fetch callback ignores the URL it is asked for and returns the same page each
    // time.
    CListUrlRewriter rewriter([&page](const std::string&) { return page; });
    rewriter.Rewrite(listUrl);
  }
  return 0;
}
