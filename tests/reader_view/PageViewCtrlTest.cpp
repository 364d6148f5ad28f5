// The page view widget: what it paints where it matters, and what a click or double click
// selects and tells the owner.
#include "platform/GbkText.h"
#include "reader/widgets/PageViewCtrl.h"
#include "reader/widgets/PageViewOwner.h"
#include "res/ReaderIds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {

// Together with the margin, these pitches turn column and row counts into pixels for Size and
// Cell. For example, Size(10, 3) gives 5 + 10 * 18 = 185 by 3 * 43 = 129 pixels.
constexpr int kColumnPitch = 18;
constexpr int kRowPitch = 43;
constexpr int kMargin = 5;

// The view takes its text in GBK, so the UTF-8 literals in these tests go through this conversion.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// Owner stub that records what the view reports to it: how often the background is drawn and over
// which rectangle, each clicked token, and the page number text.
struct FakeOwner : CPageViewOwner {
  int backgrounds = 0;
  QRect backgroundRect;
  QRect paintGreen;  // what the background picture covers, when set
  std::vector<std::string> tokens;
  QString pageEdit;

  // Runs at the start of every background draw, so a test can look at the layout as it stands at
  // the moment of a paint.
  std::function<void()> onPaint;

  void DrawBackground(QPainter& dc, const QRect& rect) override {
    ++backgrounds;
    if (onPaint) onPaint();
    backgroundRect = rect;
    // Fills only inside paintGreen, so a test can check that the owner's drawing stays visible
    // over the view's grey background.
    if (paintGreen.isValid()) dc.fillRect(paintGreen, Qt::green);
  }
  int OnWordClicked(const std::string& token) override {
    tokens.push_back(token);
    return 0;
  }
  void SetPageEditText(const QString& text) override { pageEdit = text; }
};

class PageViewCtrlTest : public ::testing::Test {
 protected:
  // A QApplication must exist before any widget is made; it is created once and reused if another
  // suite already made one.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char arg0[] = "reader_view_ui_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }

  void SetUp() override {
    view = std::make_unique<CPageViewCtrl>();
    view->setObjectName(QString::number(readerid::IDC_PAGE_VIEW));
    view->SetOwner(&owner);
    // Text is painted red, so with the shadow off no cell pixel should count as dark;
    // ShadowUnderTheText turns it back on.
    view->Layout().m_display.m_shadow = 0;
    Size(10, 3);
  }

  // Width is the margin plus whole column pitches and height is whole row pitches, so the grid
  // comes out at exactly columns x rows.
  void Size(int columns, int rows) { view->resize(kMargin + columns * kColumnPitch, rows * kRowPitch); }

  // Mouse clicks and relayout tests need a real, exposed window; this fails the test if the window
  // never gets exposed.
  void Show() {
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }

