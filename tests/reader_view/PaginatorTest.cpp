// Cutting the reader's text into display lines and pages, offsets to grid cells, and the
// selection of tokens, words and cell runs on the laid-out page.
#include "ReaderViewTestSupport.h"

#include <gtest/gtest.h>

using readerview::G;
using readerview::Pager;

namespace {

// One line-breaking case. wraps holds one character per row: '1' if the row ended by wrapping, '0'
// if it ended at a line feed or at the end of the text.
struct LineCase {
  const char* name;
  int columns;
  std::string text;  // GBK
  std::vector<std::string> rows;
  std::string wraps;
};

// A row ends after the character that brings its width to columns - 1 or more, at a line feed (not
// kept in the row), or at the end of the text. With 10 columns, "abcdefghijk" wraps after 9 bytes,
// while "abcdefgh你" reaches width 10 and stays one wrapped row.
TEST(PaginatorTest, LineEndRule) {
  const std::vector<LineCase> cases = {
      {"one column short of the grid", 10, "abcdefghijk", {"abcdefghi", "jk"}, "10"},
      {"two-byte character fills the last two columns", 10, G("abcdefgh你"), {G("abcdefgh你")}, "1"},
      {"two-byte character ending one column short", 10, G("abcdefg你x"), {G("abcdefg你"), "x"}, "10"},
      {"full row then line feed gives an empty row", 10, "abcdefghi\nx", {"abcdefghi", "", "x"}, "100"},
      {"carriage returns are dropped", 10, "a\r\nb", {"a", "b"}, "00"},
      {"double-byte text on an odd grid", 9, G("你好世界啊们"), {G("你好世界"), G("啊们")}, "10"},
      {"double-byte text on an even grid", 10, G("你好世界啊们"), {G("你好世界啊"), G("们")}, "10"},
      {"empty lines", 10, "\n\nz", {"", "", "z"}, "000"},
      {"final line feed adds no line", 10, "abc\n", {"abc"}, "0"},
      {"two columns hold one two-byte character", 2, G("你a"), {G("你"), "a"}, "11"},
      // One column: a two-byte character is wider than the row and stands alone in it.
      {"one column", 1, G("a你b"), {"a", G("你"), "b"}, "111"},
      {"lead byte cut off at the end of the text", 10, "ab\xB0", {"ab\xB0"}, "0"},
      {"tab is one column like any other byte", 4, "a\tbc", {"a\tb", "c"}, "10"},
  };
  for (const LineCase& c : cases) {
    // With 20 rows every case fits on page 0, so Page(0) shows all rows.
    Pager p(c.columns, 20, c.text);
    std::string wraps;
    EXPECT_EQ(p.Page(0, &wraps), c.rows) << c.name;
    EXPECT_EQ(wraps, c.wraps) << c.name;
    EXPECT_EQ(p.layout->m_lineCount, static_cast<int>(c.rows.size())) << c.name;
  }
}

// Row starts count bytes of the text after the carriage returns are dropped: "ab\ncd\n\nef" gives
// 0, 3, 6 and 7.
TEST(PaginatorTest, RowStartOffsetsCountWithoutCarriageReturns) {
  Pager p(10, 5, "ab\r\ncd\r\n\r\nef");
  p.Page(0);
  EXPECT_EQ(p.paginator.Text(), "ab\ncd\n\nef");
  const int starts[] = {0, 3, 6, 7};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(p.layout->m_lineStart[r], starts[r]) << r;
}

std::string NumberedLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "L" + std::to_string(i) + (i + 1 < n ? "\n" : "");
  return text;
}

TEST(PaginatorTest, PagesOfFortyFiveLines) {
  Pager p(40, 20, NumberedLines(45));
  EXPECT_EQ(p.layout->m_lineCount, 45);
  EXPECT_EQ(p.layout->m_pageCount, 3);
  int first = -1;
  // -1 asks for no mark; first receives the index of the page's first line, here 2 * 20 = 40.
  EXPECT_EQ(p.paginator.LayoutPage(2, -1, &first), 0);
  EXPECT_EQ(first, 40);
  for (int r = 0; r < 5; ++r)
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p.layout->m_text[r]), p.layout->m_lineLength[r]),
              "L" + std::to_string(40 + r));
  for (int r = 5; r < 20; ++r) EXPECT_EQ(p.layout->m_lineLength[r], 0) << r;
  // A page past the last returns 1 and leaves the rows empty.
  EXPECT_EQ(p.paginator.LayoutPage(3, -1), 1);
  EXPECT_EQ(p.layout->m_lineLength[0], 0);
}

