#include "foundation/html/PictureNameMap.h"

#include <cstdio>
#include <ctime>

namespace {

// The C library's classic generator, seeded per name: the names need only differ, and a
// generator of our own keeps the process-wide rand() state out of it.
class CRandom {
 public:
  explicit CRandom(unsigned seed) : m_state(seed) {}
  int Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
  }

 private:
  unsigned m_state;
};

std::string PictureExtension(const std::string& url) {
  size_t dot = url.rfind('.');
  if (dot != std::string::npos) {
    std::string ext = url.substr(dot);
    if (ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".gif" || ext == ".png") return ext;
  }
  return ".jpg";
}

}  // namespace

void CPictureNameMap::Clear() {
  m_entries.clear();
  m_entries.shrink_to_fit();
  m_nCount = 0;
  m_nCapacity = 0;
}

int CPictureNameMap::GetLocalName(const std::string& url, std::string& localName) {
  int key = 0;
  for (unsigned char c : url) key += c;
  for (const CPictureName& entry : m_entries) {
    if (entry.m_nKey == key && entry.m_strSource == url) {
      localName = entry.m_strLocalName;
      return 1;
    }
  }
  if (m_nCount >= m_nCapacity) {
    m_nCapacity += kGrowth;
    m_entries.reserve(static_cast<size_t>(m_nCapacity));
  }

  CRandom random(static_cast<unsigned>(time(nullptr)));
  int first = random.Next();
  int second = random.Next();
  int third = random.Next();
  char name[128];
  // The index makes the name unique within the map even for names made in one second.
  snprintf(name, sizeof name, "%d_%d_%d_%d%s", third, second, first, m_nCount,
           PictureExtension(url).c_str());

  CPictureName entry;
  entry.m_nKey = key;
  entry.m_strSource = url;
  entry.m_strLocalName = name;
  m_entries.push_back(entry);
  ++m_nCount;
  localName = name;
  return 0;
}
