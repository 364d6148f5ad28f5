/*
 * Drives CReaderDlg through ReaderFixture and checks what the user sees: page turns by keys,
 * buttons and typed numbers, the status line, bookmarks kept in files across a fresh fixture, the
 * background find, automatic paging, display settings, voice reading, English word cards,
 * bookstore commands and background pictures. Each modal dialog the reader opens is answered by a
 * DialogPlayer callback, which works on the live dialog and returns its result. MessageBoxRecorder
 * collects message box texts, and SpeechRecorder collects what the voice was given. WaitFor and
 * Pump let background work such as search, speech and timers finish before the checks run.
 */
#include "tests/reader_window/ReaderWindowTestSupport.h"
#include "tests/support/FakeFrameHost.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace readerwindow;

namespace {

// 20 << 20 is 20,971,520 bytes, enough for more than 1000 pages.
constexpr size_t kBigBook = 20u << 20;

TEST(ReaderWindow, BigBookPagesByKeysButtonsAndTypedNumber) {
  ReaderFixture f;
  const std::string book = MakeBook(kBigBook);
  f.Show(book, G("大书"));
  // Held by reference, so the later checks see the layout after each page turn.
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
  // The page box is 1-based, so page index 2 shows as "3".
  EXPECT_EQ(f.reader->m_editPage->text(), "3");
  // Left turns back a page even while the find button has the focus.
  f.Key(f.reader->m_btnFind, Qt::Key_Left);
  EXPECT_EQ(f.Page(), 1);
  f.Key(f.reader->m_pageView, Qt::Key_PageUp);
  f.Key(f.reader->m_pageView, Qt::Key_PageUp);
  EXPECT_EQ(f.Page(), 0);

  // A typed number and Enter in any control of the reader; out of range is clamped.
  for (const auto& [typed, page] : std::vector<std::pair<const char*, int>>{
           {"500", 499}, {"0", 0}, {"-7", 0}, {"abc", 0}, {"99999999", layout.m_pageCount - 1}}) {
    // The box is 1-based, so "500" becomes index 499, while "0", "-7" and text that is not a
    // number all give the first page and a huge number gives the last.
    f.reader->m_editPage->setText(typed);
    // Return goes to the next-page button, which shows that Enter works outside the page box.
    f.Key(f.reader->m_btnNext, Qt::Key_Return);
    EXPECT_EQ(f.Page(), page) << typed;
  }
  // Next on the last page changes nothing.
  const std::string status = f.Status();
  // The status line is captured first, so an unchanged text proves Next on the last page refreshed
  // nothing.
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
  // RestoreReadPos ties the reader to this key, and closing the page stores the position under it.
  const std::string key = "open_c:\\books\\closing-test.txt";
  f.reader->RestoreReadPos(key);
  f.reader->m_editPage->setText("40");
  // Page 40 is index 39, well past offset 0, so the stored value proves the shown position was
  // kept.
  f.reader->OnButtonGotoPage();
  const int shown = f.reader->ShownOffset();
  ASSERT_GT(shown, 0);
  // Destroying the page clears its m_reader and writes the shown offset to g_readPosStore.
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
  // The first row of the last page holds text, so no empty page was added after it.
  EXPECT_GT(layout.m_lineLength[0], 0);
  // Inside a two-byte character: the page holding that character.
  const std::string paraStart = G("第2章");
  // at is the lead byte of the first character of chapter 2, and at + 1 is its second byte.
  const int at = static_cast<int>(text.find(paraStart));
  f.reader->GotoOffset(at + 1);
  int page = 0, column = 0, row = 0;
  // OffsetToPosition gives the page that holds the character start, where the jump to its second
  // byte must land.
  f.reader->m_pageView->Paginator().OffsetToPosition(at, page, column, row);
  EXPECT_EQ(f.Page(), page);
  // A negative offset goes to the first page.
  f.reader->GotoOffset(-30);
  EXPECT_EQ(f.Page(), 0);
}

}  // namespace

