#pragma once
// The rows that a catalogue search adds for the search dialog's result list: column 0 the
// list text, column 1 the action, column 2 the category. The dialog shows them; the search
// needs only to append and to know whether a column-0 text is listed already.
#include <string>
#include <unordered_set>
#include <vector>

class CSearchRowList {
 public:
  struct Row {
    std::string text;
    std::string action;
    std::string category;
  };

  virtual ~CSearchRowList() = default;

  void AddRow(const std::string& text, const std::string& action, const std::string& category);
  bool HasText(const std::string& text) const { return m_texts.count(text) > 0; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const Row& GetRow(int i) const { return m_rows[static_cast<size_t>(i)]; }
  void Clear();

 private:
  std::vector<Row> m_rows;
  std::unordered_set<std::string> m_texts;
};
