#pragma once
// Start and end byte positions of one tag of a page.

class CTagSpan {
 public:
  virtual ~CTagSpan() = default;
  void Reset() { m_start = m_end = 0; }

  int m_start = 0;
  int m_end = 0;
};