namespace {

// The first action of a menu whose data is the command id.
QAction* MenuCommand(QMenu* menu, int id) {
  // Returns the first action whose data equals id, or nullptr when there is none.
  for (QAction* action : menu->actions())
    if (action->data().toInt() == id) return action;
  return nullptr;
}

// Bookmark entries are the actions with data 1325 to 1524; their texts are collected in menu
// order.
std::vector<std::string> BookmarkItems(QMenu* menu) {
  std::vector<std::string> items;
  for (QAction* action : menu->actions())
    if (action->data().toInt() >= 1325 && action->data().toInt() < 1525) items.push_back(action->text().toStdString());
  return items;
}

TEST(ReaderWindow, BookmarksAreAddedListedJumpedToAndDeletedAcrossARestart) {
  // The process id makes the title different for each run of the test program.
  const std::string title = G("书签测试") + std::to_string(getpid());
  const CBookmarkFile file(title);
  // Removing the file first keeps leftovers from an earlier run out of the menu.
  std::filesystem::remove(platform::fs::ToPosix(file.Path()));
  const std::string book = MakeBook(2u << 20);
  int firstOffset = 0;
  {
    ReaderFixture f;
    f.Show(book, title);
    // Enter in the add dialog reaches the dialog, not the reader behind it.
    auto addWithEnter = [&](const char* description) {
      DialogPlayer player([&](CReaderModalDlg& dlg) {
        auto& add = dynamic_cast<CAddBookmarkDlg&>(dlg);
        // The add dialog fills in the position with the offset now shown.
        EXPECT_EQ(add.m_editPosition->text().toStdString(), std::to_string(f.reader->ShownOffset()));
        add.m_editDescription->setText(QString::fromUtf8(description));
        add.show();
        QTest::keyClick(add.m_editDescription, Qt::Key_Return);
        // Enter accepts and closes the dialog, and that result is handed back to the reader.
        return add.result();
      });
      const int page = f.Page();
      // Index 0 is not a bookmark entry, so nothing happens.
      f.reader->OnMenuBookmarkItem(0);  // no such item: nothing
      MenuCommand(f.reader->BuildBookmarkMenu(), 32791)->trigger();
      // Adding a bookmark leaves the page where it was.
      EXPECT_EQ(f.Page(), page);
    };
    f.reader->m_editPage->setText("30");
    f.reader->OnButtonGotoPage();
    firstOffset = f.reader->ShownOffset();
    // The description ends in a colon; with the "::" separator seen in the bookmark file test, its
    // stored line has three colons in a row, and the check after the restart shows it reads back
    // whole.
    addWithEnter("第三十页 ends in colon:");
    f.reader->OnButtonLastPage();
    addWithEnter("last");
    // Too short: refused with the message, the dialog stays.
    MessageBoxRecorder boxes;
    DialogPlayer refuse([&](CReaderModalDlg& dlg) {
      auto& add = dynamic_cast<CAddBookmarkDlg&>(dlg);
      // "ab" has two characters, under the minimum of 3.
      add.m_editDescription->setText("ab");
      add.OnOK();
      return add.result();
    });
    f.reader->OnButtonAddBookmark();
    // Only the length message was shown.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"说明长度请设置在3-255字符之间"});
  }
  ReaderFixture f;
  f.Show(book, title);
  QMenu* menu = f.reader->BuildBookmarkMenu();
  // After the restart both bookmarks are listed in the order they were added.
  ASSERT_EQ(BookmarkItems(menu), (std::vector<std::string>{"第三十页 ends in colon:", "last"}));
  // The first entry takes the reader back to page 30, index 29, at the exact offset that was
  // bookmarked.
  MenuCommand(menu, 1325)->trigger();
  EXPECT_EQ(f.Page(), 29);
  EXPECT_EQ(f.reader->ShownOffset(), firstOffset);
  EXPECT_NE(f.Status().find("当前第30页"), std::string::npos) << f.Status();

  {
    DialogPlayer player([](CReaderModalDlg& dlg) {
      auto& del = dynamic_cast<CDeleteBookmarkDlg&>(dlg);
      EXPECT_EQ(del.m_list->count(), 2);
      del.m_list->setCurrentRow(0);
      // OnOK deletes the selected row at once; the Rejected result returned afterwards does not
      // undo it.
      del.OnOK();
      return static_cast<int>(QDialog::Rejected);
    });
    MenuCommand(f.reader->BuildBookmarkMenu(), 32792)->trigger();
  }
  // Only "last" remains.
  EXPECT_EQ(BookmarkItems(f.reader->BuildBookmarkMenu()), std::vector<std::string>{"last"});
  std::filesystem::remove(platform::fs::ToPosix(file.Path()));
}

TEST(ReaderWindow, TheDeleteDialogRewritesTheBookmarkFileOnlyWhenItDeletedSomething) {
  const CBookmarkFile file("del" + std::to_string(getpid()));
  // Two bookmark lines, with a comment line and a blank line between them that are not listed.
  const std::string original = "one::1\r\n// a comment\r\n\r\ntwo::2\r\n";
  CreatePathFolders(file.Path());
  ASSERT_TRUE(platform::fs::WriteFileAtomic(file.Path(), original));
  auto run = [&](int deleteRow) {
    CDeleteBookmarkDlg dlg(file);
    DialogPlayer player([&](CReaderModalDlg&) {
      EXPECT_EQ(dlg.m_list->count(), 2);
      if (deleteRow >= 0) {
        dlg.m_list->setCurrentRow(deleteRow);
        dlg.OnOK();
      }
      return static_cast<int>(QDialog::Rejected);
    });
    dlg.exec();
  };
  std::string bytes;
  // -1 closes without deleting, and the file must stay byte for byte, comment and blank line
  // included.
  run(-1);
  ASSERT_TRUE(platform::fs::ReadFile(file.Path(), bytes));
  EXPECT_EQ(bytes, original);
  // After deleting row 0 the file holds only the remaining bookmark; the comment and the blank
  // line are gone.
  run(0);
  ASSERT_TRUE(platform::fs::ReadFile(file.Path(), bytes));
  EXPECT_EQ(bytes, "two::2\r\n");
  platform::fs::RemoveFile(file.Path());
}

TEST(ReaderWindow, FindListsEveryOccurrenceAndShowsTheClickedOne) {
  ReaderFixture f;
  const std::string book = MakeBook(2u << 20);
  f.Show(book, "t");
  const std::string word = G("书房");
  size_t expected = 0;
  // Counts non-overlapping occurrences by resuming each search just past the previous match.
  for (size_t at = book.find(word); at != std::string::npos; at = book.find(word, at + word.size())) ++expected;
  ASSERT_GT(expected, 10000u);
  DialogPlayer player([&](CReaderModalDlg& dlg) {
    auto& find = dynamic_cast<CFindTextDlg&>(dlg);
    // The case check box starts out checked.
    EXPECT_TRUE(find.m_checkCase->isChecked());
    find.m_editText->setText(QString::fromUtf8("书房"));
    // Enter reaches the find dialog.
    find.show();
    QTest::keyClick(find.m_editText, Qt::Key_Return);
    // The search runs in the background; WaitFor polls until it has finished.
    EXPECT_TRUE(WaitFor([&] { return !find.IsSearching(); }));
    EXPECT_EQ(static_cast<size_t>(find.m_listResult->GetItemCount()), expected);
    // A row near the end is picked so the jump goes deep into the book, past page 100.
    const int row = find.m_listResult->GetItemCount() - 3;
    // Column 1 holds the byte offset of the match; column 2 holds text that starts with the match.
    const int offset = std::stoi(find.m_listResult->GetItemText(row, 1));
    EXPECT_EQ(find.m_listResult->GetItemText(row, 2).substr(0, word.size()), word);
    find.m_listResult->SetRowSelected(row, true);
    find.OnClickResult();
    int page = 0, column = 0, r = 0;
    f.reader->m_pageView->Paginator().OffsetToPosition(offset, page, column, r);
    EXPECT_EQ(f.Page(), page);
    EXPECT_GT(page, 100);
    // The matched cell is marked selected, with the value 1.
    EXPECT_EQ(f.reader->m_pageView->Layout().m_selection[r][column], 1);
    // The status line and the page box name the page shown, not the one before the jump.
    const std::string shown = "当前第" + std::to_string(page + 1) + "页 第" +
                              std::to_string(page * f.reader->m_pageView->Layout().m_rows + 1) + "行";
    EXPECT_NE(f.Status().find(shown), std::string::npos) << f.Status();
    EXPECT_EQ(f.reader->m_editPage->text().toStdString(), std::to_string(page + 1));
    // The find dialog stays open after the jump.
    EXPECT_TRUE(find.isVisible());

    // Without the check box letter case is ignored.
    find.m_checkCase->setChecked(false);
    find.m_editText->setText("the OLD");
    find.OnOK();
    EXPECT_TRUE(WaitFor([&] { return !find.IsSearching(); }));
    // Ignoring case, "the OLD" matches "The Old" in each paragraph.
    EXPECT_GT(find.m_listResult->GetItemCount(), 1000);
    return static_cast<int>(QDialog::Rejected);
  });
  f.reader->OnButtonFind();
}

TEST(ReaderWindow, FindCanBeStoppedAndKeepsWhatItFound) {
  ReaderFixture f;
  f.Show(MakeBook(8u << 20), "t");
  // The paginator's own text is used, so the reference offsets come from the same bytes the dialog
  // searches.
  const std::string& text = f.reader->m_pageView->Paginator().Text();
  // The full case-sensitive list is the reference for the rows a stopped search keeps.
  const std::vector<int> all = FindAllOccurrences(text, G("书房"), true);
  DialogPlayer player([&](CReaderModalDlg& dlg) {
    auto& find = dynamic_cast<CFindTextDlg&>(dlg);
    find.m_editText->setText(QString::fromUtf8("书房"));
    // The 8 MiB book keeps the search running when it is checked just below.
    find.OnOK();
    EXPECT_TRUE(find.IsSearching());
    EXPECT_EQ(find.m_btnFind->text(), QString::fromUtf8("停止"));
    find.OnOK();  // the same button stops it
    // Stopping is immediate: IsSearching is false as soon as the second OnOK returns.
    EXPECT_FALSE(find.IsSearching());
    EXPECT_EQ(find.m_btnFind->text(), QString::fromUtf8("查找"));
    EXPECT_EQ(find.windowTitle(), QString::fromUtf8("内容查找"));
    const int kept = find.m_listResult->GetItemCount();
    // The rows kept are the first matches in order, a prefix of the full list.
    EXPECT_LE(static_cast<size_t>(kept), all.size());
    for (int row = 0; row < kept && static_cast<size_t>(row) < all.size(); ++row)
      EXPECT_EQ(find.m_listResult->GetItemText(row, 1), std::to_string(all[row]));

    // A new search lists its own rows only, whatever the stopped one had still queued.
    find.m_editText->setText("Reader");
    find.OnOK();
    EXPECT_TRUE(WaitFor([&] { return !find.IsSearching(); }));
    const std::vector<int> readers = FindAllOccurrences(text, "Reader", true);
    EXPECT_EQ(static_cast<size_t>(find.m_listResult->GetItemCount()), readers.size());
    if (readers.size() > 7) {
      EXPECT_EQ(find.m_listResult->GetItemText(7, 1), std::to_string(readers[7]));
      // The text column shows the match followed by the next 4 bytes; 6 is the length of "Reader".
      EXPECT_EQ(find.m_listResult->GetItemText(7, 2), "Reader" + text.substr(readers[7] + 6, 4));
    }
    return static_cast<int>(QDialog::Rejected);
  });
  f.reader->OnButtonFind();
}

TEST(ReaderWindow, AutomaticPagingTurnsOnItsTimerAndEscapeSwitchesItOff) {
  ReaderFixture f;
  f.Show(MakeBook(200000), "t");
  {
    DialogPlayer player([](CReaderModalDlg& dlg) {
      auto& autoPage = dynamic_cast<CAutoPageDlg&>(dlg);
      // The seconds box starts at 0, with automatic paging off.
      EXPECT_EQ(autoPage.m_editSeconds->text(), "0");
      autoPage.m_editSeconds->setText("1");
      autoPage.OnOK();
      return autoPage.result();
    });
    f.reader->OnButtonAutoPage();
  }
  EXPECT_EQ(f.reader->m_autoPageSeconds, 1);
  // With a 1 second interval the timer reaches page index 2 well within the 20 second limit.
  EXPECT_TRUE(WaitFor([&] { return f.Page() >= 2; }, 20000));
  {
    DialogPlayer player([](CReaderModalDlg& dlg) {
      auto& autoPage = dynamic_cast<CAutoPageDlg&>(dlg);
      EXPECT_EQ(autoPage.m_editSeconds->text(), "1");
      autoPage.show();
      // Escape in the seconds box cancels the dialog and also switches automatic paging off, as
      // the checks below show.
      QTest::keyClick(autoPage.m_editSeconds, Qt::Key_Escape);
      return autoPage.result();
    });
    f.reader->OnButtonAutoPage();
  }
  EXPECT_EQ(f.reader->m_autoPageSeconds, 0);
  EXPECT_FALSE(f.reader->m_autoPageTimer.isActive());
}

TEST(ReaderWindow, PageTextShowsOneLinePerRow) {
  ReaderFixture f;
  // 500 letters and no line ends, so every row is filled by wrapping.
  f.Show(std::string(500, 'a'), "t");
  const CPageLayout& layout = f.reader->m_pageView->Layout();
  DialogPlayer player([&](CReaderModalDlg& dlg) {
    auto& text = dynamic_cast<CPageTextDlg&>(dlg);
    const QStringList lines = text.m_editText->toPlainText().split('\n');
    EXPECT_EQ(lines.size(), layout.m_rows + 1);  // every row, then the end of the last line
    // The first line holds exactly as many characters as the first row.
    EXPECT_EQ(lines[0].size(), layout.m_lineLength[0]);
    return static_cast<int>(QDialog::Accepted);
  });
  f.reader->OnButtonViewPage();
}

TEST(ReaderWindow, DisplaySettingsRelayOutAreStoredAndReadByTheNextReader) {
  ReaderFixture f;
  f.Show(MakeBook(300000), "t");
  f.reader->m_editPage->setText("5");
  f.reader->OnButtonGotoPage();
  const int first = f.reader->ShownOffset();
  const int columns = f.reader->m_pageView->Layout().m_columns;
  DialogPlayer player([&](CReaderModalDlg& dlg) {
    auto& ds = dynamic_cast<CDisplaySettingsDlg&>(dlg);
    // The defaults are shown: a cell width of 16 and the text colour as "RGB(r,g,b)".
    EXPECT_EQ(ds.m_editCellWidth->text(), "16");
    EXPECT_EQ(ds.m_text.edit->text(), "RGB(255,0,0)");
    ds.m_editCellWidth->setText("30");
    ds.m_editLineHeight->setText("250");  // out of range: 14
    ds.m_text.edit->setText("rgb(300, 20,5)");
    ds.m_checkLineNumbers->setChecked(true);
    ds.m_editShadowX->setText("99999999999");  // any number is taken, within what can be drawn
    ds.m_editShadowY->setText("-3");
    ds.OnButtonApply();
    // Applied at once, the dialog still open.
    EXPECT_EQ(f.reader->m_pageView->Layout().m_display.m_cellWidth, 30);
    // A shadow offset too large to draw is held at kMaxShadowOffset.
    EXPECT_EQ(f.reader->m_pageView->Layout().m_display.m_shadowX, DisplaySettings::kMaxShadowOffset);
    EXPECT_EQ(f.reader->m_pageView->Layout().m_display.m_shadowY, -3);
    // Changed after Apply and then closed with Rejected, so the shadow stays on, as m_shadow == 1
    // below shows.
    ds.m_checkShadow->setChecked(false);
    return static_cast<int>(QDialog::Rejected);  // "关闭": what was applied stays
  });
  f.reader->OnButtonSettings();
  const CPageLayout& layout = f.reader->m_pageView->Layout();
  EXPECT_EQ(layout.m_display.m_cellWidth, 30);
  EXPECT_EQ(layout.m_display.m_lineHeight, 14);
  // rgb(300, 20,5) is stored as 0x0005142C: blue 5 in the third byte, green 20 (0x14) in the
  // second, and red 300 kept as its low byte 44 (0x2C).
  EXPECT_EQ(layout.m_display.m_textColour, 0x0005142Cu);
  EXPECT_EQ(layout.m_display.m_shadow, 1);
  // Wider cells leave fewer columns.
  EXPECT_LT(layout.m_columns, columns);
  // The first character shown before stays on the page.
  const int start = layout.m_lineStart[0];
  // The last row on the current page, which is shorter on a partial last page: with 30 rows, 100
  // lines and page 3, min(30, 10) - 1 gives row 9.
  int endRow = std::min(layout.m_rows, layout.m_lineCount - f.Page() * layout.m_rows) - 1;
  EXPECT_LE(start, first);
  // The first character shown before the change lies between the start of the first row and the
  // end of the last row.
  EXPECT_GE(layout.m_lineStart[endRow] + layout.m_lineLength[endRow], first);
  EXPECT_EQ(f.folder.Read("data/showcfg3.dat").size(), 6116u);

  // A new reader on the same page loads the stored settings and gets the same display.
  CReaderDlg next(f.page);
  EXPECT_EQ(next.m_pageView->Layout().m_display, layout.m_display);
}

TEST(ReaderWindow, DamagedSettingsBookmarksAndPositionsNeverStopTheReader) {
  ReaderFixture f;
  // A settings record cut short inside the cell sizes, with a zero cell width.
  std::string settings(72, '\0');
  f.folder.WriteBytes("data/showcfg3.dat", settings);
  std::string junk;
  // Damaged text: stray lead bytes, lone separators, runs without line ends (a NUL ends a
  // text file of this format, so there is none).
  for (int i = 1; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 255 + 1));
  const std::string title = "damaged" + std::to_string(getpid());
  const CBookmarkFile file(title);
  CreatePathFolders(file.Path());
  // Junk, then one readable bookmark at 40 and one whose offset is beyond the range of int.
  platform::fs::WriteFileAtomic(file.Path(), junk + "\r\nok::40\r\n" + "x::99999999999\r\n");
  f.folder.WriteBytes("data/lable_now.ini", junk);
  // Reloads the stored positions from the junk just written.
  g_readPosStore.Load();

