/*
 * Reads and writes the peer record that a search result carries. It also derives from the record's
 * name the bare file name, and whether only a summary is asked for.
 */
#include "novels/p2p/P2PPeerRecord.h"

#include "foundation/config/ConfigTemplate.h"

#include <cstdlib>

P2PPeerRecord P2PPeerRecord::Parse(const std::string& text) {
  CFieldSplitter fields;
  fields.Split(text, kSeparator);
  P2PPeerRecord record;
  record.name = fields.m_fields[0];
  record.ip = fields.m_fields[1];
  record.port = std::atoi(fields.m_fields[2].c_str());
  return record;
}

std::string P2PPeerRecord::Format() const {
  return name + kSeparator + ip + kSeparator + std::to_string(port);
}

std::string P2PPeerRecord::FileName() const {
  // Double-byte aware: a GBK trail byte may be 0x5C, which is no folder separator.
  size_t last = std::string::npos;
  // A byte of 0x80 or above also takes the byte after it. So in a name of "ab\c" last becomes 2
  // and "c" is returned; a name without '\' comes back whole.
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80 && i + 1 < name.size())
      ++i;
    else if (c == '\\')
      last = i;
  }
  return last == std::string::npos ? name : name.substr(last + 1);
}

// rfind from position 0 can only match at the start, so this is a prefix test.
bool P2PPeerRecord::WantsSummaryOnly() const { return name.rfind(kShortPrefix, 0) == 0; }
