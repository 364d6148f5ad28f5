#include "reader/view/Paginator.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool IsWordByte(unsigned char b) { return IsLetter(b) || b == '\''; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

}  // namespace

int CPaginator::SetText(const char* text) {
  FreeText();
  if (text) {
    size_t n = std::strlen(text);
    m_text.reserve(n);
    for (size_t i = 0; i < n; ++i)
      if (text[i] != '\r') m_text.push_back(text[i]);
  }
  m_cursor = 0;
  return 0;
}

void CPaginator::FreeText() {
  m_text.clear();
  m_text.shrink_to_fit();
  m_cursor = 0;
}

bool CPaginator::ReadLine(int& cursor, Line& line) const {
  const int length = TextLength();
  if (cursor >= length) return false;
  line = Line();
  line.start = cursor;
  // With a grid of one column a two-byte character is wider than the row; ending the line
  // once it is at least one column less than the grid also ends it after that character,
  // so a row never holds more than two bytes there.
  const int limit = m_layout.m_columns - 1;
  int width = 0;
  while (cursor < length) {
    unsigned char b = static_cast<unsigned char>(m_text[cursor]);
    if (b == '\n') {
      ++cursor;
      line.lineFeed = true;
      break;
    }
    int bytes = b >= 0x80 ? std::min(2, length - cursor) : 1;
    width += b >= 0x80 ? 2 : 1;
    cursor += bytes;
    line.length += bytes;
    if (width >= limit) {
      line.wrapped = true;
      break;
    }
  }
  return true;
}

int CPaginator::ColumnOf(const Line& line, int offset) const {
  const int end = line.start + line.length;
  for (int p = line.start; p < end;) {
    if (p == offset) return p - line.start;
    p += static_cast<unsigned char>(m_text[p]) >= 0x80 ? 2 : 1;
  }
  if (line.lineFeed && offset == end) return line.length;
  return -1;
}

int CPaginator::SkipLine() {
  Line line;
  return ReadLine(m_cursor, line) ? 0 : 1;
}

int CPaginator::FillLine(int row, int mark) {
  Line line;
  if (row < 0 || row >= CPageLayout::kMaxRows || !ReadLine(m_cursor, line)) return 1;
  int bytes = std::min(line.length, CPageLayout::kMaxColumns);
  m_layout.m_lineStart[row] = line.start;
  std::memcpy(m_layout.m_text[row], m_text.data() + line.start, bytes);
  m_layout.m_lineLength[row] = bytes;
  m_layout.m_wrapped[row] = line.wrapped ? 1 : 0;
  if (mark >= 0 && m_markRow < 0) {
    int column = ColumnOf(line, mark);
    if (column >= 0) {
      m_markRow = row;
      m_markColumn = column;
    }
  }
  return 0;
}

int CPaginator::CountPages() {
  m_cursor = 0;
  int lines = 0;
  while (SkipLine() == 0) ++lines;
  const int rows = m_layout.m_rows;
  m_layout.m_lineCount = lines;
  m_layout.m_pageCount = (lines + rows - 1) / rows;
  return lines;
}

int CPaginator::LayoutPage(int page, int mark, int* firstLine) {
  m_layout.ClearGrids();
  m_cursor = 0;
  m_markRow = m_markColumn = -1;
  const long long skip = static_cast<long long>(page) * m_layout.m_rows;
  int skipped = 0;
  for (; skipped < skip; ++skipped) {
    if (SkipLine() != 0) {
      if (firstLine) *firstLine = skipped;
      return 1;
    }
  }
  if (firstLine) *firstLine = skipped;
  for (int row = 0; row < m_layout.m_rows; ++row)
    if (FillLine(row, mark) != 0) break;
  return 0;
}

int CPaginator::OffsetToPosition(int offset, int& page, int& column, int& row) const {
  int cursor = 0, index = 0;
  column = -1;
  Line line;
  while (ReadLine(cursor, line)) {
    int c = ColumnOf(line, offset);
    if (c >= 0) {
      column = c;
      break;
    }
    ++index;
  }
  const int rows = m_layout.m_rows;
  page = index / rows;
  row = index - page * rows;
  return 0;
}