  CReaderDlg reader(f.page);
  reader.resize(900, 600);
  reader.SetText(MakeBook(100000));
  reader.SetTitle(title);
  reader.LayoutControls();
  // Even with a zero cell width from the settings, the layout has more than one column.
  EXPECT_GT(reader.m_pageView->Layout().m_columns, 1);
  EXPECT_GT(reader.m_pageView->Layout().m_pageCount, 1);
  reader.RestoreReadPos("open_x");
  QMenu* menu = reader.BuildBookmarkMenu();
  // At least the two readable lines are listed.
  ASSERT_GE(BookmarkItems(menu).size(), 2u);
  // The readable bookmark still jumps; an absurd offset shows the last page.
  for (QAction* action : menu->actions()) {
    if (action->text() == "ok") {
      action->trigger();
      // Offset 40 lies on the first page.
      EXPECT_EQ(reader.m_pageView->CurrentPage(), 0);
    }
    // Each bookmark entry is triggered in menu order, and afterwards the last page must be
    // showing.
    if (action->data().toInt() >= 1325 && action->data().toInt() < 1525) action->trigger();
  }
  EXPECT_EQ(reader.m_pageView->CurrentPage(), reader.m_pageView->Layout().m_pageCount - 1);
  std::filesystem::remove(platform::fs::ToPosix(file.Path()));
}

