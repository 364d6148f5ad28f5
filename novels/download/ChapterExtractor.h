#pragma once
// Takes the chapter text out of a fetched chapter page, by the markup of the site that
// serves the novel, and builds the chapter block that is saved: heading, long advert,
// text (and the short advert after a text longer than 500 bytes). Site C and the forums
// give their text alone; a chapter for paying members gives noveltexts::kVipMarker.
#include <string>
#include <utility>

class CChapterExtractor {
 public:
  // The forum page extractors live with the forum download (CForumThread, the default);
  // tests may put others in their place.
  using PageExtractor = std::string (*)(const std::string& page);
  static void SetForumExtractors(PageExtractor forumA, PageExtractor forumB);

  // listUrl: the novel's list URL, which decides the forum, B and C rules. The host
  // settings are read once here, not for every chapter.
  explicit CChapterExtractor(std::string listUrl);

  // May change `page`: the marker-based sites use it as working space, so that a long page
  // is not copied; afterwards it holds some stage of the clean-up.
  std::string ExtractChapterContent(const std::string& heading, const std::string& chapterUrl,
                                    std::string& page) const;

  static std::string ExtractContentB(const std::string& page);
  static std::string ExtractContentC(const std::string& page);

  std::string m_strListUrl;

 private:
  enum class Kind { ForumA, ForumB, C, B, Marked };
  Kind m_kind;
  std::string m_hosts[9];  // hosts of the marker table, in its order ("" for the default)
  std::string m_hostG;     // removed from every text
  std::string m_hostH;     // the site with chapters for paying members
  std::string m_longAdvert, m_shortAdvert;

  std::string AddAdverts(const std::string& heading, std::string text) const;
};
