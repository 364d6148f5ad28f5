// The page view without its widget: paging, hit testing, relayout keeping the first shown
// character, going to offsets, and the speech chunks and highlight of voice reading.
#include "ReaderViewTestSupport.h"
#include "reader/view/PageViewModel.h"

#include <gtest/gtest.h>

#include <climits>

using readerview::G;

namespace {

constexpr int kColumnPitch = 18;  // default cell width 16 + gap 2
constexpr int kRowPitch = 43;     // default line height 40 + gap 3

// A client rectangle that gives a grid of columns x rows with the plain (5-pixel) margin.
QRect Client(int columns, int rows) { return QRect(0, 0, 5 + columns * kColumnPitch, rows * kRowPitch); }

struct View {
  std::unique_ptr<CPageViewModel> model = std::make_unique<CPageViewModel>();
  CPageLayout& L() { return model->Layout(); }
  View(int columns, int rows, const std::string& text) {
    model->Layout().m_display.m_lineNumbers = 0;
    model->SetText(text.c_str(), Client(columns, rows));
  }
  std::string Selection(int row) {
    std::string s;
    for (int c = 0; c < L().m_lineLength[row]; ++c) s.push_back(L().m_selection[row][c] ? '1' : '0');
    return s;
  }
  std::vector<std::string> Chunks() {
    std::vector<std::string> out;
    std::string text;
    while (model->NextSpeechChunk(text) == 0) {
      out.push_back(text);
      if (out.size() > 100) break;
    }
    EXPECT_EQ(text, "");
    return out;
  }
};

std::string NumberedLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "L" + std::to_string(i) + "\n";
  return text;
}

TEST(PageViewModelTest, SetTextSizesTheGridAndShowsPageZero) {
  View v(12, 20, NumberedLines(45));
  EXPECT_EQ(v.model->HasText(), 1);
  EXPECT_EQ(v.model->Margin(), CPageViewModel::kPlainMargin);
  EXPECT_EQ(v.L().m_columns, 12);
  EXPECT_EQ(v.L().m_rows, 20);
  EXPECT_EQ(v.L().m_pageCount, 3);
  EXPECT_EQ(v.model->CurrentPage(), 0);
  EXPECT_EQ(v.L().m_lineLength[0], 2);

  v.L().m_display.m_lineNumbers = 1;  // the numbered margin takes 25 more pixels
  v.model->Relayout(Client(12, 20));
  EXPECT_EQ(v.model->Margin(), CPageViewModel::kNumberedMargin);
  EXPECT_EQ(v.L().m_columns, 10);
}

TEST(PageViewModelTest, RelayoutWithoutTextDoesNothing) {
  CPageViewModel model;
  EXPECT_EQ(model.Relayout(Client(10, 10)), 1);
  EXPECT_EQ(model.Layout().m_columns, 20);
  EXPECT_EQ(model.Margin(), CPageViewModel::kNumberedMargin);
}

TEST(PageViewModelTest, Paging) {
  View v(12, 20, NumberedLines(45));
  auto& m = *v.model;
  EXPECT_EQ(m.PrevPage(), 1);
  EXPECT_EQ(m.NextPage(), 0);
  EXPECT_EQ(m.NextPage(), 0);
  EXPECT_EQ(m.CurrentPage(), 2);
  EXPECT_EQ(m.NextPage(), 1);
  EXPECT_EQ(m.CurrentPage(), 2);
  EXPECT_EQ(m.PrevPage(), 0);
  EXPECT_EQ(m.CurrentPage(), 1);
  EXPECT_EQ(m.FirstPage(), 0);
  EXPECT_EQ(m.CurrentPage(), 0);
  EXPECT_EQ(m.LastPage(), 0);
  EXPECT_EQ(m.CurrentPage(), 2);
  const int gotos[][2] = {{1, 0}, {0, 0}, {-7, 0}, {2, 1}, {3, 2}, {99, 2}, {INT_MIN, 0}, {INT_MAX, 2}};
  for (const auto& g : gotos) {
    EXPECT_EQ(m.GotoPage(g[0]), 0);
    EXPECT_EQ(m.CurrentPage(), g[1]) << g[0];
  }
  // Navigation changes only the page number; the caller lays the page out.
  EXPECT_EQ(v.L().m_lineLength[0], 2);
  m.LayoutCurrentPage();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(v.L().m_text[0]), 3), "L40");
}