TEST(ReaderWindow, ExitStoresThePositionOfEveryOpenReaderBeforeSaving) {
  ReaderFixture f;
  f.Show(MakeBook(500000), "t");
  f.reader->RestoreReadPos("open_exit.txt");
  f.reader->OnButtonLastPage();
  const int shown = f.reader->ShownOffset();
  // Destroying the whole frame, not just the page, must still store the shown position.
  f.fixture.frame->DestroyWindow();
  EXPECT_EQ(g_readPosStore.Get("open_exit.txt"), shown);
}

}  // namespace

#include "foundation/config/AppSettings.h"
#include "reader/dict/EnglishDict.h"
#include "reader/widgets/LinkButton.h"
#include "reader/widgets/WordCardButton.h"
#include "reader/scroll/ScrollGlobals.h"
#include "reader/scroll/ScrollPagingDlg.h"
#include "shell/tabs/PageTabBar.h"

namespace {

// "Sentence 1." to "Sentence count.", a line each.
std::string Sentences(int count) {
  std::string text;
  // One sentence per CR LF line, so each row is read as its own utterance.
  for (int i = 1; i <= count; ++i) text += "Sentence " + std::to_string(i) + ".\r\n";
  return text;
}

TEST(ReaderWindowVoice, ReadsThePageInOrderTurnsPagesAndStops) {
  SpeechRecorder recorder;
  ReaderFixture f;
  f.Show(Sentences(400), "t");
  // Rows per page, used below to tell when reading has moved past the first page.
  const int rows = f.reader->m_pageView->Layout().m_rows;
  {
    DialogPlayer player([&](CReaderModalDlg& dlg) {
      auto& voice = dynamic_cast<CVoiceSettingsDlg&>(dlg);
      // Opening the dialog selected a voice but spoke nothing.
      EXPECT_GT(voice.m_listVoices->GetCount(), 0);
      // Opening the dialog selected the first voice.
      EXPECT_EQ(voice.m_listVoices->GetCurSel(), 0);
      EXPECT_TRUE(recorder.Utterances().empty());
      // -25 is below the range of rates.
      voice.m_editRate->setText("-25");
      voice.OnOK();
      return voice.result();
    });
    f.reader->m_btnVoice->click();
  }
  EXPECT_EQ(f.reader->m_btnVoice->text(), QString::fromUtf8("停止阅读"));
  // Read succeeds, so OK stored the voice settings.
  EXPECT_EQ(VoiceSettings().Read() ? 0 : 1, 0);
  VoiceSettings stored;
  stored.Read();
  EXPECT_EQ(stored.m_rate, -10);  // a typed rate below -10 is the slowest, not the fastest

  // rows + 2 utterances means reading has gone past every row of the first page.
  ASSERT_TRUE(WaitFor([&] { return static_cast<int>(recorder.Texts().size()) >= rows + 2; }, 20000));
  EXPECT_GE(f.Page(), 1);
  f.reader->m_btnVoice->click();
  EXPECT_EQ(f.reader->m_btnVoice->text(), QString::fromUtf8("语音阅读"));
  // The button stays disabled while the reading winds down, and is enabled again once it has
  // stopped.
  EXPECT_FALSE(f.reader->m_btnVoice->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return f.reader->m_btnVoice->isEnabled(); }, 10000));
  const std::vector<std::string> spoken = recorder.Texts();
  // The i-th utterance is "Sentence i+1.": nothing skipped, nothing repeated.
  for (size_t i = 0; i < spoken.size(); ++i) EXPECT_EQ(spoken[i], "Sentence " + std::to_string(i + 1) + ".");
  Pump(300);
  // After 300 ms nothing more has been spoken.
  EXPECT_EQ(recorder.Texts().size(), spoken.size());
}

