#pragma once
// The page parser of the paged article sites for the older forum download dialog: title,
// page count and body of one article page, and the decoding of the marked ("FFAX") pages.
#include <string>

class CArticlePageParser {
 public:
  virtual ~CArticlePageParser() = default;

  int SetPage(const std::string& url, const std::string& page);  // 0
  // Between "<title>" and "</title>", cut before its first '-' (not its first byte),
  // TAB/CR/LF to blanks, trimmed.
  std::string GetTitle() const;
  // Between "<li><a>共" and the next "页:": 0 when longer than 10 bytes or beyond the int
  // range, else its decimal value.
  int GetPageCount() const;
  // The article text of the page, by the kind of site the URL names.
  std::string GetBody() const;
  // Every byte lowered by the shift of the setting [ARTICLE_SHIFT] (modulo 256); a byte
  // equal to the shift becomes '0' instead of a NUL.
  static std::string DecodeShiftedText(const std::string& text);

  std::string m_strUrl;
  std::string m_strPage;

 private:
  std::string BodyOfTheOutsideSite() const;
  std::string BodyOfMarkedArticle() const;
  std::string BodyOfOtherSites() const;
};
