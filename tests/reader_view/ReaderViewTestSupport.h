#pragma once
// Helpers of the page view tests: GBK texts, grids of a given size, rows read back.
#include "platform/GbkText.h"
#include "reader/view/PageLayout.h"
#include "reader/view/Paginator.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace readerview {

inline std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// A paginator over a grid of `columns` x `rows` cells with the text counted into pages.
struct Pager {
  std::unique_ptr<CPageLayout> layout = std::make_unique<CPageLayout>();
  CPaginator paginator{*layout};

  Pager(int columns, int rows, const std::string& gbk) {
    layout->m_columns = columns;
    layout->m_rows = rows;
    paginator.SetText(gbk.c_str());
    paginator.CountPages();
  }

  // The filled rows of a page (GBK bytes) and their wrap flags as '0'/'1'.
  std::vector<std::string> Page(int page, std::string* wraps = nullptr, int mark = -1) {
    paginator.LayoutPage(page, mark);
    int filled = std::min(layout->m_rows, std::max(0, layout->m_lineCount - page * layout->m_rows));
    std::vector<std::string> rows;
    if (wraps) wraps->clear();
    for (int r = 0; r < filled; ++r) {
      rows.emplace_back(reinterpret_cast<const char*>(layout->m_text[r]), layout->m_lineLength[r]);
      if (wraps) wraps->push_back(layout->m_wrapped[r] ? '1' : '0');
    }
    return rows;
  }

  // The selection of a row as '0'/'1' per byte cell of the row.
  std::string Selection(int row) const {
    std::string s;
    for (int c = 0; c < layout->m_lineLength[row]; ++c) s.push_back(layout->m_selection[row][c] ? '1' : '0');
    return s;
  }
};

}  // namespace readerview
