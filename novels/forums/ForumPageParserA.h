#pragma once
// Forum A's thread pages: the thread's title and starter, the page count of its page
// jumper, and the posts of the thread starter (the host, "楼主") on one page. Works on
// pages already converted to GBK.
#include <string>

class CForumPageParserA {
 public:
  virtual ~CForumPageParserA() = default;

  std::string GetTitle(const std::string& page);
  std::string GetAuthor(const std::string& page);
  // The count of the page jumper "goPage(...)", -1 when the page has none.
  int GetPageCount(const std::string& page);
  // The host's posts of one page, each followed by a separator line; a page without any
  // gives "当前页无楼主发言数据,请选择下一页".
  std::string ExtractHostPosts(const std::string& page);
  // From position p of m_strPage: the next post of `author` (info line + CR LF + body) in
  // `post`, and the position to go on from; -1 when no post block follows.
  int NextHostPost(int p, const std::string& author, std::string& post);
  void ExtractPostText(const std::string& block, std::string& info, std::string& body);

  std::string m_strPage;  // the page that NextHostPost walks through
};
