/*
 * Turns one row's texts into paint values: background and text colour, a text span, icon and link
 * flag per cell, and grid line positions. The style number picks the colours and a per-style
 * rewrite of the cell texts. The horizontal scroll offset is subtracted from every x, so all
 * positions are viewport coordinates. Nothing here needs a display.
 */
#include "foundation/widgets/StyledRowLayout.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "res/StyledListIds.h"

#include <cstdio>

namespace {

// Band styles start the row fill 20 pixels in from the unscrolled left edge.
bool IsBandStyle(int style) {
  switch (style) {
    case 0: case 2: case 5: case 10: case 21: case 22: case 211: return true;
    default: return false;
  }
}

bool IsGridStyle(int style) { return style == 3 || style == 300; }

// Cut before the first `c` when it is not the text's first byte.
void CutBefore(std::string& text, char c) {
  size_t pos = text.find(c);
  if (pos != std::string::npos && pos > 0) text.erase(pos);
}

// The part after the last '\' when one stands after the first byte.
void AfterLastBackslash(std::string& text) {
  size_t pos = text.rfind('\\');
  if (pos != std::string::npos && pos > 0) text.erase(0, pos + 1);
}

}  // namespace

StyledRow CStyledRowLayout::Layout(int style, int linkFlag, int itemCount, int row, bool selected,
                                   int hscroll, const std::vector<int>& columnWidths,
                                   const std::vector<std::string>& texts) {
  StyledRow out;
  if (itemCount <= 0) return out;
  out.paint = true;
  out.grid = IsGridStyle(style);
  // With hscroll 5, a band style fills from 15 and any other style from -5.
  out.fillLeft = IsBandStyle(style) ? 20 - hscroll : -hscroll;

  if (style == 0) {
    out.background = selected ? 0xFF9966 : (row % 2 == 0 ? kWhite : 0xF0F0F0);
    out.textColour = selected ? kWhite : 0x000000;
  } else if (out.grid) {
    out.background = selected ? 0xFFDEDE : kWhite;
    out.textColour = selected ? kLinkBlue : 0x996633;
  } else {
    out.background = selected ? 0xF06633 : kWhite;
    out.textColour = selected ? kWhite : 0x000000;
  }

  // The GBK full-width comma that replaces each "sep001" marker in styles 2, 22 and 5.
  const std::string& sep = GBK("，");
  int x = -hscroll;
  for (size_t col = 0; col < columnWidths.size(); ++col) {
    const int width = columnWidths[col];
    StyledCell cell;
    cell.text = col < texts.size() ? texts[col] : std::string();
    // A 2-pixel inset on each side: widths {100, 80} with hscroll 10 give column 0 the span -8..88
    // and column 1 the span 92..168.
    cell.left = x + 2;
    cell.right = x + width - 2;
    bool link = false;
    int icon = 0;

    switch (style) {
      case 0:
        if (linkFlag == 1 && (col == 1 || col == 4)) link = true;
        if (col == 0) {
          // "[文件]" is six GBK bytes (two brackets plus two double-byte characters), so the first
          // six bytes are the tag and the rest the name; a text of six bytes or fewer leaves rest
          // empty and shows a folder icon with no name.
          const std::string tag = cell.text.substr(0, 6);
          const std::string rest = cell.text.size() > 6 ? cell.text.substr(6) : std::string();
          if (tag == GBK("[文件]")) {
            icon = listid::IDB_FILE;
            cell.text = rest;
          } else if (rest == ".") {
            icon = listid::IDB_UP_FOLDER;
            cell.text = GBK("上层目录");
          } else if (rest == "..") {
            icon = listid::IDB_REFRESH_FOLDER;
            cell.text = GBK("刷新目录");
          } else {
            icon = listid::IDB_FOLDER;
            cell.text = rest;
          }
        }
        break;
      case 2:
      case 22:
        if (col == 0) icon = listid::IDB_ROW;
        if ((col == 1 && linkFlag == 1) || (col == 2 && cell.text == GBK("更多操作")) ||
            (col == 3 && cell.text == GBK("举报本文")))
          link = true;
        // Only style 22 cuts column 0 at its first tab, and only when the tab is not the first
        // byte.
        if (style == 22 && col == 0) CutBefore(cell.text, '\t');
        ReplaceAll(cell.text, "sep001", sep);
        break;
      case 5:
        if (col == 0) {
          icon = listid::IDB_ROW;
          CutBefore(cell.text, '\x02');
          // For example "a\b\c" followed by byte 0x02 and "x" is cut to "a\b\c", then reduced to
          // "c".
          AfterLastBackslash(cell.text);
        }
        link = col == 1 || col == 2;
        ReplaceAll(cell.text, "sep001", sep);
        break;
      case 10:
        if (col == 0) {
          // Column 0's icon depends on column 3's raw text, taken from texts, not from the
          // rewritten cell.
          const std::string record = texts.size() > 3 ? texts[3] : std::string();
          icon = record.find("/vorozozezi/") != std::string::npos ? listid::IDB_PACKED_ARTICLE
                                                                  : listid::IDB_ROW;
        }
        link = col == 1 || col == 2;
        if (col == 3) {
          CStringSplitter fields;
          fields.Split(cell.text, '#', 0);
          // "a#b#c#d#e" shows as "e"; with fewer than five fields the text stays whole.
          if (fields.m_count >= 5) cell.text = fields.m_items[4];
        }
        break;
      case 21:
      case 211:
        if (col == 0) {
          icon = listid::IDB_ROW;
          // These styles place the icon at the column's very left and the text 20 pixels in, with
          // no inset on the right; the general icon shift below skips them.
          cell.iconX = x;
          cell.left = x + 20;
          cell.right = x + width;
        } else {
          cell.left = x + 5;
          cell.right = x + width;
        }
        if (style == 21) {
          link = col == 3;
          if (col == 2) cell.text = GBK("小说");
          if (col == 3) cell.text = GBK("查看本章节");
        } else {
          link = col == 2;
        }
        break;
      case 3:
        if (col == 0) {
          char number[16];
          // Rows are numbered from 1 with a leading space (row 0 shows " 1"); 16 bytes hold any
          // int.
          std::snprintf(number, sizeof number, " %d", row + 1);
          cell.text = number;
        }
        break;
      default:  // 300 and unknown styles: the texts as they are
        break;
    }

    // The icon goes at x+2 and the text moves to x+24, so a column at x=0 draws its 16-pixel icon
    // at 2..17 and text from 24.
    if (icon != 0) {
      cell.iconId = icon;
      if (style != 21 && style != 211) {
        cell.iconX = x + 2;
        cell.left = x + 2 + 22;
      }
    }
    cell.link = link;
    // Links are white on a selected row and kLinkBlue otherwise; other cells take the row's text
    // colour.
    cell.colour = link ? (selected ? kWhite : kLinkBlue) : out.textColour;
    // A grid line falls on each column's last pixel: widths {100, 80} with hscroll 10 give 89 and
    // 169.
    if (out.grid) out.gridLines.push_back(x + width - 1);
    out.cells.push_back(std::move(cell));
    x += width;
  }
  return out;
}
