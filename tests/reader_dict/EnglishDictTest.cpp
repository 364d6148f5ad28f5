#include "reader/dict/EnglishDict.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kKey = 0xA7;  // the test's own scramble byte, set as the setting

std::string Int32(int32_t v) {
  std::string out(4, '\0');
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>(u >> (8 * i));
  return out;
}

std::string Scrambled(const std::string& text, unsigned char key = kKey) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(c ^ key);
  return out;
}

// A word list file: the magic, the count and one length-prefixed, scrambled text per record.
std::string DictFile(const std::vector<std::string>& records, const std::string& magic = "BDC-100",
                     unsigned char key = kKey) {
  std::string file = magic + Int32(static_cast<int32_t>(records.size()));
  for (const std::string& r : records) file += Int32(static_cast<int32_t>(r.size())) + Scrambled(r, key);
  return file;
}

// "word\tphonetic\tmeaning\t" for a headword, with a meaning that names it.
std::string Word(const std::string& word) { return word + "\t[" + word + "]\tmeans " + word + "\t"; }

// The word list lives in data\ of the working folder: each test works in a program folder
// of its own, with the scramble byte set.
class EnglishDictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldFolder = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/prog/data");
    std::filesystem::current_path(m_env.Root() + "/prog");
    AppSettings::SetOverride("[DICT_XOR_BYTE]", "0xA7");
  }
  void TearDown() override {
    AppSettings::ClearOverrides();
    std::filesystem::current_path(m_oldFolder);
  }
  void WriteDict(const std::string& bytes) { m_env.WriteFile("prog/data/eng3.db", bytes); }

  TestEnv m_env;
  std::filesystem::path m_oldFolder;
};

TEST_F(EnglishDictTest, RecordsAreReadFieldByFieldInFileOrder) {
  const std::string meaning = GBK("书；预订");
  WriteDict(DictFile({
      "book\t" "\x62\x75\x6B" "\t" + meaning + "\t",  // phonetic font codes, Chinese meaning
      "tail\tp\tm\tignored after the third TAB",
      "half\tphon",      // the phonetic's TAB is missing: it and the meaning are empty
      "no tabs at all",  // three empty fields
      "",                // an empty record
      std::string("nul\tp\tm\x00q\t", 10),
  }, "bDc-100"));  // the magic ignores case
  CEnglishDict dict;
  ASSERT_EQ(dict.Load(), 0);
  ASSERT_EQ(dict.GetCount(), 6);
  struct Want { const char* word; const char* phonetic; std::string meaning; };
  const Want want[] = {
      {"book", "buk", meaning}, {"tail", "p", "m"}, {"half", "", ""},
      {"", "", ""},             {"", "", ""},
      {"nul", "p", ""},  // the text ends at a NUL, as a C text does: no TAB closes "m"
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dict.Entry(i).m_strWord, want[i].word);
    EXPECT_EQ(dict.Entry(i).m_strPhonetic, want[i].phonetic);
    EXPECT_EQ(dict.Entry(i).m_strMeaning, want[i].meaning);
  }
}

TEST_F(EnglishDictTest, EveryByteIsUnscrambledWithTheSettingsByte) {
  WriteDict(DictFile({Word("apple")}));
  CEnglishDict dict;
  ASSERT_EQ(dict.Load(), 0);
  EXPECT_EQ(dict.Entry(0).m_strWord, "apple");

  // Read with another byte the same file gives no such word.
  AppSettings::SetOverride("[DICT_XOR_BYTE]", "0x21");
  ASSERT_EQ(dict.Load(), 0);
  EXPECT_NE(dict.Entry(0).m_strWord, "apple");

  // The value is one byte, decimal or hex; anything else gives the built-in byte.
  AppSettings::SetOverride("[DICT_XOR_BYTE]", "167");
  EXPECT_EQ(CEnglishDict::ScrambleByte(), 0xA7);
  AppSettings::ClearOverrides();
  const unsigned char builtIn = CEnglishDict::ScrambleByte();
  EXPECT_EQ(builtIn, 0x5D);
  for (const char* bad : {"256", "-1", "x", "12ab"}) {
    AppSettings::SetOverride("[DICT_XOR_BYTE]", bad);
    EXPECT_EQ(CEnglishDict::ScrambleByte(), builtIn) << bad;
  }
}

TEST_F(EnglishDictTest, MissingOrForeignFileLeavesTheListEmpty) {
  CEnglishDict missing;
  EXPECT_EQ(missing.Load(), 1);
  EXPECT_EQ(missing.GetCount(), 0);

  for (const std::string& bytes : {std::string("BDC-10"), std::string(), DictFile({Word("a")}, "BDC-200")}) {
    WriteDict(bytes);
    CEnglishDict dict;
    EXPECT_EQ(dict.Load(), 1) << bytes.size();
    EXPECT_EQ(dict.GetCount(), 0);
  }
}

