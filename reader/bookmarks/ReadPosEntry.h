#pragma once
// The last reading position of one book: when it was stored, the book key and the byte
// offset into the reader's text. One line of data\lable_now.ini:
// "offset TAB yyyy-mm-dd hh:mm:ss TAB key TAB CRLF" (local time).
#include <cstdint>
#include <string>

class CReadPosEntry {
 public:
  virtual ~CReadPosEntry() = default;

  void Format(std::string& line) const;
  // 0; 1 (entry unchanged) when the line has fewer than three TAB-separated fields.
  int Parse(const std::string& line);

  // Seconds since 1970-01-01 UTC; 0 when never set or when the stored date gave no valid
  // time, so such an entry counts as the oldest and is written back as that time.
  int32_t m_time = 0;
  std::string m_strKey;
  int m_nOffset = 0;
};
