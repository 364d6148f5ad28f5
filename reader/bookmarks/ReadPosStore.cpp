#include "reader/bookmarks/ReadPosStore.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <ctime>

const char CReadPosStore::kFileName[] = "data\\lable_now.ini";
const char CReadPosStore::kBadFileName[] = "data\\lable_now.ini.bad";

namespace {
int32_t Now() { return static_cast<int32_t>(time(nullptr)); }
}  // namespace

std::string CReadPosStore::NormaliseKey(const std::string& key) {
  std::string normal = AsciiLowerCopy(key);
  for (char& c : normal)
    if (c == '\t') c = ' ';  // a TAB is never a trail byte
  return normal;
}

int CReadPosStore::Load() {
  m_nCount = 0;
  m_bUnreadableFile = false;
  if (!platform::fs::Exists(kFileName)) return 0;
  std::string bytes;
  if (!platform::fs::ReadFile(kFileName, bytes)) {
    m_bUnreadableFile = true;
    return 0;
  }
  CTextLineReader reader;
  reader.SetText(bytes);
  std::string line;
  int parsed = 0;
  while (m_nCount < kMaxEntries && reader.ReadLine(line) == 0) {
    // A line that does not parse still takes its slot, as an empty entry.
    m_entries[m_nCount] = CReadPosEntry();
    if (m_entries[m_nCount].Parse(line) == 0) ++parsed;
    ++m_nCount;
  }
  // Bytes without a single position (a damaged or foreign file) would be replaced by this
  // run's positions at exit, and whatever the file held would be gone.
  if (!bytes.empty() && parsed == 0) m_bUnreadableFile = true;
  return 0;
}

bool CReadPosStore::KeepUnreadableFile() const {
  if (m_bUnreadableFile && platform::fs::Exists(kFileName) && !platform::fs::Rename(kFileName, kBadFileName))
    return false;
  m_bUnreadableFile = false;
  return true;
}

int CReadPosStore::Save() const {
  if (m_nCount == 0) return 1;
  if (!KeepUnreadableFile()) return 1;
  std::string text, line;
  for (int i = 0; i < m_nCount; ++i) {
    m_entries[i].Format(line);
    text += line;
  }
  // Written whole to a temporary file and renamed into place, so an interrupted exit
  // leaves the previous positions rather than half a file.
  return platform::fs::WriteFileAtomic(kFileName, text) ? 0 : 1;
}

int CReadPosStore::Set(const std::string& key, int offset) {
  const std::string k = NormaliseKey(key);
  if (offset < 0) offset = 0;
  for (int i = 0; i < m_nCount; ++i) {
    if (m_entries[i].m_strKey == k) {
      m_entries[i].m_time = Now();
      m_entries[i].m_nOffset = offset;
      return 1;
    }
  }
  int slot = m_nCount < kMaxEntries ? m_nCount : FindOldest();
  m_entries[slot].m_strKey = k;
  m_entries[slot].m_nOffset = offset;
  m_entries[slot].m_time = Now();
  if (slot == m_nCount) {
    ++m_nCount;
    return 0;
  }
  return 1;
}

int CReadPosStore::Get(const std::string& key) const {
  const std::string k = NormaliseKey(key);
  for (int i = 0; i < m_nCount; ++i)
    if (m_entries[i].m_strKey == k) return m_entries[i].m_nOffset;
  return 0;
}

int CReadPosStore::FindOldest() const {
  int oldest = 0;
  for (int i = 1; i < m_nCount; ++i)
    if (m_entries[i].m_time < m_entries[oldest].m_time) oldest = i;
  return oldest;
}