TEST(PaginatorTest, EmptyTextHasNoLinesAndNoPages) {
  Pager p(10, 20, "");
  EXPECT_EQ(p.layout->m_lineCount, 0);
  EXPECT_EQ(p.layout->m_pageCount, 0);
  // Page 0 of an empty text still returns 0, because its first line index 0 does not exceed the
  // line count 0.
  EXPECT_EQ(p.paginator.LayoutPage(0, -1), 0);
  EXPECT_EQ(p.layout->m_lineLength[0], 0);
}

TEST(PaginatorTest, LayingOutAPageClearsSelectionAndHighlight) {
  Pager p(10, 2, "abc def\nxyz");
  p.Page(0);
  // Selection and highlight are set by hand, so that laying out page 0 again can be seen to reset
  // both.
  p.paginator.SelectCells(0, 0, 3);
  p.layout->m_highlight[1][1] = 1;
  p.Page(0);
  EXPECT_EQ(p.Selection(0), "0000000");
  EXPECT_EQ(p.layout->m_highlight[1][1], 0);
}

TEST(PaginatorTest, MarkIsTheCellOfTheMarkedOffset) {
  Pager p(10, 3, G("ab\n你好cd"));  // a0 b1 LF2 你3 好5 c7 d8
  const struct {
    int mark, row, column;
  } cases[] = {{0, 0, 0}, {2, 0, 2}, {5, 1, 2}, {8, 1, 5}, {4, -1, -1}, {-1, -1, -1}};
  for (const auto& c : cases) {
    p.Page(0, nullptr, c.mark);
    EXPECT_EQ(p.paginator.MarkedRow(), c.row) << c.mark;
    EXPECT_EQ(p.paginator.MarkedColumn(), c.column) << c.mark;
  }
}

TEST(PaginatorTest, OffsetToPosition) {
  // Lines: "ab" | "c你d" | "" | "xyz"; offsets a0 b1 LF2 c3 你4 d6 LF7 LF8 x9 y10 z11.
  Pager p(10, 2, G("ab\r\nc你d\n\nxyz"));
  const struct {
    int offset, page, row, column;
  } cases[] = {
      {0, 0, 0, 0},   {2, 0, 0, 2},   {3, 0, 1, 0},  {4, 0, 1, 1},  {6, 0, 1, 3},
      {8, 1, 0, 0},   {11, 1, 1, 2},
      // No character starts there: the line after the last, a page past the end here.
      {5, 2, 0, -1},  {12, 2, 0, -1}, {99, 2, 0, -1}, {-1, 2, 0, -1},
  };
  // Offset 5 is the second byte of 你, so it starts no character.
  for (const auto& c : cases) {
    int page = -9, column = -9, row = -9;
    EXPECT_EQ(p.paginator.OffsetToPosition(c.offset, page, column, row), 0);
    EXPECT_EQ(page, c.page) << c.offset;
    EXPECT_EQ(row, c.row) << c.offset;
    EXPECT_EQ(column, c.column) << c.offset;
  }
}

TEST(PaginatorTest, OffsetAfterAWrappedRowStartsTheNextLine) {
  Pager p(3, 5, "abcd");  // "ab" | "cd"
  int page, column, row;
  // At 3 columns "ab" reaches width 2 and wraps, so offset 2 opens row 1 instead of standing at
  // column 2 of row 0 the way a line feed would.
  p.paginator.OffsetToPosition(2, page, column, row);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 0);
}