TEST(PageViewModelTest, PagingAnEmptyText) {
  View v(10, 5, "");
  auto& m = *v.model;
  EXPECT_EQ(v.L().m_pageCount, 0);
  EXPECT_EQ(m.LastPage(), 0);
  EXPECT_EQ(m.CurrentPage(), 0);
  EXPECT_EQ(m.NextPage(), 1);
  EXPECT_EQ(m.PrevPage(), 1);
  m.GotoPage(3);
  EXPECT_EQ(m.CurrentPage(), 0);
}

TEST(PageViewModelTest, HitTest) {
  View v(10, 2, "x");
  const QSize client(200, 100);
  const struct {
    int x, y, result, column, row;
  } cases[] = {
      {5, 0, 0, 0, 0},
      {5 + 2 * kColumnPitch + 17, kRowPitch + 42, 0, 2, 1},
      {199, 99, 0, 10, 2},  // past the grid but inside the client area
      {4, 10, 1, -1, -1},   // in the margin
      {200, 10, 1, -1, -1},
      {50, 100, 1, -1, -1},
      {50, -1, 1, -1, -1},
  };
  for (const auto& c : cases) {
    int column = -1, row = -1;
    EXPECT_EQ(v.model->HitTest(QPoint(c.x, c.y), client, column, row), c.result) << c.x << "," << c.y;
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
}

TEST(PageViewModelTest, RelayoutKeepsTheFirstShownCharacter) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
  View v(10, 2, text);
  auto& m = *v.model;
  m.GotoPage(4);
  m.LayoutCurrentPage();
  const int first = v.L().m_lineStart[0];
  ASSERT_GT(first, 0);

  EXPECT_EQ(m.RelayoutKeepPosition(Client(16, 3)), 0);
  EXPECT_EQ(v.L().m_columns, 16);
  int page, column, row;
  m.Paginator().OffsetToPosition(first, page, column, row);
  EXPECT_EQ(m.CurrentPage(), page);
  EXPECT_EQ(m.Paginator().MarkedRow(), row);
  EXPECT_EQ(m.Paginator().MarkedColumn(), column);
  EXPECT_EQ(v.L().m_selection[row][column], 1);  // the word there is selected
  EXPECT_EQ(v.L().m_lineStart[row] + column, first);

  // The same size again changes nothing, even the mark stays.
  EXPECT_EQ(m.RelayoutKeepPosition(Client(16, 3)), 1);
  EXPECT_EQ(m.Paginator().MarkedRow(), row);
  // A settings change forces the relayout at the same size.
  v.L().m_display.m_cellWidth = 34;  // 36 pixels a column: 8 columns
  m.ForgetLastSize();
  EXPECT_EQ(m.RelayoutKeepPosition(Client(16, 3)), 0);
  EXPECT_EQ(v.L().m_columns, 8);
  m.Paginator().OffsetToPosition(first, page, column, row);
  EXPECT_EQ(m.CurrentPage(), page);
  // The next layout of a page forgets the mark.
  m.LayoutCurrentPage();
  EXPECT_EQ(m.Paginator().MarkedRow(), -1);
}

TEST(PageViewModelTest, GotoOffsetShowsThePageAndSelectsTheWord) {
  View v(10, 2, "one two\nthree four\nfive six\n");  // rows "one two" | "three fou" | "r" | "five six"
  auto& m = *v.model;
  EXPECT_EQ(m.GotoOffset(21), 0);  // the 'v' of "five"
  EXPECT_EQ(m.CurrentPage(), 1);
  EXPECT_EQ(v.Selection(1), "11110000");
  EXPECT_EQ(m.GotoOffsetSelect(4, 6), 0);  // "two" and on over the row break
  EXPECT_EQ(m.CurrentPage(), 0);
  EXPECT_EQ(v.Selection(0), "0000111");
  EXPECT_EQ(v.Selection(1), "111000000");
  // An offset that no character starts at: the line after the last, here a page past the
  // end (4 lines on 2 rows), shown empty.
  EXPECT_EQ(m.GotoOffset(999), 0);
  EXPECT_EQ(m.CurrentPage(), 2);
  EXPECT_EQ(v.L().m_lineLength[0], 0);
}

