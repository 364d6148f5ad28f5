/*
 * Drives the paginator over the layout for the page view. Setting text and resizing end in
 * LayoutPage, which fills the layout's grids for m_currentPage. Navigation only moves
 * m_currentPage, and LayoutCurrentPage lays that page out afterwards. The speech cursor walks the
 * shown page's grid, handing out chunks that end at punctuation or at kChunkWidth columns.
 * MarkHighlight paints the span being spoken.
 */
#include "reader/view/PageViewModel.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The non-zero test is needed because strchr also finds the terminating NUL, which would make byte
// 0 a stop.
bool IsSingleByteStop(unsigned char b) { return b && std::strchr(",.;!?\"", b) != nullptr; }

bool IsDoubleByteStop(const char* p) {
  static const std::string* const kStops[] = {&GBK("，"), &GBK("。"), &GBK("："), &GBK("；"),
                                              &GBK("、"), &GBK("！"), &GBK("？"), &GBK("…")};
  for (const std::string* stop : kStops)
    if (stop->size() == 2 && std::memcmp(stop->data(), p, 2) == 0) return true;
  return false;
}

}  // namespace

int CPageViewModel::SetText(const char* text, const QRect& client, const std::function<void()>& firstPageShown) {
  m_paginator.SetText(text);
  return ShowFirstPage(client, firstPageShown);
}

int CPageViewModel::SetText(std::string&& text, const QRect& client, const std::function<void()>& firstPageShown) {
  m_paginator.SetText(std::move(text));
  return ShowFirstPage(client, firstPageShown);
}

int CPageViewModel::ShowFirstPage(const QRect& client, const std::function<void()>& firstPageShown) {
  m_hasText = 1;
  m_currentPage = 0;
  if (firstPageShown) {
    // Page 0 is laid out from the start of the text, without counting the pages.
    UpdateMargin();
    ResizeGrid(client);
    m_paginator.LayoutPage(0, -1);
    firstPageShown();
  }
  // The full relayout still follows: it counts the pages and lays out page 0 again once the counts
  // are set.
  Relayout(client);
  return 0;
}

void CPageViewModel::UpdateMargin() {
  m_margin = m_layout.m_display.m_lineNumbers ? kNumberedMargin : kPlainMargin;
}

void CPageViewModel::ResizeGrid(const QRect& client) {
  // The margin comes off the left edge only; a 640-pixel client with line numbers leaves 610
  // pixels for columns.
  m_layout.Resize(client.left() + m_margin, client.top(), client.left() + client.width(),
                  client.top() + client.height());
}

int CPageViewModel::Relayout(const QRect& client) {
  if (!m_hasText) return 1;
  UpdateMargin();
  ResizeGrid(client);
  m_paginator.CountPages();
  m_paginator.LayoutPage(m_currentPage, -1);
  return 0;
}

int CPageViewModel::RelayoutKeepPosition(const QRect& client) {
  // Only the size is compared, so a move without a resize changes nothing; ForgetLastSize shifts
  // m_lastLeft so the next comparison fails.
  if (client.width() == m_lastRight - m_lastLeft && client.height() == m_lastBottom - m_lastTop)
    return 1;
  m_lastLeft = client.left();
  m_lastTop = client.top();
  m_lastRight = client.left() + client.width();
  m_lastBottom = client.top() + client.height();
  UpdateMargin();
  // Read before LayoutPage overwrites the row start offsets (ClearGrids leaves them).
  const int first = m_layout.m_lineStart[0];
  ResizeGrid(client);
  m_paginator.CountPages();
  int page = 0, column = -1, row = 0;
  m_paginator.OffsetToPosition(first, page, column, row);
  m_currentPage = page;
  // Passing first as the mark makes FillLine record the row and column where that character now
  // lies.
  m_paginator.LayoutPage(page, first);
  m_paginator.SelectWordAt(column, row);
  return 0;
}

void CPageViewModel::ForgetLastSize() { m_lastLeft += 1; }

int CPageViewModel::NextPage() {
  if (m_currentPage < 0 || m_currentPage >= m_layout.m_pageCount - 1) return 1;
  ++m_currentPage;
  return 0;
}

int CPageViewModel::PrevPage() {
  if (m_currentPage <= 0) return 1;
  --m_currentPage;
  return 0;
}

int CPageViewModel::FirstPage() {
  m_currentPage = 0;
  return 0;
}

int CPageViewModel::LastPage() {
  m_currentPage = std::max(0, m_layout.m_pageCount - 1);
  return 0;
}

int CPageViewModel::GotoPage(int numberFrom1) {
  // Lowered first, so that a text without pages still shows page 0, never page -1.
  const long long page = std::min<long long>(static_cast<long long>(numberFrom1) - 1, m_layout.m_pageCount - 1);
  m_currentPage = static_cast<int>(std::max<long long>(0, page));
  return 0;
}

