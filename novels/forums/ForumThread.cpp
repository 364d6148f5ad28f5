/*
 * Builds a forum thread's file name and page list, and extracts the host's posts of one page, for
 * forum A and forum B, each through its own parser. Only extraction fixes the page's charset
 * first. Page lists are capped at kMaxPages and stop early once the shared stop flag is set, so
 * they may come back short.
 */
#include "novels/forums/ForumThread.h"

#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "novels/forums/ForumPageParserA.h"
#include "novels/forums/ForumPageParserB.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string PageTitle(int number) {
  char buffer[64];
  // The format holds %d, so page 3 gives the page title with the digit 3 in place.
  std::snprintf(buffer, sizeof buffer, GBK("第%d页").c_str(), number);
  return buffer;
}

std::string ConvertPage(const std::string& page) {
  CHtmlCleaner cleaner;
  cleaner.SetText(page);
  cleaner.FixCharset();
  return std::move(cleaner.m_text);
}

// A null flag means no stop can be requested.
bool Stopped(const std::atomic<int>* stop) { return stop && *stop; }

}  // namespace

std::string CForumThread::ThreadNameA(const std::string& page) {
  CForumPageParserA parser;
  return MakeSafeFileName(parser.GetTitle(page) + "(" + parser.GetAuthor(page) + ")");
}

std::string CForumThread::ThreadNameB(const std::string& page) {
  CForumPageParserB parser;
  return MakeSafeFileName(parser.GetTitle(page) + "(" + parser.GetAuthor(page) + ")");
}

int CForumThread::BuildPagesA(const std::string& page, const std::string& listUrl,
                              const std::atomic<int>* stop, CChapterList& rows) {
  rows.Clear();
  const std::string base = CutAtLastDash(listUrl);
  int n = CForumPageParserA().GetPageCount(page);
  // A missing jumper (-1) or a count of zero still gives one page, and larger counts are cut to
  // kMaxPages.
  n = std::clamp(n, 1, kMaxPages);
  for (int i = 1; i <= n && !Stopped(stop); ++i) {
    char suffix[32];
    // Pages count from 1 in both the title and the URL suffix: page 2 appends "-2.shtml" to the
    // base.
    std::snprintf(suffix, sizeof suffix, "-%d.shtml", i);
    rows.Append(PageTitle(i), base + suffix);
  }
  return rows.Count();
}

int CForumThread::BuildPagesB(const std::string& page, const std::string& listUrl,
                              const std::atomic<int>* stop, CChapterList& rows) {
  rows.Clear();
  CForumPageParserB parser;
  std::string folder, last;
  parser.SplitPageUrl(listUrl, folder, last);
  // Pages 0..m make m + 1 rows.
  const int m = std::min(parser.GetLastPage(page), kMaxPages - 1);
  for (int i = 0; i <= m && !Stopped(stop); ++i) rows.Append(PageTitle(i + 1), folder + std::to_string(i) + last);
  return rows.Count();
}

std::string CForumThread::ExtractPageA(const std::string& page) {
  return CForumPageParserA().ExtractHostPosts(ConvertPage(page));
}

std::string CForumThread::ExtractPageB(const std::string& page) {
  return CForumPageParserB().ExtractHostPosts(ConvertPage(page));
}