int CPaginator::SelectToken(int column, int row, std::string& token) {
  CPageLayout& L = m_layout;
  L.ClearSelection();
  token.clear();
  if (row < 0 || row >= L.m_rows) return 1;
  const unsigned char* cells = L.m_text[row];
  const int length = L.m_lineLength[row];
  if (column == -1) {
    std::memset(L.m_selection[row], 1, length);
    token.assign(reinterpret_cast<const char*>(cells), length);
    return 0;
  }
  if (column < 0 || column >= length) return 1;
  L.m_selection[row][column] = 1;
  const unsigned char ch = cells[column];
  auto take = [&](int r, int from, int to) {  // cells [from, to) of row r
    std::memset(L.m_selection[r] + from, 1, to - from);
    return std::string(reinterpret_cast<const char*>(L.m_text[r]) + from, to - from);
  };
  if (ch >= 0x7F) return 0;
  if (IsDigit(ch) || ch == ' ') {
    auto same = ch == ' ' ? +[](unsigned char b) { return b == ' '; } : IsDigit;
    int lo = column, hi = column + 1;
    while (lo > 0 && same(cells[lo - 1])) --lo;
    while (hi < length && same(cells[hi])) ++hi;
    std::string run = take(row, lo, hi);
    token = ch == ' ' ? " " : run;
    return 0;
  }
  if (IsLetter(ch)) {
    int lo = column, hi = column + 1;
    while (lo > 0 && IsWordByte(cells[lo - 1])) --lo;
    while (hi < length && IsWordByte(cells[hi])) ++hi;
    // A word wrapped at the column limit goes on in the neighbouring row, one break each way.
    std::string before, after;
    if (lo == 0 && row > 0 && L.m_wrapped[row - 1]) {
      const int prevLength = L.m_lineLength[row - 1];
      int from = prevLength;
      while (from > 0 && IsWordByte(L.m_text[row - 1][from - 1])) --from;
      before = take(row - 1, from, prevLength);
    }
    if (hi == length && row + 1 < L.m_rows && L.m_wrapped[row]) {
      int to = 0;
      while (to < L.m_lineLength[row + 1] && IsWordByte(L.m_text[row + 1][to])) ++to;
      after = take(row + 1, 0, to);
    }
    token = before + take(row, lo, hi) + after;
    return 0;
  }
  token.assign(1, static_cast<char>(ch));
  return 0;
}

int CPaginator::SelectWordAt(int column, int row) {
  CPageLayout& L = m_layout;
  L.ClearSelection();
  if (column < 0 || row < 0) return 1;
  // Blanks, tabs and line feeds are stepped over, also from one row to the next.
  while (row < L.m_rows) {
    if (column >= L.m_lineLength[row]) {
      ++row;
      column = 0;
      continue;
    }
    unsigned char b = L.m_text[row][column];
    if (b != ' ' && b != '\t' && b != '\n') break;
    ++column;
  }
  if (row >= L.m_rows) return 1;
  if (L.m_text[row][column] > 0x7F) return SelectCells(column, row, 4);
  std::string token;
  return SelectToken(column, row, token);
}

int CPaginator::SelectCells(int column, int row, int count) {
  CPageLayout& L = m_layout;
  L.ClearSelection();
  if (row < 0 || row >= L.m_rows || column < 0 || column >= L.m_lineLength[row]) return 1;
  for (int k = 0; k < count; ++k) {
    L.m_selection[row][column] = 1;
    if (++column >= L.m_lineLength[row]) {
      column = 0;
      if (++row >= L.m_rows) break;
    }
  }
  return 0;
}

void CPaginator::SnapColumn(int& column, int row) const {
  if (row < 0 || row >= m_layout.m_rows) return;
  const int length = m_layout.m_lineLength[row];
  if (column < 0 || column >= length) return;
  for (int c = 0; c < length;) {
    int width = m_layout.m_text[row][c] >= 0x80 ? 2 : 1;
    if (column < c + width) {
      column = c;
      return;
    }
    c += width;
  }
}

std::string CPaginator::GetText(int offset, int count) const {
  if (offset < 0 || offset > TextLength() || count <= 0) return {};
  return m_text.substr(offset, count);
}
