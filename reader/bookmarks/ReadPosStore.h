#pragma once
// The last reading position of up to 1,024 local books, kept in data\lable_now.ini
// (relative to the working folder, which is the program folder): loaded at start-up,
// changed when a reader of a local book closes, saved at exit.
#include "reader/bookmarks/ReadPosEntry.h"

#include <string>

class CReadPosStore {
 public:
  static constexpr int kMaxEntries = 1024;

  virtual ~CReadPosStore() = default;

  // 0; a missing file leaves the store empty. A file that cannot be read, or that holds
  // bytes but not one position, is marked to be kept (see Save).
  int Load();
  // 0; 1 when the store is empty (an existing file stays as it is) or the file cannot be
  // written. Before the first write over a file that Load could not read, that file is
  // kept beside it as the one copy data\lable_now.ini.bad (replacing an older one); when
  // it cannot be kept nothing is written.
  int Save() const;
  // 0 when a new entry was appended; 1 when one was updated or, the store being full, the
  // oldest one was replaced.
  int Set(const std::string& key, int offset);
  int Get(const std::string& key) const;  // 0 when the key has no entry
  int FindOldest() const;                 // index of the entry to replace

  int GetCount() const { return m_nCount; }
  const CReadPosEntry& Entry(int i) const { return m_entries[i]; }

  static std::string NormaliseKey(const std::string& key);  // lower case, TAB -> blank

  static const char kFileName[];
  static const char kBadFileName[];

 private:
  bool KeepUnreadableFile() const;

  int m_nCount = 0;
  mutable bool m_bUnreadableFile = false;  // set by Load, cleared once the file is kept
  CReadPosEntry m_entries[kMaxEntries];
};

// Defined with the main program's other global objects, in their start-up order
// (shell/app/FolivoApp.cpp).
extern CReadPosStore g_readPosStore;