// Columns are (right - left) / pitch and rows are (bottom - top) / pitch, each at least 1 and at
// most 300 and 200. A pitch of zero or less counts as one pixel. For example, 197 / 18 gives 10,
// 7200 / 18 = 400 is cut to 300, and -2 + 2 = 0 becomes 1.
TEST(PaginatorTest, GridSizeFromRectangle) {
  // Default cell 16 + gap 2 = 18 pixels a column; line 40 + gap 3 = 43 pixels a row.
  const struct {
    int cellWidth, lineHeight, left, right, bottom, columns, rows;
  } cases[] = {
      {16, 40, 5, 5 + 18 * 10 + 17, 43 * 3 + 42, 10, 3},
      {16, 40, 30, 30 + 17, 42, 1, 1},        // narrower than one pitch
      {16, 40, 30, 20, -5, 1, 1},             // inverted rectangle
      {16, 40, 0, 18 * 400, 43 * 250, 300, 200},
      {-2, -3, 0, 250, 90, 250, 90},          // no positive pitch: one pixel
  };
  for (const auto& c : cases) {
    CPageLayout layout;
    layout.m_display.m_cellWidth = c.cellWidth;
    layout.m_display.m_lineHeight = c.lineHeight;
    // Nonzero values show that Resize clears the row lengths but keeps the row start offsets.
    layout.m_lineLength[0] = 7;
    layout.m_lineStart[0] = 7;
    layout.Resize(c.left, 0, c.right, c.bottom);
    EXPECT_EQ(layout.m_columns, c.columns) << c.right;
    EXPECT_EQ(layout.m_rows, c.rows) << c.bottom;
    EXPECT_EQ(layout.m_lineLength[0], 0);
    EXPECT_EQ(layout.m_lineStart[0], 7);  // start offsets survive clearing
  }
}

TEST(PaginatorTest, DefaultsOfTheLayout) {
  CPageLayout layout;
  EXPECT_EQ(layout.m_display.m_font.FaceName(), G("宋体"));
  EXPECT_EQ(layout.m_display.m_font.m_height, -29);  // 22 points at 96 pixels per inch
  // Red in the lowest byte: this default paints as pure red.
  EXPECT_EQ(layout.m_display.m_textColour, 0x000000FFu);
  EXPECT_EQ(layout.m_display.m_cellWidth, 16);
  EXPECT_EQ(layout.m_voiceTextColor, 0x000000F0u);
  EXPECT_EQ(layout.m_columns, 20);
  EXPECT_EQ(layout.m_rows, 20);
}

// Each case clicks a column of row 0 and gives the return code, the token reported and the
// expected selection of row 0.
struct TokenCase {
  int column;
  int result;
  std::string token;
  std::string selection;
};

// Letters with an inner apostrophe form one word, while digits, a lone apostrophe and punctuation
// are separate tokens. A two-byte character gives an empty token but selects its lead byte. Column
// -1 takes the whole row. Columns past the row or below -1 return 1 and clear the selection.
TEST(PaginatorTest, TokenUnderACell) {
  // c0 a1 n2 '3 t4 _5 _6 x7 2 8 0 9 2 10 4 11 y12 ,13 你14
  Pager p(40, 3, G("can't  x2024y,你"));
  p.Page(0);
  const std::vector<TokenCase> cases = {
      {1, 0, "can't", "1111100000000000"},
      {4, 0, "can't", "1111100000000000"},
      {3, 0, "'", "0001000000000000"},  // an apostrophe alone is just a byte
      {5, 0, " ", "0000011000000000"},
      {9, 0, "2024", "0000000011110000"},
      {7, 0, "x", "0000000100000000"},
      {13, 0, ",", "0000000000000100"},
      {14, 0, "", "0000000000000010"},
      {-1, 0, G("can't  x2024y,你"), "1111111111111111"},
      {16, 1, "", "0000000000000000"},
      {-2, 1, "", "0000000000000000"},
  };
  for (const TokenCase& c : cases) {
    std::string token = "junk";
    // Selecting all 16 cells first lets each expected string also check that SelectToken clears
    // the old selection.
    p.paginator.SelectCells(0, 0, 16);
    EXPECT_EQ(p.paginator.SelectToken(c.column, 0, token), c.result) << c.column;
    EXPECT_EQ(token, c.token) << c.column;
    EXPECT_EQ(p.Selection(0), c.selection) << c.column;
  }
  std::string token;
  EXPECT_EQ(p.paginator.SelectToken(0, 3, token), 1);  // row outside the grid
  EXPECT_EQ(p.paginator.SelectToken(0, -1, token), 1);
}

