#pragma once
// The English word list of data\eng3.db (relative to the working folder, the program
// folder), read whole on the first lookup and held until exit. A word is found as given or
// through one of a fixed list of suffix and prefix rules, never through two of them.
#include "reader/dict/DictEntry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CEnglishDict {
 public:
  // Lookup result: [0] the word to look up (filled by the caller); on success [1] the form
  // found (the word as given or a rule's candidate), [2] its phonetic, [3] its meaning.
  using Result = std::array<std::string, 4>;

  virtual ~CEnglishDict() = default;

  // 0; 1 when the file cannot be opened or its magic does not match (the list stays empty).
  int Load();
  // 0 when found (result filled); 1 when not (result untouched). Loads on the first call.
  int Lookup(Result& result);

  int GetCount() const { return m_nCount; }
  bool IsLoaded() const { return m_bLoaded; }
  const DictEntry& Entry(int i) const { return m_entries[static_cast<size_t>(i)]; }

  // The byte that scrambles every byte of every record: [DICT_XOR_BYTE] of the settings.
  static unsigned char ScrambleByte();
  // Cuts an unscrambled record at its TABs: a field whose closing TAB is missing comes out
  // empty, and so do the fields after it.
  static DictEntry ParseRecord(std::string_view text);

  static const char kFileName[];
  static const char kMagic[];            // "BDC-100", compared ignoring case
  static constexpr int kMaxRecordLength = 1023;

 private:
  int FindExact(std::string_view word) const;  // index of the first match, or -1

  std::vector<DictEntry> m_entries;
  int m_nCount = 0;
  // Set before the first load, so the file is read at most once per run, loaded or not.
  bool m_bLoaded = false;
};

// Defined with the main program's other global objects, in their start-up order
// (shell/app/FolivoApp.cpp).
extern CEnglishDict g_englishDict;