  // Renders through the paint handler; RGB32 lets pixel() be compared directly with qRgb values.
  QImage Paint() { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Top-left pixel of a grid cell.
  static QPoint Cell(int column, int row, int margin = kMargin) {
    // For example, Cell(2, 0) is (5 + 36, 0) = (41, 0).
    return QPoint(margin + column * kColumnPitch, row * kRowPitch);
  }

  // QRect right() and bottom() are inclusive, hence the <= bounds.
  static int Count(const QImage& img, const QRect& area, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (test(img.pixelColor(x, y))) ++n;
    return n;
  }

  // Gives one '0' or '1' per byte of the laid-out row, so the string length equals the row's
  // length.
  std::string Selection(int row) {
    std::string s;
    for (int c = 0; c < view->Layout().m_lineLength[row]; ++c)
      s.push_back(view->Layout().m_selection[row][c] ? '1' : '0');
    return s;
  }

  // Sends the double-click event alone, with no press or release before it, so no single-click
  // handling runs first.
  void DoubleClick(const QPoint& at) {
    QMouseEvent event(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &event);
  }

  FakeOwner owner;
  std::unique_ptr<CPageViewCtrl> view;
};

// All channels must be below 60. The grey background and the red text fail this test, so dark
// pixels come only from a shadow or from line numbers.
bool IsDark(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

TEST_F(PageViewCtrlTest, BackgroundAndOwnerPicture) {
  view->SetText("x");
  owner.paintGreen = QRect(100, 60, 10, 10);
  const QImage img = Paint();
  // 0xA0 grey is the page background wherever the owner paints nothing; (150, 120) lies inside the
  // 185 x 129 view.
  EXPECT_EQ(img.pixel(2, 2), qRgb(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(img.pixel(150, 120), qRgb(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(img.pixel(105, 65), qRgb(0, 255, 0));
  // The owner is asked to draw over the whole client rectangle, not just the grid.
  EXPECT_EQ(owner.backgroundRect, view->rect());
}

TEST_F(PageViewCtrlTest, EveryRowOfTheMarginIsNumbered) {
  view->Layout().m_display.m_lineNumbers = 1;
  // A 30-pixel numbered margin plus 10 columns.
  view->resize(30 + 10 * kColumnPitch, 3 * kRowPitch);
  view->SetText("only one line");
  const QImage img = Paint();
  // The number margin is a lighter grey (0xB0) than the page (0xA0).
  EXPECT_EQ(img.pixel(1, 1), qRgb(0xB0, 0xB0, 0xB0));
  EXPECT_EQ(img.pixel(40, 1), qRgb(0xA0, 0xA0, 0xA0));
  // Each 30 x 43 strip of the margin must hold some dark pixels, so rows beyond the text's only
  // line get numbers too.
  for (int row = 0; row < 3; ++row)  // "1", and "2", "3" on the empty rows
    EXPECT_GT(Count(img, QRect(0, row * kRowPitch, 30, kRowPitch), IsDark), 3) << row;
  view->Layout().m_display.m_lineNumbers = 0;
  // Turning numbers off takes effect after OnSettingsChanged, and the margin goes back to the page
  // grey.
  view->OnSettingsChanged();
  EXPECT_EQ(Paint().pixel(1, 1), qRgb(0xA0, 0xA0, 0xA0));
}

TEST_F(PageViewCtrlTest, TextSelectionAndVoiceHighlightColours) {
  // Colours keep red in the lowest byte, so 0x0000FFFF paints as qRgb(255, 255, 0), as the check
  // of the third square shows.
  view->Layout().m_voiceBackColor = 0x0000FFFF;  // yellow, to tell it from the background
  view->SetText(G("■■■").c_str());
  // Each square is a two-byte GBK character that takes two columns, so the squares start at
  // columns 0, 2 and 4.
  view->Paginator().SelectCells(2, 0, 1);  // the second square
  // The end column is exclusive (compare the model test's "0011100000" for 2 to 5), so 2 to 6
  // covers columns 2 to 5.
  view->MarkHighlight(2, 0, 6, 0);         // the second and third
  const QImage img = Paint();
  const QPoint first = Cell(0, 0), second = Cell(2, 0), third = Cell(4, 0);
  // One column pitch across reaches the middle of a two-column character; half a row pitch reaches
  // the middle vertically.
  const QPoint centre(kColumnPitch, kRowPitch / 2);
  EXPECT_EQ(img.pixel(first + QPoint(1, 1)), qRgb(0xA0, 0xA0, 0xA0));
  EXPECT_EQ(img.pixel(first + centre), qRgb(0xFF, 0, 0));           // text colour
  // The second square is both selected and highlighted; it shows the blue selection background
  // with white text.
  EXPECT_EQ(img.pixel(second + QPoint(1, 1)), qRgb(0, 0, 0xFF));    // selection wins
  EXPECT_EQ(img.pixel(second + centre), qRgb(0xFF, 0xFF, 0xFF));
  // The third square is only highlighted: yellow background and the 0xF0 red voice text colour.
  EXPECT_EQ(img.pixel(third + QPoint(1, 1)), qRgb(0xFF, 0xFF, 0));  // voice highlight
  EXPECT_EQ(img.pixel(third + centre), qRgb(0xF0, 0, 0));
}

TEST_F(PageViewCtrlTest, ShadowUnderTheText) {
  view->SetText(G("■").c_str());
  const QRect cell(Cell(0, 0), QSize(2 * kColumnPitch, kRowPitch));
  EXPECT_EQ(Count(Paint(), cell, IsDark), 0);
  view->Layout().m_display.m_shadow = 1;
  EXPECT_GT(Count(Paint(), cell, IsDark), 0);
}

TEST_F(PageViewCtrlTest, ResizeKeepsTheFirstCharacterSelectedAndMarked) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "w" + std::to_string(i) + " ";
  view->SetText(text.c_str());
  Show();
  view->GotoPage(3);  // rows of 9 bytes: page 3 begins with the 'w' of "w16"
  // GotoPage only changes the page number; LayoutCurrentPage fills the rows so that m_lineStart[0]
  // is the first offset shown.
  view->View().LayoutCurrentPage();
  const int first = view->Layout().m_lineStart[0];
  ASSERT_EQ(text.substr(first, 3), "w16");
  Size(14, 2);
  // 0 means the grid changed and the view moved to the page that holds the remembered first
  // offset.
  EXPECT_EQ(view->RelayoutKeepPosition(), 0);
  int page, column, row;
  view->Paginator().OffsetToPosition(first, page, column, row);
  // The owner is told the page number counting from 1.
  EXPECT_EQ(owner.pageEdit, QString::number(page + 1));
  const QImage img = Paint();
  const QPoint cell = Cell(column, row);
  // The marked character gets a 0xF0 red bar over the bottom 3 pixels of its cell. Two pixels
  // above the bottom is inside the bar; four above is outside it and shows the selection.
  EXPECT_EQ(img.pixel(cell + QPoint(1, kRowPitch - 2)), qRgb(0xF0, 0, 0));  // the 3-pixel bar
  EXPECT_EQ(img.pixel(cell + QPoint(1, kRowPitch - 4)), qRgb(0, 0, 0xFF));  // its word selected
  // The next page layout drops the mark.
  view->View().LayoutCurrentPage();
  EXPECT_NE(Paint().pixel(cell + QPoint(1, kRowPitch - 2)), qRgb(0xF0, 0, 0));
}

TEST_F(PageViewCtrlTest, GotoOffsetTellsThePageNumber) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line" + std::to_string(i) + "\n";
  view->SetText(text.c_str());
  EXPECT_EQ(view->GotoOffset(static_cast<int>(text.find("line7"))), 0);
  EXPECT_EQ(view->CurrentPage(), 2);
  EXPECT_EQ(owner.pageEdit, "3");
  EXPECT_EQ(Selection(1), "11110");  // the word "line" of "line7"
  EXPECT_EQ(view->GotoOffsetSelect(static_cast<int>(text.find("ne12")), 2), 0);
  EXPECT_EQ(owner.pageEdit, "5");
  EXPECT_EQ(Selection(0), "001100");
}

TEST_F(PageViewCtrlTest, ClickSelectsTheTokenAndSetsTheSpeechCursor) {
  Size(12, 3);
  // At 12 columns a row wraps once its width reaches 11. Row 0 is "can't 你好" (10 bytes) ending at
  // the line feed, and row 1 is "x2024y".
  view->SetText(G("can't 你好\nx2024y").c_str());
  Show();
  const QPoint inCell(kColumnPitch / 2, kRowPitch / 2);
  const struct {
    int column, row;
    std::string token, row0, row1;
    int speechColumn;
  } cases[] = {
      {1, 0, "can't", "1111100000", "000000", 1},
      {3, 1, "2024", "0000000000", "011110", 3},
      {9, 0, "", "0000000010", "000000", 8},  // right half of 好: the character's lead byte
      {4, 2, "", "0000000000", "000000", 4},  // an empty row clears the selection
  };
  for (const auto& c : cases) {
    // Clicks in the middle of the cell, clear of its edges.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, Cell(c.column, c.row) + inCell);
    ASSERT_FALSE(owner.tokens.empty());
    EXPECT_EQ(owner.tokens.back(), c.token) << c.column << "," << c.row;
    EXPECT_EQ(Selection(0), c.row0) << c.column << "," << c.row;
    EXPECT_EQ(Selection(1), c.row1) << c.column << "," << c.row;
    EXPECT_EQ(view->View().SpeechColumn(), c.speechColumn);
    EXPECT_EQ(view->View().SpeechRow(), c.row);
  }
  // Outside the grid the owner hears nothing and reading goes back to the top of the page.
  const size_t heard = owner.tokens.size();
  // x = 2 falls inside the 5-pixel margin, so the click hits no cell.
  QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(2, 50));
  EXPECT_EQ(owner.tokens.size(), heard);
  EXPECT_EQ(view->View().SpeechColumn(), 0);
  EXPECT_EQ(view->View().SpeechRow(), 0);
  EXPECT_EQ(Selection(0), "0000000000");
}

TEST_F(PageViewCtrlTest, DoubleClickSelectsTheRowQuietly) {
  view->SetText("one two\nthree");
  Show();
  // Sets the speech cursor first, so the test can see that the double click leaves it alone.
  view->SetSpeechCursor(2, 1);
  // The click lands on column 5 of "one two", yet the whole 7-byte row is selected and no token
  // goes to the owner.
  DoubleClick(Cell(5, 0) + QPoint(3, 3));
  EXPECT_EQ(Selection(0), "1111111");
  EXPECT_EQ(Selection(1), "00000");
  EXPECT_TRUE(owner.tokens.empty());
  EXPECT_EQ(view->View().SpeechColumn(), 2);
  EXPECT_EQ(view->View().SpeechRow(), 1);
}

TEST_F(PageViewCtrlTest, FirstPageIsPaintedBeforeThePagesAreCounted) {
  Show();
  std::vector<std::pair<int, std::string>> painted;  // page count, first row at each paint
  // Records the page count and the text of the first laid-out row at every background paint.
  owner.onPaint = [&] {
    const CPageLayout& l = view->Layout();
    painted.emplace_back(l.m_pageCount, std::string(reinterpret_cast<const char*>(l.m_text[0]), l.m_lineLength[0]));
  };
  view->SetText("one\ntwo\nthree\nfour");
  ASSERT_FALSE(painted.empty());
  // The first paint sees a page count of 0 with "one" already laid out, so page 0 is shown before
  // the pages are counted.
  EXPECT_EQ(painted.front(), std::make_pair(0, std::string("one")));
  // 4 lines on 3 rows a page make 2 pages.
  EXPECT_EQ(view->Layout().m_pageCount, 2);
  EXPECT_EQ(view->Layout().m_lineCount, 4);
  EXPECT_EQ(view->Paginator().Text(), "one\ntwo\nthree\nfour");
}

TEST_F(PageViewCtrlTest, WithoutTextNothingIsLaidOut) {
  // With no text, Relayout and NextPage return 1, while LastPage returns 0 and leaves the page at
  // 0.
  EXPECT_EQ(view->Relayout(), 1);
  EXPECT_EQ(view->NextPage(), 1);
  EXPECT_EQ(view->LastPage(), 0);
  EXPECT_EQ(view->CurrentPage(), 0);
  const QImage img = Paint();  // paints the background of an empty page
  EXPECT_EQ(img.pixel(50, 50), qRgb(0xA0, 0xA0, 0xA0));
}

}  // namespace
