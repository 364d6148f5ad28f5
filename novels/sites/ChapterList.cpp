#include "novels/sites/ChapterList.h"

#include <algorithm>

namespace {
const char kUnmarked[] = "    ";
// How far back adapter D looks for its insertion point: constant work per row for a
// list that arrives in rising order.
constexpr int kLookBack = 50;
}  // namespace

long CChapterList::LeadingNumber(const std::string& text, size_t from) {
  long n = 0;
  for (size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (n < 100000000L) n = n * 10 + (text[i] - '0');  // no overflow on a silly link
  }
  return n;
}

void CChapterList::Append(const std::string& title, const std::string& url, long itemData) {
  m_rows.push_back(ChapterRow{kUnmarked, title, url, itemData});
}

void CChapterList::Insert(int index, const std::string& title, const std::string& url,
                          long itemData) {
  index = std::clamp(index, 0, Count());
  m_rows.insert(m_rows.begin() + index, ChapterRow{kUnmarked, title, url, itemData});
}

void CChapterList::InsertChapterByNumber(const std::string& title, const std::string& link) {
  size_t slash = link.rfind('/');
  long number = LeadingNumber(link, slash == std::string::npos ? 0 : slash + 1);
  int at = Count();
  for (int r = std::max(0, Count() - kLookBack); r < Count(); ++r) {
    if (m_rows[static_cast<size_t>(r)].itemData > number) {
      at = r;
      break;
    }
  }
  Insert(at, title, link, number);
}
