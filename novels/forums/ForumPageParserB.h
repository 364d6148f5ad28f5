#pragma once
// Forum B's thread pages: title and starter, the last page of the page links ("尾页"),
// the page URLs, and the posts of the thread starter (the host, "楼主") on one page.
// Works on pages already converted to GBK.
#include <string>

class CForumPageParserB {
 public:
  virtual ~CForumPageParserB() = default;

  std::string GetTitle(const std::string& page);
  std::string GetAuthor(const std::string& page);
  // The 0-based number of the last page, from the link before ">尾页</a>"; 0 without it.
  int GetLastPage(const std::string& page);
  // "http://h/t/0/9.shtml" gives the folder "http://h/t/" and the last segment "/9.shtml";
  // a page's URL is folder + its number + last segment.
  void SplitPageUrl(const std::string& url, std::string& folder, std::string& lastSegment);
  // The first post and every reply of the host on one page, each cleaned; "" for none.
  std::string ExtractHostPosts(const std::string& page);
  std::string CleanPostText(const std::string& author, const std::string& text);
};
