// The row painters of the styled list and the two list boxes: what each row shows where;
// the owner-data list: rows made on demand, its one selection, clicks and keys.
#include "foundation/widgets/FieldListBox.h"
#include "foundation/widgets/OwnerDataListCtrl.h"
#include "foundation/widgets/PathListBox.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "foundation/widgets/StyledRowLayout.h"

#include "platform/GbkText.h"
#include "res/StyledListIds.h"
#include "tests/browser/QtApp.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <set>

namespace {

// Collects the cell texts in column order, so a whole row can be compared in one check.
std::vector<std::string> Texts(const StyledRow& row) {
  std::vector<std::string> out;
  for (const StyledCell& c : row.cells) out.push_back(c.text);
  return out;
}

// Layout is called throughout with style, flag, item count, row, selected, scroll offset, column
// widths and column texts. With an item count of zero, paint is false.
TEST(StyledRowLayoutTest, EmptyListPaintsNothing) {
  EXPECT_FALSE(CStyledRowLayout::Layout(21, 0, 0, 0, false, 0, {50, 50}, {"a", "b"}).paint);
}

// Style 3 replaces column 0 with a space and the 1-based row number. Grid lines sit one pixel left
// of each column's right edge: 40-1=39, 140-1=139, 200-1=199.
TEST(StyledRowLayoutTest, GridStyleNumbersRows) {
  for (int row = 0; row < 3; ++row) {
    const StyledRow r = CStyledRowLayout::Layout(3, 0, 3, row, false, 0, {40, 100, 60}, {"x", "y", "z"});
    EXPECT_EQ(r.cells[0].text, " " + std::to_string(row + 1));
    EXPECT_TRUE(r.grid);
    EXPECT_EQ(r.gridLines, (std::vector<int>{39, 139, 199}));
    EXPECT_EQ(r.background, 0xFFFFFFu);
    EXPECT_EQ(r.cells[1].colour, 0x996633u);
    // Column 1 starts at x 40, and its text starts 2 pixels in, at 42.
    EXPECT_EQ(r.cells[1].left, 42);
  }
  // Style 300 on a selected row keeps column 0's own text instead of numbering it, and its
  // background and colour differ from style 3.
  const StyledRow own = CStyledRowLayout::Layout(300, 0, 3, 1, true, 0, {40}, {"own"});
  EXPECT_EQ(own.cells[0].text, "own");
  EXPECT_EQ(own.background, 0xFFDEDEu);
  EXPECT_EQ(own.cells[0].colour, 0xFF0000u);
}

// Style 10 reads column 3 as #-separated fields. With the packed text, the fifth field is shown
// and column 0 gets IDB_PACKED_ARTICLE. With "1#2#3#4#", the raw text and IDB_ROW are used.
TEST(StyledRowLayoutTest, ArticleRowsShowTheFifthFieldAndThePackedIcon) {
  const std::string packed = "1#x#2#3#" + GBK("标题") + "#http://h/vorozozezi/a.zip#";
  StyledRow r = CStyledRowLayout::Layout(10, 0, 1, 0, false, 0, {50, 50, 50, 80},
                                         {"a", "b", "c", packed});
  EXPECT_EQ(r.cells[3].text, GBK("标题"));
  EXPECT_EQ(r.cells[0].iconId, listid::IDB_PACKED_ARTICLE);
  EXPECT_TRUE(r.cells[1].link);
  EXPECT_EQ(r.cells[1].colour, 0xFF0000u);
  r = CStyledRowLayout::Layout(10, 0, 1, 0, false, 0, {50, 50, 50, 80}, {"a", "b", "c", "1#2#3#4#"});
  EXPECT_EQ(r.cells[3].text, "1#2#3#4#");
  EXPECT_EQ(r.cells[0].iconId, listid::IDB_ROW);
  EXPECT_EQ(r.fillLeft, 20);
}

// Style 21 shows fixed texts in columns 2 and 3 whatever they hold. Column 3 is a link and column
// 2 is not; selection changes the background and the link colour.
TEST(StyledRowLayoutTest, ChapterRows) {
  for (bool selected : {false, true}) {
    const StyledRow r = CStyledRowLayout::Layout(21, 0, 2, 0, selected, 10, {100, 200, 40, 80},
                                                 {"1", GBK("第一章"), "x", "y"});
    EXPECT_EQ(Texts(r), (std::vector<std::string>{"1", GBK("第一章"), GBK("小说"), GBK("查看本章节")}));
    EXPECT_TRUE(r.cells[3].link);
    EXPECT_FALSE(r.cells[2].link);
    EXPECT_EQ(r.cells[3].colour, selected ? 0xFFFFFFu : 0xFF0000u);
    EXPECT_EQ(r.background, selected ? 0xF06633u : 0xFFFFFFu);
    // Scrolled by 10: column 0 from -10, its icon at x and text 20 further.
    EXPECT_EQ(r.cells[0].iconX, -10);
    EXPECT_EQ(r.cells[0].left, 10);
    // With a scroll of 10, column 1 spans 100-10=90 to 300-10=290, and its text starts 5 pixels
    // in, at 95.
    EXPECT_EQ(r.cells[1].left, 95);
    EXPECT_EQ(r.cells[1].right, 290);
    EXPECT_EQ(r.fillLeft, 10);
  }
}

// Each case lays out row 1 with two 100-wide columns. The style decides column 0's text and icon,
// and in every case the text starts at x 24.
TEST(StyledRowLayoutTest, TextRulesOfTheOtherStyles) {
  struct Case {
    int style;
    std::string col0, col1;
    std::string shown0, shown1;
    int icon;
  };
  // Style 0 strips the file prefix and maps "[dir]:" entries, with "." and ".." getting their own
  // labels. Style 2 turns "sep001" into a full-width comma. Style 22 cuts column 0 at a tab unless
  // the tab comes first. Style 5 keeps the file name, drops everything from \x02 on, and leaves a
  // text with only a leading backslash whole.
  const std::vector<Case> cases = {
      {0, GBK("[文件]") + "a.txt", "b", "a.txt", "b", listid::IDB_FILE},
      {0, "[dir]:.", "b", GBK("上层目录"), "b", listid::IDB_UP_FOLDER},
      {0, "[dir]:..", "b", GBK("刷新目录"), "b", listid::IDB_REFRESH_FOLDER},
      {0, "[dir]:sub", "b", "sub", "b", listid::IDB_FOLDER},
      {2, "a\tb", "xsep001y", "a\tb", "x" + GBK("，") + "y", listid::IDB_ROW},
      {22, "a\tb", "b", "a", "b", listid::IDB_ROW},
      {22, "\tab", "b", "\tab", "b", listid::IDB_ROW},
      {5, std::string("C:\\books\\a.txt\x02") + "1.2.3.4", "sep001", "a.txt", GBK("，"), listid::IDB_ROW},
      {5, "\\abc", "", "\\abc", "", listid::IDB_ROW},
  };
  for (const Case& c : cases) {
    const StyledRow r = CStyledRowLayout::Layout(c.style, 0, 1, 1, false, 0, {100, 100}, {c.col0, c.col1});
    EXPECT_EQ(r.cells[0].text, c.shown0) << c.style << " " << c.col0;
    EXPECT_EQ(r.cells[1].text, c.shown1) << c.style;
    EXPECT_EQ(r.cells[0].iconId, c.icon) << c.style;
    EXPECT_EQ(r.cells[0].left, 24) << c.style;
  }
  // Style 0: odd rows grey, links only with the flag.
  EXPECT_EQ(CStyledRowLayout::Layout(0, 0, 2, 1, false, 0, {10}, {"x"}).background, 0xF0F0F0u);
  // With flag 1, style 0 makes column 1 a link; with flag 0 it does not.
  EXPECT_TRUE(CStyledRowLayout::Layout(0, 1, 2, 0, false, 0, {10, 10}, {"x", "y"}).cells[1].link);
  EXPECT_FALSE(CStyledRowLayout::Layout(0, 0, 2, 0, false, 0, {10, 10}, {"x", "y"}).cells[1].link);
  // Style 2 links by text.
  const StyledRow r2 = CStyledRowLayout::Layout(2, 0, 1, 0, false, 0, {10, 10, 10, 10},
                                                {"a", "b", GBK("更多操作"), GBK("举报本文")});
  // Column 1 holds ordinary text and is not a link; columns 2 and 3 become links because of the
  // texts they hold.
  EXPECT_FALSE(r2.cells[1].link);
  EXPECT_TRUE(r2.cells[2].link);
  EXPECT_TRUE(r2.cells[3].link);
}

// Cells keep their bytes, so GBK text and \x02 come back unchanged. Selecting 5 and then 2 makes
// GetSelectedRow give 2. MeasureItem is static and gives 18.
TEST(StyledListCtrlTest, SelectedRowAndTextsKeepTheirBytes) {
  TestApp();
  CStyledListCtrl list;
  list.InsertColumn(0, GBK("序号"), 40);
  list.InsertColumn(1, GBK("章节"), 200);
  list.m_columnCount = 2;
  EXPECT_EQ(list.GetSelectedRow(), -1);
  for (int i = 0; i < 6; ++i) {
    list.InsertItem(i, std::to_string(i));
    list.SetItemText(i, 1, GBK("第") + std::to_string(i) + "\x02");
  }
  EXPECT_EQ(list.GetItemText(3, 1), GBK("第") + "3\x02");
  list.SetRowSelected(5, true);
  list.SetRowSelected(2, true);
  EXPECT_EQ(list.GetSelectedRow(), 2);
  EXPECT_EQ(CStyledListCtrl::MeasureItem(), 18);
}

// The cell source is asked only for rows being read or painted; made records which rows were asked
// for.
TEST(OwnerDataListCtrlTest, MakesOnlyShownRowsAndKeepsItsPlaceWhileGrowing) {
  TestApp();
  COwnerDataListCtrl list;
  std::set<int> made;
  list.SetCellSource([&](int row, int col) {
    made.insert(row);
    return std::to_string(row) + ":" + std::to_string(col);
  });
  list.InsertColumn(0, GBK("标号"), 60);
  list.InsertColumn(1, GBK("位置"), 80);
  list.m_columnCount = 2;
  list.m_rowStyle = 3;
  list.resize(200, 10 * COwnerDataListCtrl::kRowHeight + 60);
  list.show();
  list.SetItemCountEx(50'000'000);
  EXPECT_EQ(list.GetItemText(49'999'999, 1), "49999999:1");
  // A row index equal to the count is past the end, and its text is empty.
  EXPECT_EQ(list.GetItemText(50'000'000, 0), "");
  // Cleared so that only the rows asked for by grab()'s paint are counted.
  made.clear();
  list.EnsureVisible(list.GetItemCount() - 1);
  list.grab();
  ASSERT_FALSE(made.empty());
  // A viewport h pixels high holds h/kRowHeight rows, so the first row painted lies at most that
  // many rows plus one above the end.
  EXPECT_GE(*made.begin(), 50'000'000 - list.viewport()->height() / COwnerDataListCtrl::kRowHeight - 1);
  EXPECT_EQ(*made.rbegin(), 49'999'999);

  // Growing keeps the top row and the selection; shrinking drops the selection.
  list.SetRowSelected(49'999'998, true);
  // Growing the count keeps the top row and the selection. Selecting row 7 unselects 49'999'998,
  // and DeleteAllItems resets the count to 0, the selection to -1 and the top to 0.
  const int top = list.TopIndex();
  list.SetItemCountEx(60'000'000);
  EXPECT_EQ(list.TopIndex(), top);
  EXPECT_EQ(list.GetSelectedRow(), 49'999'998);
  list.SetRowSelected(7, true);
  EXPECT_EQ(list.GetSelectedRow(), 7);
  EXPECT_FALSE(list.IsRowSelected(49'999'998));
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetSelectedRow(), -1);
  EXPECT_EQ(list.TopIndex(), 0);
}

