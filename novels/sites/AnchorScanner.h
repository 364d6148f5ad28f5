#pragma once
// The anchor scan that seven site adapters share: find the site's marker (and, for some
// sites, the "href=\"" after it), take the link up to the next double quote and the
// anchor text between the following '>' and "</a>". Each site states only its marker and
// the base its links are completed with.
#include "novels/sites/ChapterList.h"

#include <atomic>
#include <string>

struct AnchorRule {
  std::string marker;      // e.g. "<li><a href=\""
  bool hrefAfterMarker;    // the link starts after the next "href=\"" behind the marker
  std::string base;        // prefix of every link ("" = links used as they stand)
};

class CAnchorScanner {
 public:
  // Appends one row per complete anchor of `text`; polls *stop before each chapter and
  // ends with the rows found so far when it is set. Returns the number of rows appended.
  static int Scan(const std::string& text, const AnchorRule& rule, CChapterList& list,
                  const std::atomic<int>* stop);
};
