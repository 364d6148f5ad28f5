#pragma once
// The bracketed-key text format of data\main.htm, the settings files and the service's
// replies, and its readers.
#include <string>
#include <string_view>

class CTextLineReader {
 public:
  virtual ~CTextLineReader() = default;
  int LoadFile(const std::string& path, const std::string& key);
  int SaveFile(const std::string& path, const std::string& key) const;
  int SetText(const std::string& text);
  int SetRawText(const char* text);
  int Rewind();
  int ReadLine(std::string& line);
  int ReadValueLine(std::string& line);
  int FindLine(const std::string& key, std::string& line);
  int GetLineCount() const;

  std::string m_text;
  int m_length = 0;
  int m_pos = 0;

 private:
  // The next trimmed line as a view into m_text; false at the end of the text.
  bool NextLine(std::string_view& line);
};

class CConfigTemplate {
 public:
  virtual ~CConfigTemplate() = default;
  int Load(const std::string& path);
  std::string GetValue(const std::string& key);
  // Stores lines into lines[0..]; returns how many. Entries behind keep what they held.
  int GetList(const std::string& beginMarker, const std::string& endMarker, std::string* lines, int maxCount);

  CTextLineReader m_reader;
};

class CStringSplitter {
 public:
  CStringSplitter() = default;
  virtual ~CStringSplitter() { Clear(); }
  CStringSplitter(const CStringSplitter&) = delete;
  CStringSplitter& operator=(const CStringSplitter&) = delete;
  int Split(const std::string& text, char separator, int trim);
  void Clear();

  int m_count = 0;
  std::string* m_items = nullptr;  // m_count fields, owned
};

class CFieldSplitter {
 public:
  static constexpr int kMaxFields = 100;
  int Split(const std::string& text, char separator);
  int SplitSkipEmpty(const std::string& text, char separator);
  void Clear();

  std::string m_fields[kMaxFields];
  int m_count = 0;
};