TEST(ReaderWindowVoice, ClosingThePageWhileReadingStopsTheReading) {
  SpeechRecorder recorder(5);
  ReaderFixture f;
  f.Show(Sentences(100), "t");
  // Default settings, so reading starts without the dialog.
  f.reader->m_voiceSettings = VoiceSettings();
  f.reader->StartVoiceRead();
  ASSERT_TRUE(WaitFor([&] { return !recorder.Texts().empty(); }));
  // A weak_ptr does not keep the job alive; its expiry shows the reader released the job after the
  // page closed.
  std::weak_ptr<VoiceReadJob> job = f.reader->m_voiceJob;
  f.page->DestroyWindow();
  ASSERT_TRUE(WaitFor([&] { return job.expired(); }, 10000));
  const size_t spoken = recorder.Texts().size();
  Pump(200);
  EXPECT_EQ(recorder.Texts().size(), spoken);
}

TEST(ReaderWindowVoice, ALastPageOfFullWidthBlanksEndsTheReadingOneWithASentenceRepeats) {
  // Chinese paragraphs are indented with full-width blanks, so a book may end on rows that
  // hold nothing else.
  std::string indents;
  // Each row holds two full-width blanks and a line end.
  for (int i = 0; i < 200; ++i) indents += G("　　\r\n");
  const struct {
    std::string tail;
    bool ends;
  } cases[] = {{indents, true}, {indents.substr(0, 3 * G("　　\r\n").size()) + G("　　最后一句。　"), false}};
  for (const auto& c : cases) {
    SpeechRecorder recorder(30);  // a sound card taking the sound in real time
    ReaderFixture f;
    f.Show(Sentences(50) + c.tail, "t");
    f.reader->OnButtonLastPage();
    const int last = f.Page();
    // The page text trims to nothing exactly in the case where reading must end.
    EXPECT_EQ(TrimAllBlanks(f.reader->PageText()).empty(), c.ends) << U(f.reader->PageText());
    {
      // Accepted at once with the dialog's current settings.
      DialogPlayer player([](CReaderModalDlg&) { return static_cast<int>(QDialog::Accepted); });
      f.reader->m_btnVoice->click();
    }
    if (c.ends) {
      ASSERT_TRUE(WaitFor([&] { return !f.reader->IsVoiceReading(); }, 10000));
      EXPECT_TRUE(recorder.Texts().empty());
    } else {
      const std::string sentence = "<speak><voice xml:lang=\"cmn\">最后一句。</voice></speak>";
      auto times = [&] {
        const std::vector<std::string> texts = recorder.Texts();
        return std::count(texts.begin(), texts.end(), sentence);
      };
      // Hearing the sentence twice shows that reading repeats a last page that has a sentence
      // instead of stopping.
      ASSERT_TRUE(WaitFor([&] { return times() >= 2; }, 20000));
      EXPECT_TRUE(f.reader->IsVoiceReading());
      f.reader->m_btnVoice->click();  // 停止阅读
      ASSERT_TRUE(WaitFor([&] { return f.reader->m_btnVoice->isEnabled(); }, 10000));
    }
    // In both cases the page never moves.
    EXPECT_EQ(f.Page(), last);
    EXPECT_EQ(f.reader->m_btnVoice->text(), QString::fromUtf8("语音阅读"));
  }
}

