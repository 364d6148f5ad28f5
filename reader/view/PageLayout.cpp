/*
 * Sizes the page's character grids and clears them: Resize derives column and row counts from a
 * rectangle and the cell pitches, then wipes every grid.
 */
#include "reader/view/PageLayout.h"

#include "reader/common/FontFromLogFont.h"

#include <algorithm>
#include <cstring>

CPageLayout::CPageLayout() { SetDefaultFont(); }

int CPageLayout::ColumnPitch() const { return std::max(1, m_display.m_cellWidth + m_columnGap); }

int CPageLayout::RowPitch() const { return std::max(1, m_display.m_lineHeight + m_rowGap); }

void CPageLayout::Resize(int left, int top, int right, int bottom) {
  // For example, 600 pixels with a cell width of 11 and a gap of 2 gives 600 / 13 = 46 columns.
  // The clamp keeps at least one cell and never more than the arrays hold.
  m_columns = std::clamp((right - left) / ColumnPitch(), 1, kMaxColumns);
  m_rows = std::clamp((bottom - top) / RowPitch(), 1, kMaxRows);
  ClearGrids();
}

void CPageLayout::SetDefaultFont() { m_display.m_font = LogFont::DefaultReaderFont(ScreenLogPixelsY()); }

void CPageLayout::ClearGrids() {
  std::memset(m_lineLength, 0, sizeof m_lineLength);
  std::memset(m_text, 0, sizeof m_text);
  std::memset(m_wrapped, 0, sizeof m_wrapped);
  ClearSelection();
  ClearHighlight();
}

void CPageLayout::ClearSelection() { std::memset(m_selection, 0, sizeof m_selection); }

void CPageLayout::ClearHighlight() { std::memset(m_highlight, 0, sizeof m_highlight); }
