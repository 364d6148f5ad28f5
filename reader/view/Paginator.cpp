#include "reader/view/Paginator.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Every byte of [p, p + n) is 0x80 or above: when the first starts a character, they are
// all two-byte characters.
bool AllAtLeast0x80(const unsigned char* p, int n) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 16 <= n; i += 16)
    if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))) != 0xFFFF) return false;
#endif
  for (; i < n; ++i)
    if (p[i] < 0x80) return false;
  return true;
}

// Every byte of [p, p + n) is below 0x80 and none is a line feed.
bool AllSingleWithoutLineFeed(const unsigned char* p, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (_mm_movemask_epi8(_mm_or_si128(block, _mm_cmpeq_epi8(block, lineFeeds))) != 0) return false;
  }
#endif
  for (; i < n; ++i)
    if (p[i] >= 0x80 || p[i] == '\n') return false;
  return true;
}

bool IsLetter(unsigned char b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool IsWordByte(unsigned char b) { return IsLetter(b) || b == '\''; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

}  // namespace

int CPaginator::SetText(const char* text) {
  FreeText();
  if (text) {
    // Copied in runs between carriage returns.
    const char* end = text + std::strlen(text);
    m_text.reserve(static_cast<size_t>(end - text));
    for (const char* p = text; p < end;) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
      const char* stop = cr ? cr : end;
      m_text.append(p, static_cast<size_t>(stop - p));
      p = cr ? cr + 1 : end;
    }
  }
  return 0;
}

int CPaginator::SetText(std::string&& text) {
  FreeText();
  m_text = std::move(text);
  // The text ends at its first NUL byte, as one handed over as a C string does.
  if (const void* nul = std::memchr(m_text.data(), '\0', m_text.size()))
    m_text.resize(static_cast<size_t>(static_cast<const char*>(nul) - m_text.data()));
  char* const begin = m_text.data();
  char* const end = begin + m_text.size();
  char* write = static_cast<char*>(std::memchr(begin, '\r', m_text.size()));
  if (!write) return 0;
  for (char* read = write + 1; read < end;) {
    char* cr = static_cast<char*>(std::memchr(read, '\r', static_cast<size_t>(end - read)));
    char* stop = cr ? cr : end;
    std::memmove(write, read, static_cast<size_t>(stop - read));
    write += stop - read;
    read = cr ? cr + 1 : end;
  }
  m_text.resize(static_cast<size_t>(write - begin));
  return 0;
}

void CPaginator::FreeText() {
  m_text.clear();
  m_text.shrink_to_fit();
  m_cursor = 0;
  m_pageStarts.clear();
  m_tableValid = false;
}

bool CPaginator::ReadLine(int& cursor, Line& line) const {
  const int length = TextLength();
  if (cursor >= length) return false;
  const unsigned char* text = reinterpret_cast<const unsigned char*>(m_text.data());
  line = Line();
  line.start = cursor;
  // With a grid of one column a two-byte character is wider than the row; ending the line
  // once it is at least one column less than the grid also ends it after that character,
  // so a row never holds more than two bytes there.
  const int limit = m_layout.m_columns - 1;
  // Whole rows of two-byte characters (most of a Chinese book) or of single bytes without a
  // line feed are recognised by looking at their bytes in blocks, not character by character.
  if (limit >= 1 && length - cursor > limit + 1) {
    const int doubleRow = (limit + 1) / 2 * 2;  // the bytes of ceil(limit / 2) characters
    if (AllAtLeast0x80(text + cursor, doubleRow)) {
      line.length = doubleRow;
      line.wrapped = true;
      cursor += doubleRow;
      return true;
    }
    if (AllSingleWithoutLineFeed(text + cursor, limit)) {
      line.length = limit;
      line.wrapped = true;
      cursor += limit;
      return true;
    }
  }
  // A character's width equals the bytes it takes (a two-byte character cut off by the end
  // of the text still counts two columns), so the width is the distance from the start.
  int p = cursor;
  while (p < length) {
    const unsigned char b = text[p];
    if (b == '\n') {
      line.length = p - cursor;
      line.lineFeed = true;
      cursor = p + 1;
      return true;
    }
    p += 1 + (b >> 7);
    if (p - cursor >= limit) {
      line.wrapped = true;
      break;
    }
  }
  p = std::min(p, length);
  line.length = p - cursor;
  cursor = p;
  return true;
}

int CPaginator::ColumnOf(const Line& line, int offset) const {
  const int end = line.start + line.length;
  if (offset < line.start || offset > end) return -1;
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

void CPaginator::RecordPageStarts() const {
  const int rows = std::max(1, m_layout.m_rows);
  const int lineBytes = std::max(1, m_layout.m_columns - 1);
  m_pageStarts.clear();
  m_pageStarts.reserve(static_cast<size_t>(TextLength() / lineBytes / rows + 1));
  int cursor = 0, lines = 0, toNextPage = 0;
  Line line;
  while (ReadLine(cursor, line)) {
    if (toNextPage == 0) {
      m_pageStarts.push_back(line.start);
      toNextPage = rows;
    }
    --toNextPage;
    ++lines;
  }
  m_tableLines = lines;
  m_tableColumns = m_layout.m_columns;
  m_tableRows = m_layout.m_rows;
  m_tableValid = true;
}

void CPaginator::EnsurePageStarts() const {
  if (!m_tableValid || m_tableColumns != m_layout.m_columns || m_tableRows != m_layout.m_rows)
    RecordPageStarts();
}

int CPaginator::CountPages() {
  RecordPageStarts();
  m_cursor = TextLength();
  const int lines = m_tableLines;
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
  if (skip > 0) {
    // The first page needs no table, so it can be shown before the pages are counted.
    EnsurePageStarts();
    if (skip > m_tableLines) {
      // The text ends before the page begins.
      m_cursor = TextLength();
      if (firstLine) *firstLine = m_tableLines;
      return 1;
    }
    m_cursor = skip == m_tableLines ? TextLength() : m_pageStarts[static_cast<size_t>(page)];
  }
  if (firstLine) *firstLine = skip > 0 ? static_cast<int>(skip) : 0;
  for (int row = 0; row < m_layout.m_rows; ++row)
    if (FillLine(row, mark) != 0) break;
  return 0;
}

int CPaginator::OffsetToPosition(int offset, int& page, int& column, int& row) const {
  EnsurePageStarts();
  // Display lines cover the text without gaps or overlaps, so only the line holding the
  // offset can start a character there, and only the page that starts at or before it and
  // ends after it can hold that line.
  int index = m_tableLines;
  column = -1;
  if (offset >= 0 && offset < TextLength() && !m_pageStarts.empty()) {
    const size_t p =
        static_cast<size_t>(std::upper_bound(m_pageStarts.begin(), m_pageStarts.end(), offset) -
                            m_pageStarts.begin()) - 1;
    const int tableRows = std::max(1, m_tableRows);
    int cursor = m_pageStarts[p];
    Line line;
    for (int k = 0; k < tableRows && ReadLine(cursor, line); ++k) {
      const int c = ColumnOf(line, offset);
      if (c >= 0) {
        column = c;
        index = static_cast<int>(p) * tableRows + k;
        break;
      }
    }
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