struct ChunkCase {
  const char* name;
  int columns, rows;
  std::string text;
  std::vector<std::string> chunks;
};

TEST(PageViewModelTest, SpeechChunks) {
  const std::string a60(60, 'a');
  const std::vector<ChunkCase> cases = {
      {"sentence marks", 40, 3, G("你好，世界。"), {G("你好，"), G("世界。")}},
      {"sixty columns at most", 100, 3, std::string(80, 'a'), {a60, std::string(20, 'a')}},
      {"two-byte character on the limit", 100, 3, std::string(59, 'a') + G("你b"),
       {std::string(59, 'a') + G("你"), "b"}},
      {"across a wrapped row break", 10, 3, "abcdefghijkl. x", {"abcdefghijkl.", "x"}},
      {"never across a line feed", 10, 3, "ab\ncd", {"ab", "cd"}},
      {"ends with the wrapped last row", 10, 1, "abcdefghijkl.", {"abcdefghi"}},
      {"blank pieces are skipped", 10, 4, "  \n \t \nx", {"x"}},
      {"ASCII marks and quotes", 40, 2, "He said \"hi\" ok;fine", {"He said \"", "hi\"", "ok;", "fine"}},
      {"two-byte marks", 40, 2, G("甲、乙：丙；丁！戊？己…庚"),
       {G("甲、"), G("乙："), G("丙；"), G("丁！"), G("戊？"), G("己…"), G("庚")}},
      {"empty page", 10, 3, "", {}},
  };
  for (const ChunkCase& c : cases) {
    View v(c.columns, c.rows, c.text);
    EXPECT_EQ(v.Chunks(), c.chunks) << c.name;
  }
}

TEST(PageViewModelTest, SpeechCursorFollowsTheChunks) {
  View v(20, 3, G("你好，世界。\nab"));
  auto& m = *v.model;
  std::string text;
  ASSERT_EQ(m.NextSpeechChunk(text), 0);
  EXPECT_EQ(m.SpeechColumn(), 6);
  EXPECT_EQ(m.SpeechRow(), 0);
  ASSERT_EQ(m.NextSpeechChunk(text), 0);
  EXPECT_EQ(m.SpeechColumn(), 12);
  ASSERT_EQ(m.NextSpeechChunk(text), 0);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(m.SpeechRow(), 2);
  EXPECT_EQ(m.NextSpeechChunk(text), 1);

  // A click sets where reading goes on; a row past the page reads nothing.
  m.SetSpeechCursor(4, 0);
  ASSERT_EQ(m.NextSpeechChunk(text), 0);
  EXPECT_EQ(text, G("，"));
  m.SetSpeechCursor(0, 7);
  EXPECT_EQ(m.NextSpeechChunk(text), 1);
  m.SetSpeechCursor(-4, -2);  // a negative cursor reads from the top
  ASSERT_EQ(m.NextSpeechChunk(text), 0);
  EXPECT_EQ(text, G("你好，"));
}

TEST(PageViewModelTest, VoiceHighlight) {
  View v(10, 4, "abcdefghijklmnopqrstuvwxyz");
  auto& m = *v.model;
  auto marked = [&](int row) {
    std::string s;
    for (int c = 0; c < 10; ++c) s.push_back(v.L().m_highlight[row][c] ? '1' : '0');
    return s;
  };
  m.MarkHighlight(2, 0, 5, 0);
  EXPECT_EQ(marked(0), "0011100000");
  m.MarkHighlight(7, 0, 3, 2);
  EXPECT_EQ(marked(0), "0000000111");
  EXPECT_EQ(marked(1), "1111111111");
  EXPECT_EQ(marked(2), "1110000000");
  m.MarkHighlight(8, 2, 0, 4);  // up to the cursor past the page's last row
  EXPECT_EQ(marked(2), "0000000011");
  EXPECT_EQ(marked(3), "1111111111");
  EXPECT_EQ(marked(1), "0000000000");
  m.ResetSpeechCursor();
  EXPECT_EQ(marked(3), "0000000000");
  EXPECT_EQ(m.SpeechColumn(), 0);
  EXPECT_EQ(m.SpeechRow(), 0);
}

}  // namespace
