#pragma once
// A novel posted as a forum thread: its name and its pages, one chapter per page of the
// thread, and the text kept of a page (what the thread starter posted on it). The panel's
// list builders and the chapter extractor call these; they know no widgets.
//
// The page count comes from the forum page itself, so it is held to kMaxPages: a page that
// claims millions of pages must not build millions of rows. The row builders stop with
// the rows made so far when the stop flag is raised.
#include "novels/sites/ChapterList.h"

#include <atomic>
#include <string>

class CForumThread {
 public:
  static constexpr int kMaxPages = 5000;

  // MakeSafeFileName(title + "(" + author + ")") of a converted first page.
  static std::string ThreadNameA(const std::string& page);
  static std::string ThreadNameB(const std::string& page);

  // Rows "第%d页" with the page URLs, built from the converted first page and the list
  // URL. Forum A: pages 1..n at CutAtLastDash(list URL) + "-%d.shtml"; forum B: pages
  // 0..m at folder + number + last segment. Returns the number of rows.
  static int BuildPagesA(const std::string& page, const std::string& listUrl,
                         const std::atomic<int>* stop, CChapterList& rows);
  static int BuildPagesB(const std::string& page, const std::string& listUrl,
                         const std::atomic<int>* stop, CChapterList& rows);

  // A fetched thread page (any declared charset) to the host's posts on it.
  static std::string ExtractPageA(const std::string& page);
  static std::string ExtractPageB(const std::string& page);
};
