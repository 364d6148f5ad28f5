#pragma once
// Adapter B's record of one chapter link: the link text it keeps, the title and the
// chapter number it is sorted by.
#include <string>

class CChapterLink {
 public:
  virtual ~CChapterLink() = default;

  // A link whose first '/' stands after its first character keeps only the text after
  // that '/'; the number is the value of the digits at its start (0 when none).
  void Set(const std::string& link, const std::string& title);

  std::string m_link;
  std::string m_title;
  int m_number = 0;
};
