#pragma once
// The reader's text cut into display lines and pages. It owns a copy of the text with every
// carriage return removed; all positions handed in and out are byte offsets into that copy.
// It fills the grids of the layout beside it with one page at a time.
//
// Line-end rule: a display line takes characters (a byte of 0x80 or more starts a two-byte
// character of two columns, any other byte is one character of one column) until a line
// feed, which is consumed and belongs to no row, or the end of the text, or until the
// characters taken are the column count wide or one column less. Ending one column early
// means a two-byte character is never split across rows; it also means a row is often one
// column narrower than the grid.
//
// While it counts the pages it records where each page starts, so laying out any page and
// finding the page of an offset read at most one page of text: a page turn costs the same
// at the end of a long book as at its start.
#include "reader/view/PageLayout.h"

#include <string>
#include <vector>

class CPaginator {
 public:
  explicit CPaginator(CPageLayout& layout) : m_layout(layout) {}
  CPaginator(const CPaginator&) = delete;
  CPaginator& operator=(const CPaginator&) = delete;
  virtual ~CPaginator() = default;

  // Takes a copy of the NUL-terminated text without its carriage returns; cursor 0; 0.
  int SetText(const char* text);
  // The same for a text the caller hands over: the carriage returns are removed in place,
  // so a large book is not copied into fresh memory a second time.
  int SetText(std::string&& text);
  void FreeText();

  // Counts the display lines of the whole text and stores the line and page counts in the
  // layout; returns the line count.
  int CountPages();
  // Fills the grids with page `page`; `mark` is an offset whose character is remembered as
  // the marked cell (-1 for none). 1, with an empty page, when the text ends before the
  // page begins.
  int LayoutPage(int page, int mark, int* firstLine = nullptr);
  // Page, column and row of the character (or line feed) that starts at `offset`. An offset
  // that no character starts at gives the line after the last one and column -1. 0.
  int OffsetToPosition(int offset, int& page, int& column, int& row) const;

  // Selects the token under a cell (column -1: the whole row) and hands back its text:
  // a word of letters and apostrophes (across one wrapped row break each way), a run of
  // digits, " " for a run of blanks, one other ASCII byte, or nothing for a two-byte
  // character. 1 when the cell holds no character.
  int SelectToken(int column, int row, std::string& token);
  // Selects the first word at or after a cell, skipping blanks, tabs and line feeds; a
  // two-byte character selects four byte cells. 1 when nothing is found on the page.
  int SelectWordAt(int column, int row);
  // Selects `count` byte cells from a cell, going on at the start of the next row. 1 when
  // the cell holds no character.
  int SelectCells(int column, int row, int count);
  // Moves a column inside a row back to the first byte of the character covering it.
  void SnapColumn(int& column, int row) const;

  // At most `count` bytes of the text from `offset`; "" for an offset outside the text.
  std::string GetText(int offset, int count) const;

  // Steps over one display line from the cursor; 1 without moving at the end of the text.
  int SkipLine();
  // Reads one display line from the cursor into a grid row; 1 at the end of the text.
  int FillLine(int row, int mark);

  const std::string& Text() const { return m_text; }
  int TextLength() const { return static_cast<int>(m_text.size()); }
  int MarkedRow() const { return m_markRow; }
  int MarkedColumn() const { return m_markColumn; }

 private:
  struct Line {
    int start = 0;
    int length = 0;  // bytes in the row; the ending line feed is not counted
    bool wrapped = false;
    bool lineFeed = false;
  };
  // Reads the display line at `cursor` and moves it on; false at the end of the text.
  bool ReadLine(int& cursor, Line& line) const;
  // Column of the character (or the ending line feed) of a line that starts at `offset`;
  // -1 when none does.
  int ColumnOf(const Line& line, int offset) const;
  // Offset behind the display line that starts at `cursor` (its line feed included).
  int LineEnd(int cursor) const;
  // The page-start table for the layout's present column and row counts, built when the
  // text or the grid changed since it was recorded.
  void EnsurePageStarts() const;
  void RecordPageStarts() const;

  CPageLayout& m_layout;
  std::string m_text;
  // Start offset of every page, the line count and the grid they were counted for.
  mutable std::vector<int> m_pageStarts;
  mutable int m_tableLines = 0;
  mutable int m_tableColumns = -1;
  mutable int m_tableRows = -1;
  mutable bool m_tableValid = false;
  int m_cursor = 0;
  int m_markRow = -1;
  int m_markColumn = -1;
};
