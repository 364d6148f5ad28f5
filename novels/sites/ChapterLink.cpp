/*
 * Stores a chapter link cut after its first inner '/' and numbered by its leading digits:
 * "7/15.html" becomes "15.html", number 15.
 */
#include "novels/sites/ChapterLink.h"

#include "novels/sites/ChapterList.h"

void CChapterLink::Set(const std::string& link, const std::string& title) {
  size_t slash = link.find('/');
  m_link = (slash != std::string::npos && slash > 0) ? link.substr(slash + 1) : link;
  m_number = static_cast<int>(CChapterList::LeadingNumber(m_link));
  m_title = title;
}
