#pragma once
// The rows that a site adapter builds, in download order. A plain value: the adapters
// fill it on the chapter-list worker, the panel shows it on the UI thread.
#include "novels/sites/ChapterRow.h"

#include <string>
#include <vector>

class CChapterList {
 public:
  void Clear() { m_rows.clear(); }
  int Count() const { return static_cast<int>(m_rows.size()); }
  const ChapterRow& Row(int i) const { return m_rows[static_cast<size_t>(i)]; }
  ChapterRow& Row(int i) { return m_rows[static_cast<size_t>(i)]; }
  const std::vector<ChapterRow>& Rows() const { return m_rows; }
  std::vector<ChapterRow>& Rows() { return m_rows; }

  // A new unmarked row at the end.
  void Append(const std::string& title, const std::string& url, long itemData = 0);
  // A new unmarked row before row `index` (at the end when index >= Count()).
  void Insert(int index, const std::string& title, const std::string& url, long itemData);

  // Adapter D: the row goes before the first of the last 50 rows whose number is greater
  // than the link's chapter number (the digits at the start of its last path segment),
  // else at the end; the number becomes the row's item data.
  void InsertChapterByNumber(const std::string& title, const std::string& link);

  // The leading decimal value of a text, 0 when it does not start with a digit.
  static long LeadingNumber(const std::string& text, size_t from = 0);

 private:
  std::vector<ChapterRow> m_rows;
};
