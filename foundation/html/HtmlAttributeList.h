#pragma once
// The name/value pairs of one tag's text, as the picture rewriting of a saved page reads
// them. Given a whole tag, the first pair is its opening word ("<img") with an empty value.
#include <string>

class CHtmlAttributeList {
 public:
  static constexpr int kMaxPairs = 20;

  virtual ~CHtmlAttributeList() = default;

  void Parse(const std::string& text);
  // 0 and the value of the first pair named so (ASCII case ignored); 1 and "" when none.
  int GetValue(const std::string& name, std::string& value) const;
  int Add(const std::string& name, const std::string& value);  // 1 when full
  void Reset();

  int GetCount() const { return m_nCount; }
  const std::string& GetName(int i) const { return m_names[i]; }
  const std::string& GetValueAt(int i) const { return m_values[i]; }

 private:
  int m_nPos = 0;
  std::string m_strText;
  int m_nCount = 0;
  std::string m_names[kMaxPairs];
  std::string m_values[kMaxPairs];
};