TEST_F(EnglishDictTest, DamagedFileKeepsTheRecordsBeforeTheDamage) {
  const std::string good = Int32(static_cast<int32_t>(Word("one").size())) + Scrambled(Word("one"));
  struct Case { const char* name; std::string bytes; int count; const char* first = "one"; };
  const Case cases[] = {
      {"count only", "BDC-100" + Int32(5), 0},
      {"count cut short", "BDC-100" + std::string("\x01\x00", 2), 0},
      {"negative count", "BDC-100" + Int32(-3) + good, 0},
      {"huge count", "BDC-100" + Int32(0x7FFFFFFF) + good, 1},
      {"ends inside a record", "BDC-100" + Int32(2) + good + Int32(10) + "abc", 1},
      {"ends inside a length", "BDC-100" + Int32(2) + good + "\x05", 1},
      {"negative length", "BDC-100" + Int32(2) + good + Int32(-1) + good, 1},
      {"record over 1,023 bytes", "BDC-100" + Int32(2) + good + Int32(1024) + std::string(1024, 'x'), 1},
      {"record of 1,023 bytes", "BDC-100" + Int32(1) + Int32(1023) + Scrambled("w\t\t" + std::string(1019, 'm') + "\t"), 1, "w"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDict(c.bytes);
    CEnglishDict dict;
    EXPECT_EQ(dict.Load(), 0);
    ASSERT_EQ(dict.GetCount(), c.count);
    if (c.count) {
      EXPECT_EQ(dict.Entry(0).m_strWord, c.first);
    }
  }
}

TEST_F(EnglishDictTest, LookupFindsTheWordOrOneRuleCandidate) {
  // Each case: the headwords of the list, the word clicked, and the form found ("" = none).
  struct Case { std::vector<std::string> entries; const char* word; const char* found; };
  const Case cases[] = {
      {{"book"}, "book", "book"},
      {{"book"}, "BOOK", "BOOK"},                     // found as given, case ignored
      {{"book"}, "Books", "Book"},                    // rule 1 keeps the case given
      {{"book"}, "bok", ""},
      {{"study"}, "studies", "study"},                // rule 3
      {{"study", "studi"}, "studies", "studi"},       // rule 2 comes first
      {{"study", "studie"}, "studies", "studie"},     // rule 1 comes first
      {{"make"}, "making", "make"},                   // rule 5
      {{"make", "mak"}, "making", "mak"},             // rule 4 comes first
      {{"i"}, "is", "i"},                             // the suffix is shorter than the word
      {{"", "a"}, "s", ""},                           // a word is never stripped to nothing
      {{"happy"}, "happiness", "happy"},              // rule 12
      {{"nice"}, "nicely", "nice"},                   // rule 13
      {{"createtion"}, "creation", "createtion"},     // rule 15
      {{"kind"}, "unkind", "kind"},                   // prefix rule
      {{"kind"}, "UnKind", "Kind"},
      {{"kind", "unkin"}, "unkind", "unkin"},         // rule 6 before the prefix rules
      {{"agree"}, "disagree", "agree"},
      {{"happy"}, "unhappily", ""},                   // rules never combine
      {{"happily"}, "unhappily", "happily"},
      {{"\x81\x41"}, "\x81\x41", "\x81\x41"},         // double-byte characters compare whole:
      {{"\x81\x41"}, "\x81\x61", ""},                 // a trail byte is no letter to fold
      {{"\x81"}, "\x81s", ""},                        // nor a suffix to strip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::vector<std::string> records;
    for (const std::string& e : c.entries) records.push_back(Word(e));
    WriteDict(DictFile(records));
    CEnglishDict dict;
    CEnglishDict::Result result = {c.word, "old form", "old phonetic", "old meaning"};
    const std::string found = c.found;
    if (found.empty()) {
      EXPECT_EQ(dict.Lookup(result), 1);
      EXPECT_EQ(result, (CEnglishDict::Result{c.word, "old form", "old phonetic", "old meaning"}));
      continue;
    }
    ASSERT_EQ(dict.Lookup(result), 0);
    EXPECT_EQ(result[0], c.word);
    EXPECT_EQ(result[1], found);
    // The phonetic and meaning are those of the entry that matched, whose headword may differ
    // in case from the form found.
    const std::string head = [&] {
      for (const std::string& e : c.entries)
        if (e.size() == found.size() && EqualsNoCase(e, found)) return e;
      return std::string("?");
    }();
    EXPECT_EQ(result[2], "[" + head + "]");
    EXPECT_EQ(result[3], "means " + head);
  }
}

TEST_F(EnglishDictTest, FirstEntryInFileOrderWins) {
  WriteDict(DictFile({"Lead\tli:d\tfirst\t", "lead\tled\tsecond\t", "leads\tx\tthird\t"}));
  CEnglishDict dict;
  CEnglishDict::Result result = {"LEAD"};
  ASSERT_EQ(dict.Lookup(result), 0);
  EXPECT_EQ(result[3], "first");
  result = {"leads"};  // an exact entry comes before any rule
  ASSERT_EQ(dict.Lookup(result), 0);
  EXPECT_EQ(result[3], "third");
}

TEST_F(EnglishDictTest, FileIsReadOnceOnTheFirstLookup) {
  CEnglishDict dict;
  EXPECT_FALSE(dict.IsLoaded());
  CEnglishDict::Result result = {"apple"};
  EXPECT_EQ(dict.Lookup(result), 1);  // no file: not found, and not tried again
  EXPECT_TRUE(dict.IsLoaded());
  WriteDict(DictFile({Word("apple")}));
  EXPECT_EQ(dict.Lookup(result), 1);

  CEnglishDict loaded;
  ASSERT_EQ(loaded.Lookup(result), 0);
  WriteDict(DictFile({Word("pear")}));  // a new file in the same run is not read
  result = {"pear"};
  EXPECT_EQ(loaded.Lookup(result), 1);
  result = {"apple"};
  EXPECT_EQ(loaded.Lookup(result), 0);
}

}  // namespace
