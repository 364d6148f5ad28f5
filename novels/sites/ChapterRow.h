#pragma once
// One row of a novel's chapter list: the download mark, the chapter title, the absolute
// URL of the chapter page and the item data (adapter D keeps the chapter number there).
// Row i is chapter i+1 of the saved files.
#include <string>

struct ChapterRow {
  std::string mark;   // "    " to fetch, "下载..." being fetched, "下载完成" done (GBK)
  std::string title;  // GBK
  std::string url;
  long itemData = 0;
};
