#include "tests/reader_window/ReaderWindowTestSupport.h"

#include <gtest/gtest.h>

using namespace readerwindow;

namespace {

constexpr size_t kBigBook = 20u << 20;

TEST(ReaderWindow, BigBookPagesByKeysButtonsAndTypedNumber) {
  ReaderFixture f;
  const std::string book = MakeBook(kBigBook);
  f.Show(book, G("大书"));
  CPageLayout& layout = f.reader->m_pageView->Layout();
  ASSERT_GT(layout.m_pageCount, 1000);
  EXPECT_EQ(f.Page(), 0);
  EXPECT_NE(f.Status().find("共" + std::to_string(layout.m_pageCount) + "页"), std::string::npos) << f.Status();
  EXPECT_NE(f.Status().find("当前第1页 第1行 第0字符"), std::string::npos);

  f.Key(f.reader->m_pageView, Qt::Key_PageDown);
  EXPECT_EQ(f.Page(), 1);
  // Right while the page edit has the focus turns the page too.
  f.Key(f.reader->m_editPage, Qt::Key_Right);
  EXPECT_EQ(f.Page(), 2);
  EXPECT_EQ(f.reader->m_editPage->text(), "3");
  f.Key(f.reader->m_btnFind, Qt::Key_Left);
  EXPECT_EQ(f.Page(), 1);
  f.Key(f.reader->m_pageView, Qt::Key_PageUp);
  f.Key(f.reader->m_pageView, Qt::Key_PageUp);
  EXPECT_EQ(f.Page(), 0);

  // A typed number and Enter in any control of the reader; out of range is clamped.
  for (const auto& [typed, page] : std::vector<std::pair<const char*, int>>{
           {"500", 499}, {"0", 0}, {"-7", 0}, {"abc", 0}, {"99999999", layout.m_pageCount - 1}}) {
    f.reader->m_editPage->setText(typed);
    f.Key(f.reader->m_btnNext, Qt::Key_Return);
    EXPECT_EQ(f.Page(), page) << typed;
  }
  // Next on the last page changes nothing.
  const std::string status = f.Status();
  f.reader->OnButtonNextPage();
  EXPECT_EQ(f.Page(), layout.m_pageCount - 1);
  EXPECT_EQ(f.Status(), status);
  f.reader->OnButtonFirstPage();
  EXPECT_EQ(f.Page(), 0);
  f.reader->OnButtonLastPage();
  EXPECT_EQ(f.Page(), layout.m_pageCount - 1);

  // Escape does nothing: the reader stays.
  f.Key(f.reader->m_pageView, Qt::Key_Escape);
  EXPECT_TRUE(f.reader->isVisible());
}

TEST(ReaderWindow, FullScreenButtonSwitchesTheFrame) {
  ReaderFixture f;
  f.Show(G("一二三"), "t");
  f.reader->m_btnFullScreen->click();
  EXPECT_TRUE(f.fixture.frame->IsFullScreen());
  EXPECT_EQ(f.reader->m_btnFullScreen->text(), QString::fromUtf8("正常显示"));
  f.reader->m_btnFullScreen->click();
  EXPECT_FALSE(f.fixture.frame->IsFullScreen());
  EXPECT_EQ(f.reader->m_btnFullScreen->text(), QString::fromUtf8("全屏显示"));
}

TEST(ReaderWindow, ClosingThePageStoresTheShownPositionOnce) {
  ReaderFixture f;
  const std::string book = MakeBook(1u << 20);
  f.Show(book, G("书"));
  const std::string key = "open_c:\\books\\closing-test.txt";
  f.reader->RestoreReadPos(key);
  f.reader->m_editPage->setText("40");
  f.reader->OnButtonGotoPage();
  const int shown = f.reader->ShownOffset();
  ASSERT_GT(shown, 0);
  f.page->DestroyWindow();
  EXPECT_EQ(f.page->m_reader, nullptr);
  EXPECT_EQ(g_readPosStore.Get(key), shown);
}

TEST(ReaderWindow, StaleOffsetsAreClampedToTheTextAndACharacterStart) {
  ReaderFixture f;
  const std::string text = MakeBook(200000);
  f.Show(text, "t");
  CPageLayout& layout = f.reader->m_pageView->Layout();
  // Past the end: the last page, not an empty one after it.
  f.reader->GotoOffset(static_cast<int>(text.size()) + 5000);
  EXPECT_EQ(f.Page(), layout.m_pageCount - 1);
  EXPECT_GT(layout.m_lineLength[0], 0);
  // Inside a two-byte character: the page holding that character.
  const std::string paraStart = G("第2章");
  const int at = static_cast<int>(text.find(paraStart));
  f.reader->GotoOffset(at + 1);
  int page = 0, column = 0, row = 0;
  f.reader->m_pageView->Paginator().OffsetToPosition(at, page, column, row);
  EXPECT_EQ(f.Page(), page);
  f.reader->GotoOffset(-30);
  EXPECT_EQ(f.Page(), 0);
}

}  // namespace
