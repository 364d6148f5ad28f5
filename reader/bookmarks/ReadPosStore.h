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

  int Load();  // 0; a missing file leaves the store empty
  // 0; 1 when the store is empty (an existing file stays as it is) or the file cannot be
  // written.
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

 private:
  int m_nCount = 0;
  CReadPosEntry m_entries[kMaxEntries];
};

// Defined with the main program's other global objects, in their start-up order
// (shell/app/FolivoApp.cpp).
extern CReadPosStore g_readPosStore;