// Four bytes, low byte first: 2 gives 02 00 00 00.
std::string Int32(int32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
  return out;
}

TEST(ReaderWindowWords, ClickOnAnEnglishWordShowsTheCardAndSpeaksIt) {
  SpeechRecorder recorder;
  ReaderFixture f;
  AppSettings::SetOverride("[DICT_XOR_BYTE]", "0x5A");
  std::string records;
  // Each record is word, pronunciation and meaning, each followed by a tab.
  for (const std::string& r : {std::string("book\tbuk\t") + G("书") + "\t", std::string("read\tri:d\t") + G("读") + "\t"}) {
    std::string scrambled = r;
    for (char& c : scrambled) c = static_cast<char>(c ^ 0x5A);
    // A record is the 4-byte length of the plain record followed by its bytes XOR-ed with 0x5A,
    // the byte set in the override above.
    records += Int32(static_cast<int32_t>(r.size())) + scrambled;
  }
  // The file is "BDC-100", the record count 2, then the records.
  f.folder.WriteBytes("data/eng3.db", "BDC-100" + Int32(2) + records);
  f.folder.WriteBytes("data/main.htm", "[READER_ENGLISH_EXPLAIN]\r\nabout:blank#WORD_WORD\r\n");
  // A fresh dictionary, so the word lookup reads the files just written.
  g_englishDict = CEnglishDict();
  const std::string text = G("我们 I love Books 很多");
  f.Show(text, "t");

  // The cell of the 'o' of "Books" in row 0 under the mouse.
  const CPageViewModel& view = f.reader->m_pageView->View();
  const CPageLayout& layout = view.Layout();
  const int column = static_cast<int>(text.find("Books")) + 1;
  // 2 pixels into the cell, in row 0.
  const QPoint at(view.Margin() + column * layout.ColumnPitch() + 2, 2);
  SendMouse(f.reader->m_pageView, QEvent::MouseButtonPress, at);
  SendMouse(f.reader->m_pageView, QEvent::MouseButtonRelease, at);
  // The status line shows the dictionary word "Book" and its meaning, although the text reads
  // "Books".
  EXPECT_EQ(f.Status(), " Book : 书");
  EXPECT_EQ(f.reader->m_wordCard->Word(), "Book");
  EXPECT_TRUE(f.reader->m_wordCard->isVisible());
  EXPECT_TRUE(f.reader->m_linkExplain->isVisible());
  // The word is spoken in the background.
  ASSERT_TRUE(WaitFor([&] { return !recorder.Texts().empty(); }));
  EXPECT_EQ(recorder.Texts()[0], "Book");

  const int pages = f.fixture.frame->m_tabBar->GetTabCount();
  f.reader->m_linkExplain->click();
  // The explain link opens one more page tab.
  EXPECT_EQ(f.fixture.frame->m_tabBar->GetTabCount(), pages + 1);

  // An unknown word: the status line only.
  f.reader->OnWordClicked("love");
  // An unknown word gives a status line with a blank meaning and no card.
  EXPECT_EQ(f.Status(), " love  ");
  // The next page change brings the full status line back.
  f.reader->OnButtonFirstPage();
  EXPECT_FALSE(f.reader->m_wordCard->isVisible());
  // Clears the dictionary override for the tests that follow.
  AppSettings::ClearOverrides();
}

}  // namespace

