#pragma once
// Local file names for the picture URLs of a page being saved, and the list of pictures
// that the transfer dialog then downloads, in the order they were first seen.
#include <string>
#include <vector>

class CPictureName {
 public:
  virtual ~CPictureName() = default;

  int m_nKey = 0;              // sum of the unsigned bytes of the source URL
  std::string m_strSource;     // picture URL
  std::string m_strLocalName;  // file name in the picture folder
};

class CPictureNameMap {
 public:
  static constexpr int kGrowth = 5120;

  virtual ~CPictureNameMap() { Clear(); }

  // 1 with the stored name when the URL was seen before; else 0 with a new entry's name.
  int GetLocalName(const std::string& url, std::string& localName);
  void Clear();

  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  const CPictureName& GetEntry(int i) const { return m_entries[static_cast<size_t>(i)]; }

 private:
  std::vector<CPictureName> m_entries;
  int m_nCount = 0;
  int m_nCapacity = 0;
};