// Row 0 ended by wrapping, so the word carries on into row 1. A click on either part selects and
// reports all of "reading".
TEST(PaginatorTest, WordAcrossAWrappedRowBreak) {
  Pager p(10, 3, "abc  reading now");  // "abc  read" (wrapped) | "ing now"
  p.Page(0);
  for (auto [column, row] : {std::pair{6, 0}, std::pair{8, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
    std::string token;
    EXPECT_EQ(p.paginator.SelectToken(column, row, token), 0);
    EXPECT_EQ(token, "reading") << column << "," << row;
    EXPECT_EQ(p.Selection(0), "000001111");
    EXPECT_EQ(p.Selection(1), "1110000");
  }
}

// A line feed ends a word. A wrapped row on a different page is not joined either, so each page
// reports only its own part.
TEST(PaginatorTest, WordStopsAtALineFeedAndAtTheEndOfThePage) {
  std::string token;
  Pager fed(10, 3, "read\ning");
  fed.Page(0);
  fed.paginator.SelectToken(1, 0, token);
  EXPECT_EQ(token, "read");
  fed.paginator.SelectToken(1, 1, token);
  EXPECT_EQ(token, "ing");

  Pager lastRow(10, 1, "abc  reading");  // the wrapped row is the page's only row
  lastRow.Page(0);
  lastRow.paginator.SelectToken(6, 0, token);
  EXPECT_EQ(token, "read");
  lastRow.Page(1);
  lastRow.paginator.SelectToken(0, 0, token);
  EXPECT_EQ(token, "ing");  // the row above is not on this page
}

// SelectWordAt moves forward past blanks, tabs and row ends to the next character and selects its
// word. Here the run 你好 is selected as one word, apart from the following x; it returns 1 if only
// blanks remain before the page ends.
TEST(PaginatorTest, WordAtAPositionSkipsBlanksToTheNextCharacter) {
  Pager p(20, 3, G("hi  \n \t你好x\n   "));  // "hi  " | " \t你好x" | "   "
  p.Page(0);
  const struct {
    int column, row, result;
    std::string row0, row1;
  } cases[] = {
      {0, 0, 0, "1100", "0000000"},
      {2, 0, 0, "0000", "0011110"},  // blanks, end of row, blank and tab, then 你好
      {9, 0, 0, "0000", "0011110"},  // beyond the row: start of the next
      {6, 1, 0, "0000", "0000001"},
      {7, 1, 1, "0000", "0000000"},  // only blanks follow until the page ends
      {-1, 0, 1, "0000", "0000000"},
      {0, 3, 1, "0000", "0000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.paginator.SelectWordAt(c.column, c.row), c.result) << c.column << "," << c.row;
    EXPECT_EQ(p.Selection(0), c.row0) << c.column << "," << c.row;
    EXPECT_EQ(p.Selection(1), c.row1) << c.column << "," << c.row;
  }
}

// A cell run goes on into the next row and stops at the last cell of the page. Starting past the
// end of a row returns 1 and clears the selection.
TEST(PaginatorTest, CellRunGoesOnInTheNextRowAndStopsAtThePageEnd) {
  Pager p(10, 2, "abcdefghijk");  // "abcdefghi" | "jk"
  p.Page(0);
  EXPECT_EQ(p.paginator.SelectCells(7, 0, 4), 0);
  EXPECT_EQ(p.Selection(0), "000000011");
  EXPECT_EQ(p.Selection(1), "11");
  EXPECT_EQ(p.paginator.SelectCells(1, 1, 50), 0);
  EXPECT_EQ(p.Selection(1), "01");
  EXPECT_EQ(p.paginator.SelectCells(2, 1, 1), 1);
  EXPECT_EQ(p.Selection(1), "00");
}

// Both columns of 你 (1 and 2) snap to its lead byte at column 1; -1 is left as it is, and so is
// any column on a row outside the grid.
TEST(PaginatorTest, SnapColumnMovesToTheLeadByte) {
  Pager p(10, 2, G("a你b"));
  p.Page(0);
  const int cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {-1, -1}};
  for (const auto& c : cases) {
    int column = c[0];
    p.paginator.SnapColumn(column, 0);
    EXPECT_EQ(column, c[1]) << c[0];
  }
  int column = 2;
  p.paginator.SnapColumn(column, 5);  // row outside the grid
  EXPECT_EQ(column, 2);
}

// GetText reads the text with carriage returns already dropped, "ab\ncdef" (7 bytes). The count is
// cut at the end; an offset outside 0 to 6 or a count of 0 gives an empty string.
TEST(PaginatorTest, GetText) {
  Pager p(10, 2, "ab\r\ncdef");
  const struct {
    int offset, count;
    const char* text;
  } cases[] = {{0, 3, "ab\n"}, {5, 10, "ef"}, {7, 1, ""}, {-1, 2, ""}, {8, 1, ""}, {1, 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(p.paginator.GetText(c.offset, c.count), c.text) << c.offset;
}

// SetText replaces the text and recounts pages: "x" gives 1 page and an empty text gives 0.
TEST(PaginatorTest, NewTextReplacesTheOldOne) {
  Pager p(10, 2, "first text");
  p.paginator.SetText("x");
  EXPECT_EQ(p.paginator.CountPages(), 1);
  EXPECT_EQ(p.paginator.Text(), "x");
  p.paginator.SetText("");
  EXPECT_EQ(p.paginator.CountPages(), 0);
}

// The rule as written, walked from the start of the text for every question: the lines
// (start, bytes, wrapped, line feed) of a carriage-return-free text.
struct WalkedLine {
  int start, length;
  bool wrapped, lineFeed;
};
// Any byte of 0x80 or above counts as width 2 and takes two bytes, or one if the text ends after
// it. Width is checked after each character, so a 1-column grid holds one character per row. The
// line feed is consumed but not counted in length.
std::vector<WalkedLine> WalkLines(const std::string& text, int columns) {
  std::vector<WalkedLine> lines;
  const int n = static_cast<int>(text.size());
  for (int cursor = 0; cursor < n;) {
    WalkedLine line{cursor, 0, false, false};
    int width = 0;
    while (cursor < n) {
      const unsigned char b = static_cast<unsigned char>(text[cursor]);
      if (b == '\n') {
        ++cursor;
        line.lineFeed = true;
        break;
      }
      const int bytes = b >= 0x80 ? std::min(2, n - cursor) : 1;
      width += b >= 0x80 ? 2 : 1;
      cursor += bytes;
      line.length += bytes;
      // With 10 columns, nine single bytes reach width 9 and wrap; eight bytes and a two-byte
      // character reach 10 and wrap as well.
      if (width >= columns - 1) {
        line.wrapped = true;
        break;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// Random texts of single bytes, two-byte characters (one with a line feed as trail byte),
// line feeds, carriage returns and runs long enough to wrap.
std::string RandomText(unsigned seed, int pieces) {
  // A linear congruential generator, so each seed gives the same text on every run.
  unsigned state = seed;
  auto next = [&state](unsigned bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % bound;
  };
  const char* pieceTexts[] = {"a", "bc", "\n", "\r\n", "\n\n", "\xC4\xE3", "\xBA\xC3", "\xB0\n",
                              "word ", "\xA1\xA1", "0123456789abcdefghijklmnop",
                              "\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7\xC4\xE3\xBA\xC3"
                              "\xCA\xC0\xBD\xE7\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7",
                              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"};
  std::string text;
  // The bound is the number of pieces, so any piece can be drawn.
  for (int i = 0; i < pieces; ++i) text += pieceTexts[next(sizeof pieceTexts / sizeof *pieceTexts)];
  // Whether the text ends in a lone lead byte depends on the next random number.
  if (next(2)) text += "\xB0";  // a lead byte cut off by the end of the text
  return text;
}

TEST(PaginatorTest, PagesAndPositionsEqualAWalkFromTheStart) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const std::string text = RandomText(seed, 400);
    for (int columns : {1, 2, 3, 7, 10, 18, 31, 45}) {
      for (int rows : {1, 3, 20}) {
        Pager p(columns, rows, text);
        const std::string& own = p.paginator.Text();
        const std::vector<WalkedLine> lines = WalkLines(own, columns);
        const int count = static_cast<int>(lines.size());
        ASSERT_EQ(p.layout->m_lineCount, count) << seed << " " << columns << " " << rows;
        // Pages are the line count divided by rows, rounded up.
        ASSERT_EQ(p.layout->m_pageCount, (count + rows - 1) / rows);
        const int pages = p.layout->m_pageCount;
        // Also lays out one and two pages past the last.
        for (int page = 0; page <= pages + 1; ++page) {
          int first = -7;
          const int rc = p.paginator.LayoutPage(page, -1, &first);
          const long long skip = static_cast<long long>(page) * rows;
          // A page returns 1 only when its first line index exceeds the line count, so the page
          // that starts exactly at the count still returns 0. first is clamped to the count.
          ASSERT_EQ(rc, skip > count ? 1 : 0) << page;
          ASSERT_EQ(first, static_cast<int>(std::min<long long>(skip, count))) << page;
          for (int r = 0; r < rows; ++r) {
            const int i = page * rows + r;
            if (i >= count) {
              ASSERT_EQ(p.layout->m_lineLength[r], 0);
              continue;
            }
            ASSERT_EQ(p.layout->m_lineStart[r], lines[i].start) << page << " " << r;
            ASSERT_EQ(p.layout->m_lineLength[r], lines[i].length);
            ASSERT_EQ(p.layout->m_wrapped[r], lines[i].wrapped ? 1 : 0);
          }
        }
        // Line index and column of every offset by the rule: where a character (or the
        // ending line feed) of a line starts; the line after the last one elsewhere.
        std::vector<std::pair<int, int>> where(own.size() + 3, {count, -1});
        for (int i = count - 1; i >= 0; --i) {
          const WalkedLine& line = lines[i];
          // Steps two bytes at each lead byte, so only character starts are mapped.
          for (int q = line.start; q < line.start + line.length; q += static_cast<unsigned char>(own[q]) >= 0x80 ? 2 : 1)
            where[q + 1] = {i, q - line.start};
          // The line feed that ends a line maps to the column just after the line's last byte.
          if (line.lineFeed) where[line.start + line.length + 1] = {i, line.length};
        }
        for (int offset = -1; offset <= static_cast<int>(own.size()) + 1; ++offset) {
          int page = -1, gotColumn = -2, row = -1;
          p.paginator.OffsetToPosition(offset, page, gotColumn, row);
          ASSERT_EQ(gotColumn, where[offset + 1].second) << seed << " " << columns << " " << offset;
          // page * rows + row gives the line index back, so one check covers both page and row.
          ASSERT_EQ(page * rows + row, where[offset + 1].first) << seed << " " << columns << " " << offset;
        }
      }
    }
  }
}

TEST(PaginatorTest, GridChangedWithoutRecountStillLaysOutByTheNewGrid) {
  Pager p(10, 2, NumberedLines(9));
  // Changing rows without CountPages still lays out page 1 with 4 rows a page. The offset of "L6"
  // (18) then maps to page 1, row 2.
  p.layout->m_rows = 4;  // no CountPages: the page starts are taken for the new grid
  std::vector<std::string> rows = p.Page(1);
  EXPECT_EQ(rows.front(), "L4");
  int page = 0, column = 0, row = 0;
  p.paginator.OffsetToPosition(std::string("L0\nL1\nL2\nL3\nL4\nL5\n").size(), page, column, row);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(row, 2);
}

// Both forms of SetText drop every carriage return, alone or before a line feed. Both also stop at
// the first NUL: the moved 6-byte string keeps only "ab" as well.
TEST(PaginatorTest, HandedOverTextLosesItsCarriageReturnsAndEndsAtNul) {
  CPageLayout layout;
  CPaginator paginator(layout);
  const struct {
    std::string given, kept;
  } cases[] = {{"a\r\nb\rc\r", "a\nbc"}, {"\r\r", ""}, {"plain", "plain"},
               {std::string("ab\r\0cd", 6), "ab"}, {"", ""}};
  for (const auto& c : cases) {
    // The copy is moved into SetText, while c.given stays intact to build the const char* call.
    std::string copy = c.given;
    paginator.SetText(c.given.c_str());
    const std::string copied = paginator.Text();
    paginator.SetText(std::move(copy));
    EXPECT_EQ(paginator.Text(), c.kept);
    EXPECT_EQ(copied, c.kept);
  }
}

}  // namespace