namespace {

TEST(ReaderWindowBookstore, ArticleButtonComesFirstAndItsMenuPassesTheArticle) {
  WorkFolder folder;
  CFakeFrameHost frame;
  // The current frame host is saved and restored at the end, so the fake host serves only this
  // test.
  IFrameHost* old = FrameHost();
  SetFrameHost(&frame);
  {
    CReaderDlg reader;
    reader.resize(1000, 600);
    reader.LayoutControls();
    const int settingsX = reader.m_btnSettings->x();
    const std::string article = G("正文\r\n第二行\r\n来源: http://127.0.0.1/a.htm");
    reader.m_articleRecord = "record#1#";
    // The bookstore button is shown before the layout runs, so it takes the first place in the
    // row.
    reader.ShowBookstoreButton();
    reader.SetText(article);
    reader.LayoutControls();
    EXPECT_TRUE(reader.m_btnBookstore->isVisibleTo(&reader));
    // At x = 3 and 90 wide; the settings button moves right by 93, the width plus a 3-pixel gap.
    EXPECT_EQ(reader.m_btnBookstore->geometry(), QRect(3, 5, 90, 22));
    EXPECT_EQ(reader.m_btnSettings->x(), settingsX + 93);
    reader.OnMenuArticleUrl();
    reader.OnMenuEditArticle();
    reader.OnMenuDeleteArticle();
    // Each of the three menu handlers sends one command to the frame host, in the order they are
    // called.
    ASSERT_EQ(frame.commands.size(), 3u);
    EXPECT_EQ(frame.commands[0].id, 32781);
    EXPECT_EQ(frame.commands[1].id, 32783);
    EXPECT_EQ(frame.commands[2].id, 32782);
    for (const auto& c : frame.commands) {
      EXPECT_EQ(c.record, "record#1#");
      EXPECT_EQ(c.text, article);  // as handed over, carriage returns and all
    }
  }
  SetFrameHost(old);
}

TEST(ReaderWindowVoice, WithoutASoundDeviceTheReadingStopsOnItsPageAndSaysWhy) {
  // No sample sink: the tests' machine has no sound device (KADRO_SPEECH_OUTPUT=none).
  MessageBoxRecorder boxes;
  ReaderFixture f;
  f.Show(Sentences(400), "t");
  f.reader->m_editPage->setText("3");
  // Page 3 is index 2.
  f.reader->OnButtonGotoPage();
  {
    DialogPlayer player([](CReaderModalDlg&) { return static_cast<int>(QDialog::Accepted); });
    f.reader->m_btnVoice->click();
  }
  // The message box comes from the reading in the background, so the test waits for it.
  ASSERT_TRUE(WaitFor([&] { return !boxes.texts.empty(); }, 10000));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"无法播放语音，语音阅读已停止：声音输出已关闭(KADRO_SPEECH_OUTPUT=none)"});
  // Reading stopped on the page where it began.
  EXPECT_EQ(f.Page(), 2);
  EXPECT_EQ(f.reader->m_btnVoice->text(), QString::fromUtf8("语音阅读"));
  EXPECT_TRUE(f.reader->m_btnVoice->isEnabled());
  EXPECT_FALSE(f.reader->IsVoiceReading());
}