int CPageViewModel::GotoOffset(int offset) {
  int page = 0, column = -1, row = 0;
  // An offset outside the text maps past the last line and leaves column at -1, so nothing is
  // selected. With 45 lines of 20 rows that is page 2, the last one; with 40 lines it is page 2,
  // an empty one.
  m_paginator.OffsetToPosition(offset, page, column, row);
  m_currentPage = page;
  m_paginator.LayoutPage(page, -1);
  m_paginator.SelectWordAt(column, row);
  return page < 0 ? 1 : 0;
}

int CPageViewModel::GotoOffsetSelect(int offset, int count) {
  int page = 0, column = -1, row = 0;
  m_paginator.OffsetToPosition(offset, page, column, row);
  m_currentPage = page;
  m_paginator.LayoutPage(page, -1);
  m_paginator.SelectCells(column, row, count);
  return page < 0 ? 1 : 0;
}

int CPageViewModel::LayoutCurrentPage() { return m_paginator.LayoutPage(m_currentPage, -1); }

int CPageViewModel::HitTest(const QPoint& point, const QSize& client, int& column,
                            int& row) const {
  // Points in the margin or outside the client are refused. With a margin of 30 and a pitch of 13,
  // x = 100 gives column (100 - 30) / 13 = 5.
  const int x = point.x() - m_margin;
  if (x < 0 || x >= client.width() - m_margin || point.y() < 0 || point.y() >= client.height())
    return 1;
  column = x / m_layout.ColumnPitch();
  row = point.y() / m_layout.RowPitch();
  return 0;
}

int CPageViewModel::SetSpeechCursor(int column, int row) {
  m_speechColumn = column;
  m_speechRow = row;
  return 0;
}

int CPageViewModel::ResetSpeechCursor() {
  m_speechColumn = m_speechRow = 0;
  m_layout.ClearHighlight();
  return 0;
}

int CPageViewModel::NextSpeechChunk(std::string& text) {
  if (m_speechRow < 0) m_speechRow = 0;
  if (m_speechColumn < 0) m_speechColumn = 0;
  text.clear();
  for (;;) {
    const int rows = m_layout.m_rows;
    // The page is read once the cursor is below the last row, or at or past the text end of the
    // last row.
    if (m_speechRow >= rows ||
        (m_speechRow == rows - 1 && m_speechColumn >= m_layout.m_lineLength[m_speechRow]))
      return 1;
    ReadSpeechChunk(text);
    // A chunk of blanks only, full-width paragraph indents included, is passed over.
    text = TrimAllBlanks(text);
    if (!text.empty()) return 0;
  }
}

void CPageViewModel::ReadSpeechChunk(std::string& text) {
  text.clear();
  const int rows = m_layout.m_rows;
  int column = std::max(0, m_speechColumn), row = std::max(0, m_speechRow);
  if (row >= rows) return;
  int singles = 0, doubles = 0;
  for (;;) {
    const int length = m_layout.m_lineLength[row];
    const char* cells = reinterpret_cast<const char*>(m_layout.m_text[row]);
    while (column < length) {
      const unsigned char b = static_cast<unsigned char>(cells[column]);
      bool stop;
      if (b >= 0x80) {
        // A lead byte in a row's last cell takes only that byte, so reading never passes the row's
        // length.
        const int bytes = std::min(2, length - column);
        stop = bytes == 2 && IsDoubleByteStop(cells + column);
        text.append(cells + column, bytes);
        column += bytes;
        ++doubles;
      } else {
        stop = IsSingleByteStop(b);
        text.push_back(static_cast<char>(b));
        ++column;
        ++singles;
      }
      // Two-byte characters count two columns each, so 30 Chinese characters without a stop end a
      // chunk at exactly 60.
      if (stop || singles + 2 * doubles >= kChunkWidth) {
        m_speechColumn = column;
        m_speechRow = row;
        return;
      }
    }
    // A chunk crosses a row break only where the row was wrapped, and never the page end.
    if (!m_layout.m_wrapped[row] || row == rows - 1) {
      // The cursor moves to the start of the next row; past the last row, NextSpeechChunk reports
      // the page as read.
      m_speechColumn = 0;
      m_speechRow = row + 1;
      return;
    }
    ++row;
    column = 0;
  }
}

int CPageViewModel::MarkHighlight(int c0, int r0, int c1, int r1) {
  m_layout.ClearHighlight();
  auto mark = [this](int row, int from, int to) {
    if (row < 0 || row >= m_layout.m_rows) return;
    from = std::max(from, 0);
    to = std::min(to, CPageLayout::kMaxColumns);
    // Cells are clamped to the array, not to the row's text length, so a span may cover unused
    // cells.
    if (from < to) std::memset(m_layout.m_highlight[row] + from, 1, to - from);
  };
  const int columns = m_layout.m_columns;
  if (r0 == r1) {
    // Example: (3, 1) to (5, 2) marks row 1 from column 3 to m_columns and row 2 columns 0 to 4.
    mark(r0, c0, c1);
  } else {
    mark(r0, c0, columns);
    for (int r = r0 + 1; r < r1; ++r) mark(r, 0, columns);
    mark(r1, 0, c1);
  }
  return 0;
}