// A click maps to (row, column): y = 3*kRowHeight+5 lies in row 3, and x 70 lies past the 60-wide
// column 0, giving (3, 1).
TEST(OwnerDataListCtrlTest, ClicksAndKeysSelectRows) {
  TestApp();
  COwnerDataListCtrl list;
  list.SetCellSource([](int row, int col) { return std::to_string(row * 10 + col); });
  list.InsertColumn(0, "a", 60);
  list.InsertColumn(1, "b", 80);
  list.m_columnCount = 2;
  list.resize(200, 10 * COwnerDataListCtrl::kRowHeight + 60);
  list.show();
  list.SetItemCountEx(1000);
  QCoreApplication::processEvents();  // the scroll area lays out its bars on a posted event
  // The vertical bar has appeared: the heading spans the narrowed viewport.
  auto* heading = list.findChild<QHeaderView*>();
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(list.verticalScrollBar()->isVisible());
  // The heading follows the viewport, which narrows once the vertical bar appears.
  EXPECT_EQ(heading->geometry().right(), list.viewport()->geometry().right());
  std::vector<std::pair<int, int>> clicks;
  QObject::connect(&list, &COwnerDataListCtrl::RowClicked, [&](int row, int col) { clicks.emplace_back(row, col); });
  const int y = 3 * COwnerDataListCtrl::kRowHeight + 5;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(70, y));
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 1}}));
  EXPECT_EQ(list.GetSelectedRow(), 3);
  // Below the last row: nothing selected, no click reported.
  list.SetItemCountEx(2);
  list.SetItemCountEx(2);
  // With two rows, y falls below the last row, so the click clears the selection and sends no
  // RowClicked.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, y));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(list.GetSelectedRow(), -1);

  list.SetItemCountEx(1000);
  // shown is the number of whole rows in the viewport. Page keys move shown-1 rows: PageUp from
  // 998 reaches 998-(shown-1), and PageDown from 0 reaches shown-1. Down with nothing selected
  // selects row 0, and Up at row 0 stays there.
  const int shown = list.viewport()->height() / COwnerDataListCtrl::kRowHeight;
  ASSERT_GT(shown, 2);
  const struct {
    Qt::Key key;
    int row;
  } keys[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 999}, {Qt::Key_Up, 998},
              {Qt::Key_PageUp, 998 - (shown - 1)}, {Qt::Key_Home, 0}, {Qt::Key_Up, 0}, {Qt::Key_PageDown, shown - 1}};
  for (const auto& k : keys) {
    QTest::keyClick(&list, k.key);
    EXPECT_EQ(list.GetSelectedRow(), k.row) << k.key;
    // Each key also scrolls, so that the selected row lies within the shown rows.
    EXPECT_LE(list.TopIndex(), k.row);
    EXPECT_GT(list.TopIndex() + shown, k.row);
  }
  EXPECT_EQ(clicks.size(), 1u);  // keys select without a click
}

// CFieldListBox shows the third #-field and returns false when there are too few fields.
// CPathListBox shows the part after the last backslash, or the whole text when there is none or
// only a leading one.
TEST(ListBoxTest, ShownTexts) {
  TestApp();
  std::string shown;
  EXPECT_TRUE(CFieldListBox::ShownText("1#2#" + GBK("分类") + "#", shown));
  EXPECT_EQ(shown, GBK("分类"));
  EXPECT_FALSE(CFieldListBox::ShownText("1#2", shown));
  EXPECT_EQ(CPathListBox::ShownText("C:\\voices\\" + GBK("女声")), GBK("女声"));
  EXPECT_EQ(CPathListBox::ShownText("plain"), "plain");
  EXPECT_EQ(CPathListBox::ShownText("\\root"), "\\root");

  // GetText gives back the full stored bytes, while the item shows only the third field, as
  // Unicode.
  CFieldListBox box;
  box.AddString("7#1#" + GBK("小说") + "#");
  EXPECT_EQ(box.GetText(0), "7#1#" + GBK("小说") + "#");
  EXPECT_EQ(box.item(0)->text(), QStringLiteral("小说"));
}

}  // namespace