TEST(ReaderWindow, ScrollReadingOpensAPageWithTheReadersText) {
  ReaderFixture f;
  f.Show(G("第一行\r\n第二行"), G("滚动书"));
  MessageBoxRecorder boxes;  // the new page says when its scroll template is missing
  const int pages = f.fixture.frame->m_tabBar->GetTabCount();
  // The hook runs instead of the paging dialog, checking the size it was given and setting a page
  // size of 100 KB.
  CReaderDlg::s_runScrollPaging = [](CScrollPagingDlg& dlg) {
    // The size counts CR LF as a single LF: two GBK lines of 6 bytes each plus one LF is 13 bytes.
    EXPECT_EQ(dlg.m_sizeBytes, static_cast<int>(G("第一行\n第二行").size()));
    dlg.m_pageSizeKb = 100;
    return static_cast<int>(QDialog::Accepted);
  };
  f.reader->OnButtonScrollRead();
  // Reset, so later tests run the real dialog.
  CReaderDlg::s_runScrollPaging = nullptr;
  EXPECT_EQ(f.fixture.frame->m_tabBar->GetTabCount(), pages + 1);
  // The scroll view takes the reader's line height.
  EXPECT_EQ(g_scrollLineHeight, f.reader->m_pageView->Layout().m_display.m_lineHeight);
}

TEST(ReaderWindow, ThePageBoxShowsSevenDigitPageNumbersWhole) {
  ReaderFixture f;
  f.Show(Sentences(10), "t");
  QLineEdit* box = f.reader->m_editPage;
  // Where the edit paints its cursor, which is where it has scrolled its text to.
  auto cursorX = [box](int position) {
    box->setCursorPosition(position);
    box->grab();  // the edit works out its scrolling when it paints
    // The x of the cursor rectangle shows how far the edit has scrolled its text.
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
  };
  for (const char* number : {"1", "142341", "1000000", "8888888", "9999999"}) {
    box->setText(number);
    const int start = cursorX(0);
    const int end = cursorX(box->text().size());
    // Nothing scrolled out of sight: with the cursor behind the last digit the first digit
    // is still where it was, a whole number's width before it.
    EXPECT_NEAR(end - start, box->fontMetrics().horizontalAdvance(box->text()), 1) << number;
  }
  // Its place in the row: after the next-page button, before the go button.
  EXPECT_EQ(box->x(), f.reader->m_btnNext->geometry().right() + 1 + 3);
  EXPECT_EQ(f.reader->m_btnGoto->x(), box->geometry().right() + 1 + 3);
  EXPECT_GE(box->width(), 40);
}

TEST(ReaderWindow, StatusLineCountsPagesLinesAndCharacters) {
  ReaderFixture f;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\n";
  f.Show(text, "t");
  const CPageLayout& layout = f.reader->m_pageView->Layout();
  f.reader->m_editPage->setText("3");
  f.reader->OnButtonGotoPage();
  // 300 bytes is enough for the formatted status line.
  char expected[300];
  snprintf(expected, sizeof expected,
           "(PageUp或←:上一页) (PageDown或→:下一页)共%d页 %d行 %d字符, 当前第3页 第%d行 第%d字符, 每页: %d行 %d列",
           layout.m_pageCount, 300, static_cast<int>(text.size()), 2 * layout.m_rows + 1,
           static_cast<int>(text.find("line " + std::to_string(2 * layout.m_rows) + "\n")), layout.m_rows,
           layout.m_columns);
  EXPECT_EQ(f.Status(), expected);
  EXPECT_EQ(f.reader->m_editPage->text(), "3");
}

}  // namespace

namespace {

TEST(ReaderWindowPictures, StretchTileAndCentreDrawTheBackgroundPicture) {
  WorkFolder folder;
  // A 4x4 green picture with only its top-left pixel red.
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::green);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.Env().Drive('C') + "/p.bmp"), "BMP"));
  CReaderDlg reader;
  // "C:\\p.bmp" is looked up on the work folder's drive C, where the picture was just saved.
  reader.m_background.Load("C:\\p.bmp");
  ASSERT_NE(reader.m_background.Bitmap(), nullptr);
  DisplaySettings& display = reader.m_pageView->Layout().m_display;
  // m_picture = 1 turns the background picture on.
  display.m_picture = 1;
  auto draw = [&](int mode, QSize size) {
    display.m_fitMode = mode;
    QImage target(size, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter dc(&target);
    reader.DrawBackground(dc, target.rect());
    return target;
  };
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
  QImage stretched = draw(DisplaySettings::kFitStretch, {20, 20});
  // Stretched from 4 to 20 pixels, each source pixel covers 5x5, so (3, 3) is red and (10, 10) is
  // green.
  EXPECT_EQ(stretched.pixel(3, 3), red);
  EXPECT_EQ(stretched.pixel(10, 10), green);
  QImage tiled = draw(DisplaySettings::kFitTile, {10, 10});
  // Tiles are 4 pixels apart, so (4, 4) is the top-left of the second tile and is red.
  EXPECT_EQ(tiled.pixel(4, 4), red);
  EXPECT_EQ(tiled.pixel(8, 8), red);  // the third tile, clipped at the edge
  EXPECT_EQ(tiled.pixel(9, 9), green);
  QImage centred = draw(DisplaySettings::kFitCentre, {10, 10});
  // Centred in 10x10 the picture starts at (3, 3), which is red; (1, 1) is outside it and stays
  // black.
  EXPECT_EQ(centred.pixel(3, 3), red);
  EXPECT_EQ(centred.pixel(1, 1), black);
  // A picture larger than the rectangle: its middle part.
  QImage small = draw(DisplaySettings::kFitCentre, {2, 2});
  // The middle 2x2 of the picture starts at its pixel (1, 1), which is green.
  EXPECT_EQ(small.pixel(0, 0), green);
  EXPECT_EQ(draw(7, {10, 10}).pixel(0, 0), black);  // an unknown mode draws nothing
}

}  // namespace
