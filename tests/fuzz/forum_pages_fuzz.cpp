// Both forums' page parsers: thread title and starter, page counts, the host's posts.
#include "novels/forums/ForumPageParserA.h"
#include "novels/forums/ForumPageParserB.h"
#include "novels/forums/ForumThread.h"
#include "tests/fuzz/FuzzSupport.h"

// Every parser gets the same raw bytes and every result is ignored, so an input fails only by
// crashing one of these calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page = fuzz::Bytes(data, size);

  CForumPageParserA a;
  a.GetTitle(page);
  a.GetAuthor(page);
  a.GetPageCount(page);
  a.ExtractHostPosts(page);
  std::string info, body;
  a.ExtractPostText(page, info, body);

  CForumPageParserB b;
  b.GetTitle(page);
  b.GetAuthor(page);
  b.GetLastPage(page);
  // SplitPageUrl is given the page text itself as a URL, so any bytes reach its split into folder
  // and last part.
  std::string folder, last;
  b.SplitPageUrl(page, folder, last);
  b.ExtractHostPosts(page);
  b.CleanPostText("author", page);

  CForumThread::ThreadNameA(page);
  CForumThread::ThreadNameB(page);
  CForumThread::ExtractPageA(page);
  CForumThread::ExtractPageB(page);
  return 0;
}
