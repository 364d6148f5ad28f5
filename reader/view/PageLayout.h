#pragma once
// Every display parameter of the reader's page view and the character grids of the page
// it shows. The grids are fixed arrays so that laying out a page allocates nothing: a row
// holds at most kMaxColumns bytes and a page at most kMaxRows rows.
#include "reader/settings/DisplaySettings.h"

#include <cstdint>

class CPageLayout {
 public:
  static constexpr int kMaxRows = 200;
  static constexpr int kMaxColumns = 300;

  CPageLayout();
  virtual ~CPageLayout() = default;

  // Sizes the grid from a rectangle (client area less the margin) and clears the grids.
  void Resize(int left, int top, int right, int bottom);
  // "宋体" at 22 points of the screen's vertical resolution (every other member zero).
  void SetDefaultFont();
  // Line lengths, text, wrap flags, selection and highlight; the row start offsets stay.
  void ClearGrids();
  void ClearSelection();
  void ClearHighlight();

  // Pixels from one column (row) to the next. A cell size that leaves no positive pitch
  // (the settings file is taken as it is) counts as a pitch of one pixel.
  int ColumnPitch() const;
  int RowPitch() const;

  // Font, colours, shadow, pictures, cell width, line height and line-number flag: the
  // reader window copies its display settings record in whole.
  DisplaySettings m_display;
  // The voice-reading highlight has colours of its own that no setting changes.
  uint32_t m_voiceTextColor = 0x000000F0;
  uint32_t m_voiceBackColor = 0x00A0A0A0;

  int m_lineLength[kMaxRows] = {};
  int m_lineStart[kMaxRows] = {};
  unsigned char m_text[kMaxRows][kMaxColumns] = {};
  unsigned char m_wrapped[kMaxRows] = {};  // 1: the row ended at the column limit
  unsigned char m_selection[kMaxRows][kMaxColumns] = {};
  unsigned char m_highlight[kMaxRows][kMaxColumns] = {};

  int m_columnGap = 2;
  int m_rowGap = 3;
  int m_lineCount = 0;
  int m_pageCount = 0;
  int m_columns = 20;
  int m_rows = 20;
};
