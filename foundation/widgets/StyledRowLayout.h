#pragma once
// Where and how one row of a CStyledListCtrl is painted, by the row's style: plain values
// that the control paints and tests read without a display. Colours are 0x00BBGGRR.
#include <cstdint>
#include <string>
#include <vector>

struct StyledCell {
  int left = 0, right = 0;  // text rectangle, x only (the row gives top and bottom)
  std::string text;         // GBK, as shown
  bool link = false;        // underlined font
  uint32_t colour = 0;
  int iconId = 0;           // 16x16 bitmap drawn at (iconX, row top + 1); 0 none
  int iconX = 0;
};

struct StyledRow {
  bool paint = false;       // false for an empty list
  bool grid = false;        // styles 3 and 300: lines at the bottom and after each column
  int fillLeft = 0;         // the fill runs from here to the row's right edge
  uint32_t background = 0;
  uint32_t textColour = 0;
  std::vector<StyledCell> cells;
  std::vector<int> gridLines;  // x of each vertical line (grid styles)
};

class CStyledRowLayout {
 public:
  static constexpr uint32_t kLinkBlue = 0xFF0000;
  static constexpr uint32_t kWhite = 0xFFFFFF;
  static constexpr uint32_t kGridPen = 0x6F6F6F;

  // texts: the row's item texts per column (missing columns read as "").
  static StyledRow Layout(int style, int linkFlag, int itemCount, int row, bool selected,
                          int hscroll, const std::vector<int>& columnWidths,
                          const std::vector<std::string>& texts);
};
