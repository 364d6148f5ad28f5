#pragma once
// A novel record as the pages hand it over: TAB-separated fields (name, chapter-list
// URL, a field nothing reads, an optional extra text). A missing field is empty.
#include <string>

struct DownloadRecord {
  std::string text;     // the record as received
  std::string name;     // field 1, made safe for file names
  std::string listUrl;  // field 2, as received (the panel applies the URL rewrites)
  std::string extra;    // field 4: shown in the tab caption, sent to the companion page

  static DownloadRecord Parse(const std::string& record);

  // "[下载小说]" + name, then "|" + field 4 when it is not empty.
  std::string PageTitle() const;
  // The page shown beside the panel: "about:blank" without a companion address, else the
  // address with the query t=name&c=field4 (and &u=list URL for a forum thread).
  std::string CompanionUrl(const std::string& companionBase, bool forumThread) const;
};
