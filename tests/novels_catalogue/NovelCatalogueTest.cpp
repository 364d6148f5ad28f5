/*
 * Exercises the novel catalogue from files in the fixture's program folder. In main.htm, sources
 * are listed as tag,path lines between [x2v_begin] and [x2v_end]; each source loads a CNovelList
 * of CNovelRecord rows, and the catalogue's CCategoryCounter tallies the categories of loaded
 * sources. Further tests cover row fields, line splitting, the counter's limits, the new list
 * built from a downloaded text and handed over by SetNewList, the hot lists, export, and Search,
 * which consults the global g_filterWords.
 */
#include "novels/catalogue/NovelCatalogue.h"

#include "foundation/config/ConfigTemplate.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/SearchRowList.h"
#include "platform/GbkText.h"
#include "tests/novels_catalogue/CatalogueFixture.h"

namespace {

class NovelCatalogueTest : public CatalogueFixture {};

// Appends lineEnd after every line, the last one included, so {"a", "b"} gives a, CR LF, b, CR LF.
std::string Lines(std::initializer_list<std::string> lines, const char* lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

const char kDataKey[] = "[DATA_XOR_KEY]";

TEST_F(NovelCatalogueTest, SourcesReadScrambledOrPlainFilesByTag) {
  const std::string data = Lines({"A\thttp://s/a/\tx", "B\thttp://s/b/\tx", "C\thttp://s/c/\ty"});
  WriteScrambled("data/a.dat", data, kDataKey);
  Write("data/a-txt-.dat", data);
  // There are five specs: a scrambled file, the same rows unscrambled in a file named with -txt-,
  // an x1 tag, a tag with no path, and a missing file. All five count as sources, but only the
  // first two give rows.
  WriteMain(Lines({"[x2v_begin]", "v2,data\\a.dat", "v5jq,data\\a-txt-.dat", "x1,data\\a.dat", "v2",
                   "v2,data\\missing.dat", "[x2v_end]"}));

  CNovelCatalogue catalogue;
  EXPECT_EQ(catalogue.LoadSources(), 0);
  ASSERT_EQ(catalogue.m_nSourceCount, 5);
  EXPECT_EQ(catalogue.m_nLoadedCount, 5);
  int expectedRows[] = {3, 3, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(catalogue.m_sources[i].m_list.m_nCount, expectedRows[i]) << i;
  // A row's list text keeps the name and URL and ends in v2 and a tab; the category y does not
  // appear in it.
  EXPECT_EQ(catalogue.m_sources[0].m_list.Row(2).m_strListText, "C\thttp://s/c/\tv2\t");
  EXPECT_EQ(catalogue.m_sources[2].m_strSpec, "x1,data\\a.dat");
  // The record count adds up the rows of the two loaded sources, 3 + 3.
  EXPECT_EQ(catalogue.GetRecordCount(), 6);

  // Categories of both loaded sources: x twice each, y once each.
  ASSERT_EQ(catalogue.m_categories.m_nCount, 2);
  // Categories are kept in the order first seen, so x comes before y.
  EXPECT_EQ(catalogue.m_categories.m_counts[0], 4);
  EXPECT_EQ(catalogue.m_categories.m_counts[1], 2);

  CCatalogueSource source;
  // Load returns 1 for the x1 tag and the row count otherwise; the -txt- file gives 3 rows under a
  // v2 tag as well.
  EXPECT_EQ(source.Load("x1,data\\a.dat"), 1);
  EXPECT_EQ(source.Load("v4,data\\a.dat"), 3);
  EXPECT_EQ(source.Load("v2,data\\a-txt-.dat"), 3);

  // Reloading with an empty block drops the earlier sources, their records and the category
  // tallies.
  WriteMain("[x2v_begin]\r\n[x2v_end]\r\n");
  catalogue.LoadSources();
  EXPECT_EQ(catalogue.m_nSourceCount, 0);
  EXPECT_EQ(catalogue.GetRecordCount(), 0);
  EXPECT_EQ(catalogue.m_categories.m_nCount, 0);
}

TEST_F(NovelCatalogueTest, CatalogueRowFields) {
  struct Case {
    std::string line;
    std::string listText, category, searchKey;
  } cases[] = {
      {"N\tU\tnone", "N\tU\tv2\t", GBK("其它"), "nnone"},
      {"N\tU", "N\tU\tv2\t", GBK("其它"), "n"},
      {GBK("ABC諧\t(none)http://x/\t小说"), GBK("ABC諧\thttp://x/\tv2\t"), GBK("其它"), GBK("abc諧小说")},
      {GBK("书\tU\t玄幻\textra"), GBK("书\tU\tv2\t"), GBK("玄幻"), GBK("书玄幻")},
      // Every "(none)" goes, left to right; what a removal joins is not looked at again.
      {"(none)(none)N(none)\t(none)", "N\t\tv2\t", GBK("其它"), "(none)(none)n(none)"},
      {"((none)none)\t(no(none)ne)", "(none)\t(none)\tv2\t", GBK("其它"), "((none)none)"},
      {"(none\t)U", "(none\t)U\tv2\t", GBK("其它"), "(none"},
      {"\tU\tcat", "", "", ""},
  };
  // In the first case the name N is lowered into the search key and joined with the category as
  // written, giving "nnone", while none as a category becomes the default category text. The third
  // case shows the same default for the category 小说, which still goes into the search key. A row
  // with an empty name leaves all three fields empty.
  for (const Case& c : cases) {
    CFieldSplitter fields;
    fields.Split(c.line, '\t');
    CNovelRecord row;
    row.SetFields(fields, nullptr);
    EXPECT_EQ(row.m_strListText, c.listText) << c.line;
    EXPECT_EQ(row.m_strCategory, c.category) << c.line;
    EXPECT_EQ(row.m_strSearchKey, c.searchKey) << c.line;
  }
}

TEST_F(NovelCatalogueTest, EveryLineIsARowEmptyOnesIncluded) {
  CCategoryCounter counter;
  CNovelList list;
  // Four lines, the last one without a break, give four rows; the line of blanks also counts as a
  // row.
  EXPECT_EQ(list.LoadText("\r\nA\tu\tk\r\n   \r\nB\tu", &counter), 4);
  EXPECT_EQ(list.Row(0).m_strListText, "");  // the text begins with a line break
  EXPECT_EQ(list.Row(1).m_strListText, "A\tu\tv2\t");
  EXPECT_EQ(list.Row(2).m_strListText, "");  // a line of blanks: no name
  EXPECT_EQ(list.Row(3).m_strListText, "B\tu\tv2\t");
  EXPECT_EQ(counter.m_nCount, 1);
  EXPECT_EQ(counter.m_counts[0], 1);  // the nameless row counts nothing
}

TEST_F(NovelCatalogueTest, LinesBrokenByLoneCarriageReturnsAllGetRows) {
  // More lines than LF bytes plus the spare rows: every line still gets its row.
  std::string text;
  const int lines = 5000;
  // Each line ends in a lone CR, so the text holds no LF byte at all.
  for (int i = 0; i < lines; ++i) text += "N" + std::to_string(i) + "\tU\tc\r";
  CNovelList list;
  EXPECT_EQ(list.LoadText(text, nullptr), lines);
  EXPECT_EQ(list.m_nCount, lines);
  // Capacity ends up at least as large as the row count.
  EXPECT_GE(list.m_nCapacity, lines);
  EXPECT_EQ(list.Row(lines - 1).m_strListText, "N4999\tU\tv2\t");

  // With no path, the given text is read. Here LF followed by CR counts as one break, so there are
  // three rows, and the last line's single field goes to the category, as in the hot-list layout
  // where field 0 is stored there.
  EXPECT_EQ(list.LoadFile("", "a\tb\tc\rd\te\tf\n\rg"), 3);
  EXPECT_EQ(list.Row(2).m_strCategory, "g");
}

TEST_F(NovelCatalogueTest, CategoryCounter) {
  CCategoryCounter counter;
  // Add returns the new count for a known name (A gives 2, then 3) and the number of names for a
  // new one (B gives 2); the skipped names below give 0.
  EXPECT_EQ(counter.Add("A"), 1);
  EXPECT_EQ(counter.Add("B"), 2);
  EXPECT_EQ(counter.Add("A"), 2);
  EXPECT_EQ(counter.Add("A"), 3);
  for (const std::string& ignored : {std::string(), std::string("none"), std::string("default"), GBK("小说")})
    EXPECT_EQ(counter.Add(ignored), 0);
  // A 17-byte name is not taken, and the unchanged number of names, 2, comes back; a 16-byte name
  // is still taken as the third name.
  EXPECT_EQ(counter.Add(std::string(17, 'x')), 2);
  EXPECT_EQ(counter.Add(std::string(16, 'x')), 3);
  ASSERT_EQ(counter.m_nCount, 3);
  EXPECT_EQ(counter.m_names[0], "A");
  EXPECT_EQ(counter.m_counts[0], 3);
  EXPECT_EQ(counter.m_counts[1], 1);

  for (int i = counter.m_nCount; i < CCategoryCounter::kMaxNames; ++i) counter.Add("c" + std::to_string(i));
  // Once kMaxNames names are held, a new name is refused and the full number of names is returned.
  EXPECT_EQ(counter.Add("new"), CCategoryCounter::kMaxNames);
  EXPECT_EQ(counter.m_nCount, CCategoryCounter::kMaxNames);

  // A 17-byte category stays on its row although it is not counted.
  CFieldSplitter fields;
  fields.Split("N\tU\t" + std::string(17, 'k'), '\t');
  CNovelRecord row;
  CCategoryCounter fresh;
  row.SetFields(fields, &fresh);
  EXPECT_EQ(row.m_strCategory, std::string(17, 'k'));
  EXPECT_EQ(fresh.m_nCount, 0);

  // ResetCounts empties the names and zeroes the counts.
  counter.ResetCounts();
  EXPECT_EQ(counter.m_nCount, 0);
  EXPECT_EQ(counter.m_counts[0], 0);
}

TEST_F(NovelCatalogueTest, NewListOnlyFromACompleteText) {
  const std::string list = "[LIST_BEGIN]\r\nN1\tU1\tk\r\nN2\tU2\tk\r\n[LIST_END]\r\n";
  struct Case {
    const char* name;
    std::string text;
    int rows;
  } cases[] = {
      // The list begins with the line break behind [LIST_BEGIN]: an empty first row.
      {"complete", "head\r\n" + list + "DB_DATA_END", 3},
      {"no end marker", list, 0},
      {"end before begin", "[LIST_END]\r\n[LIST_BEGIN]\r\nN\tU\r\nDB_DATA_END", 0},
      {"no begin", "N\tU\r\n[LIST_END]DB_DATA_END", 0},
      {"empty list", "[LIST_BEGIN][LIST_END]DB_DATA_END", 0},
  };
  for (const Case& c : cases) {
    CNovelCatalogue catalogue;
    EXPECT_EQ(catalogue.m_newSource.LoadNewList(c.text), c.rows) << c.name;
    EXPECT_EQ(catalogue.m_newSource.m_list.m_nCount, c.rows) << c.name;
    // The spec is set to newxs whenever DB_DATA_END is present, including the end-before-begin and
    // empty cases that give no rows.
    const bool complete = c.text.find("DB_DATA_END") != std::string::npos;
    EXPECT_EQ(catalogue.m_newSource.m_strSpec, complete ? "newxs" : "") << c.name;
    // The new list's categories go to its catalogue's counter; it is no configured source.
    EXPECT_EQ(catalogue.m_categories.m_nCount, c.rows > 0 ? 1 : 0) << c.name;
    // Rows of the new list are kept out of the record count of the configured sources.
    EXPECT_EQ(catalogue.GetRecordCount(), 0);
  }
}

TEST_F(NovelCatalogueTest, NewListFilledElsewhereIsCountedWhenHandedOver) {
  CNovelCatalogue catalogue;
  CCatalogueSource fetched;  // as the new-data thread fills it, away from the catalogue
  ASSERT_EQ(fetched.LoadNewList("[LIST_BEGIN]N1\tU\tk\nN2\tU\tk\nN3\tU\tnone\n[LIST_END]DB_DATA_END"), 3);
  EXPECT_EQ(catalogue.m_categories.m_nCount, 0);

  // The handed-over list's categories are counted at this point: k twice, and the none row not at
  // all.
  catalogue.SetNewList(std::move(fetched));
  EXPECT_EQ(catalogue.m_newSource.m_list.m_nCount, 3);
  EXPECT_EQ(catalogue.m_newSource.m_strSpec, "newxs");
  ASSERT_EQ(catalogue.m_categories.m_nCount, 1);
  EXPECT_EQ(catalogue.m_categories.m_names[0], "k");
  EXPECT_EQ(catalogue.m_categories.m_counts[0], 2);
}

TEST_F(NovelCatalogueTest, HotListsLoadOnlyWhenSwitchedOnExactly) {
  WriteScrambled("data/xs1.dat", Lines({GBK("u1\tx\t名一"), "u2\tx\tname2"}), kDataKey);
  WriteScrambled("data/xs2.dat", Lines({"u3\tx\tname3"}), kDataKey);
  // Only an exact yes loads a list; YES leaves the second hot list empty.
  WriteMain(Lines({"[LOAD_XS]", "yes", "[LOAD_XS2]", "YES"}));

  CNovelList listA, listB;
  // This row, loaded beforehand, is gone after the refused load.
  listB.LoadFile("", "old\tx\tkept");
  listA.LoadHotList("[LOAD_XS]", "data\\xs1.dat");
  listB.LoadHotList("[LOAD_XS2]", "data\\xs2.dat");
  ASSERT_EQ(listA.m_nCount, 2);
  EXPECT_EQ(listA.Row(0).m_strListText, GBK("名一"));  // field 2 is the name
  EXPECT_EQ(listA.Row(0).m_strCategory, "u1");        // field 0 the URL
  EXPECT_EQ(listB.m_nCount, 0);
}

TEST_F(NovelCatalogueTest, ExportMatchesTagsEachLine) {
  WriteScrambled("data/a.dat", Lines({GBK("龙王\thttp://s/1/\t玄幻"), "Other\thttp://s/2/\tnone"}), kDataKey);
  CCatalogueSource source;
  source.Load("v6bx,data\\a.dat");
  // A match on the name or on the URL exports the whole row, with the default category in place of
  // none and the source tag v6bx after the category.
  EXPECT_EQ(source.ExportMatches(GBK("龙")), GBK("龙王\thttp://s/1/\t玄幻\tv6bx\t\r\n"));
  EXPECT_EQ(source.ExportMatches("http://s/"),
            GBK("龙王\thttp://s/1/\t玄幻\tv6bx\t\r\nOther\thttp://s/2/\t其它\tv6bx\t\r\n"));
  EXPECT_EQ(source.ExportMatches("none of them"), "");

  CCatalogueSource fresh;
  fresh.LoadNewList("[LIST_BEGIN]\nX\tu\tk\n[LIST_END]DB_DATA_END");
  // A row from the new list exports with the tag v9.
  EXPECT_EQ(fresh.ExportMatches("X"), "X\tu\tk\tv9\t\r\n");
}

TEST_F(NovelCatalogueTest, SearchAcrossNewListAndSources) {
  const std::string longName(64, 'z');
  WriteScrambled("data/a.dat",
                 Lines({GBK("斗破苍穹\thttp://s/1/\t玄幻"), GBK("斗罗大陆\thttp://s/2/\t玄幻"),
                        GBK("坏书斗\thttp://s/3/\t其他"), longName + GBK("斗\thttp://s/4/\tk")}),
                 kDataKey);
  std::string many;
  for (int i = 0; i < 6; ++i) many += GBK("斗") + std::to_string(i) + "\thttp://t/" + std::to_string(i) + "\tk\r\n";
  WriteScrambled("data/b.dat", many, kDataKey);
  WriteScrambled("data/fil.dat", Lines({"[filter_list_begin]", GBK("坏书,1"), "[filter_list_end]"}),
                 "[FILTER_XOR_KEY]");
  WriteMain(Lines({"[x2v_begin]", "v2,data\\a.dat", "v5,data\\b.dat", "v1,data\\a.dat", "[x2v_end]"}));
  // Search reads the global filter words, which are loaded here from the 坏书 list and reset at the
  // end of the test.
  ASSERT_EQ(g_filterWords.Load(), 0);

  CNovelCatalogue catalogue;
  catalogue.LoadSources();
  catalogue.m_newSource.LoadNewList("[LIST_BEGIN]\r\n" + GBK("新斗\thttp://n/\tk") + "\r\n[LIST_END]DB_DATA_END");
  CFieldSplitter keywords;
  keywords.Split(GBK("斗"), ',');
  CSearchRowList rows;
  // The seven rows are the new list's one row, two rows of a.dat (the filtered 坏书斗 and the 64-byte
  // name are left out) and four of the six rows of b.dat.
  EXPECT_EQ(catalogue.Search(keywords, rows), 1 + 2 + 4);
  EXPECT_EQ(rows.GetRow(0).text, GBK("新斗\thttp://n/\tv2\t"));  // the new list comes first
  EXPECT_EQ(rows.GetRow(0).action, GBK("下载小说"));
  EXPECT_EQ(rows.GetRow(1).text, GBK("斗破苍穹\thttp://s/1/\tv2\t"));
  EXPECT_EQ(rows.GetRow(1).category, GBK("玄幻"));
  EXPECT_EQ(rows.GetRow(3).text, GBK("斗0\thttp://t/0\tv2\t"));  // at most four of the v5 source
  // Row 6 is the fourth row of b.dat, which is the last one it gives.
  EXPECT_EQ(rows.GetRow(6).text, GBK("斗3\thttp://t/3\tv2\t"));
  // The second v1 source adds nothing that is listed already; the filtered row and the
  // 64-byte name never show.

  WriteMain(Lines({"[x2v_begin]", "v2,data\\a.dat", "[x2v_end]", "[FIL_RESULT_NAME]", "no"}));
  catalogue.LoadSources();
  CSearchRowList unfiltered;
  keywords.Split(GBK("书斗"), ',');
  EXPECT_EQ(catalogue.Search(keywords, unfiltered), 1);
  EXPECT_EQ(unfiltered.GetRow(0).text, GBK("坏书斗\thttp://s/3/\tv2\t"));

  // Several keywords must all occur, matched against name and category in lower case.
  keywords.Split(GBK("斗,玄幻,罗"), ',');
  CSearchRowList both;
  // Only 斗罗大陆 holds all three keywords.
  EXPECT_EQ(catalogue.Search(keywords, both), 1);
  // Reset here so later tests find no filter words.
  g_filterWords = CFilterWords();
}

TEST_F(NovelCatalogueTest, RowKeywordTests) {
  CFieldSplitter fields;
  fields.Split("Big Book\thttp://u/\tFantasy", '\t');
  CNovelRecord row;
  row.SetFields(fields, nullptr);
  CFieldSplitter keywords;
  std::string listText, category;
  keywords.Split("big,fantasy", ',');
  // MatchKeywords compares against the lowered search key, which is the name plus the category,
  // and fills in the list text and category.
  EXPECT_EQ(row.MatchKeywords(keywords, listText, category), 1);
  EXPECT_EQ(listText, "Big Book\thttp://u/\tv2\t");
  EXPECT_EQ(category, "Fantasy");
  EXPECT_EQ(row.ContainsAll(keywords), 0);  // the list text keeps its case and has no category
  keywords.Split("Big,u/", ',');
  EXPECT_EQ(row.ContainsAll(keywords), 1);
  // Mixed-case Big and the URL part u/ are not in the lowered search key, so MatchKeywords fails
  // here while ContainsAll succeeds.
  EXPECT_EQ(row.MatchKeywords(keywords, listText, category), 0);
}

}  // namespace
