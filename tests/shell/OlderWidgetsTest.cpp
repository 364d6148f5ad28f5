// The older widgets: the file splitter and its dialog, the hover link button's commands,
// the older tab strip's layout and closing rules, the tab item strip.
#include "foundation/widgets/ItemStrip.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "res/SplitterIds.h"
#include "shell/older/FileSplitter.h"
#include "shell/older/FileSplitterDlg.h"
#include "shell/older/HoverLinkButton.h"
#include "shell/older/OldTabBar.h"
#include "shell/older/PageTabCtrl.h"
#include "shell/older/TabItemStrip.h"
#include "shell/page/BrowserPageDlg.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <climits>

namespace {

std::vector<std::string> Pieces(const std::string& text, int64_t size) {
  std::vector<std::string> out;
  for (const auto& [start, length] : CFileSplitter::CutPieces(text, size)) out.push_back(text.substr(start, length));
  return out;
}

}  // namespace

TEST(FileSplitter, PieceSizesAreAtLeastOneByteAnd64Bit) {
  // Five pieces of three bytes: one byte each, three pieces, and the work ends.
  EXPECT_EQ(CFileSplitter::PieceSizeFromCount(3, 5), 1);
  EXPECT_EQ(Pieces("abc", CFileSplitter::PieceSizeFromCount(3, 5)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(CFileSplitter::PieceSizeFromCount(10, 4), 3);  // 2.5 rounds to 3
  EXPECT_EQ(CFileSplitter::PieceSizeFromCount(9, 4), 2);   // 2.25 rounds to 2
  EXPECT_EQ(CFileSplitter::PieceSizeFromCount(10, 0), 0);
  EXPECT_EQ(CFileSplitter::PieceSizeFromCount(6LL * 1024 * 1024 * 1024, 2), 3LL * 1024 * 1024 * 1024);
  EXPECT_EQ(CFileSplitter::PieceSizeFromUnit(3000, CFileSplitter::kMegaBytes), 3000LL * 1024 * 1024);
  EXPECT_GT(CFileSplitter::PieceSizeFromUnit(3000, CFileSplitter::kMegaBytes), INT_MAX);
  EXPECT_EQ(CFileSplitter::PieceSizeFromUnit(LLONG_MAX / 2, CFileSplitter::kKiloBytes), LLONG_MAX);
  EXPECT_EQ(CFileSplitter::PieceSizeFromUnit(0, CFileSplitter::kBytes), 0);
  EXPECT_EQ(Pieces("", 4).size(), 0u);
  EXPECT_EQ(Pieces("abc", 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FileSplitter, PiecesNeverCutACharacterAndAreNamedByAppending) {
  const std::string text = "a" + GBK("中文") + "b";
  EXPECT_EQ(Pieces(text, 2), (std::vector<std::string>{"a" + GBK("中"), GBK("文"), "b"}));
  // A byte of 0x80 or above goes with the byte after it, whatever that is; a four-byte
  // character (high, digit, high, digit) stays whole; a high byte that ends the text alone.
  using V = std::vector<std::string>;
  EXPECT_EQ(Pieces("A\x80" "B\x81\x30\x81\x30" "C", 2), (V{"A\x80" "B", "\x81\x30\x81\x30", "C"}));
  EXPECT_EQ(Pieces("\xFF\x0A\xB0\x7F", 1), (V{"\xFF\x0A", "\xB0\x7F"}));
  EXPECT_EQ(Pieces("\x81\x30\x81x" "ab\xB0", 3), (V{"\x81\x30\x81x", "ab\xB0"}));
  // The title is text, not a format: "%s%n" stays as it is.
  EXPECT_EQ(CFileSplitter::PiecePath("D:\\x\\%s%n.txt", 3), "D:\\x\\%s%n(00003).txt");
  EXPECT_EQ(CFileSplitter::PiecePath("D:\\x\\README", 12), "D:\\x\\README(00012).txt");
  EXPECT_EQ(CFileSplitter::PiecePath("D:\\x.y\\a.b.log", 1), "D:\\x.y\\a.b(00001).txt");
}

TEST(FileSplitter, FilterShowsFilesWithoutADot) {
  // The patterns of the "all files" entry, as the file dialog reads them.
  const QString filter = platform::GbkToQString(CFileSplitterDlg::FileFilter());
  const QString all = filter.split(";;").last();
  const QRegularExpression inParens(QStringLiteral("\\(([^)]*)\\)"));
  const QStringList patterns = inParens.match(all).captured(1).split(' ');
  EXPECT_TRUE(QDir::match(patterns, QStringLiteral("README")));
  EXPECT_TRUE(QDir::match(patterns, QStringLiteral("a.txt")));
}

TEST(FileSplitterDlg, SplitsTheChosenFileAndOpensItsFolder) {
  MakeSharedObjects();
  WorkFolder work;
  MessageBoxRecorder boxes;
  work.Env().WriteFile("drive_d/in/book", "abcdefg");
  std::vector<std::string> opened;
  platform::shell::SetHook([&](const platform::shell::ExecuteCall& call) {
    opened.push_back(call.file);
    return true;
  });
  platform::dialogs::Hooks hooks;
  hooks.messageBox = [&](const platform::dialogs::MessageBoxCall& call) {
    boxes.texts.push_back(platform::GbkToUtf8(call.text));
    return int(platform::dialogs::IDYES);
  };
  hooks.fileDialog = [](const std::string&, const std::string&) { return std::string("D:\\in\\book"); };
  platform::dialogs::SetHooks(hooks);

  CFileSplitterDlg dlg;
  dlg.OnButtonSplitBySize();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"文件的分隔大小必须大于0"});
  dlg.m_pieceSize->setText("3");
  dlg.OnButtonSplitBySize();
  EXPECT_EQ(boxes.texts.back(), "文件未找到");
  dlg.OnButtonChooseFile();
  EXPECT_EQ(dlg.m_fileSize->text().toStdString(), "文件大小: 7 字节");
  dlg.m_count->setText("-1");
  dlg.OnButtonSplitByCount();
  EXPECT_EQ(boxes.texts.back(), "文件的等分份数必须大于1");

  // Seven bytes in 5 000 000 000 pieces: one byte a piece, seven pieces.
  dlg.m_count->setText("5000000000");
  dlg.OnButtonSplitByCount();
  EXPECT_EQ(boxes.texts.back(), "分割完成,是否查看文件?");
  EXPECT_EQ(opened, std::vector<std::string>{"D:\\in\\"});
  ASSERT_EQ(dlg.m_progress->count(), 8);
  EXPECT_EQ(dlg.m_progress->item(0)->text().toStdString(), "分割文件: D:\\in\\book");
  EXPECT_EQ(dlg.m_progress->item(7)->text().toStdString(), "生成文件: D:\\in\\book(00007).txt");
  EXPECT_EQ(dlg.m_progress->currentRow(), 7);
  EXPECT_EQ(work.Env().ReadFile("drive_d/in/book(00007).txt"), "g");

  // Method one in KB: one piece.
  dlg.m_unit->setCurrentIndex(CFileSplitter::kKiloBytes);
  dlg.m_pieceSize->setText("1");
  dlg.OnButtonSplitBySize();
  EXPECT_EQ(work.Env().ReadFile("drive_d/in/book(00001).txt"), "abcdefg");
  platform::shell::SetHook(nullptr);
}

TEST(HoverLinkButton, CommandWordsRunInTheirOrder) {
  using A = CHoverLinkButton::Action;
  auto actions = CHoverLinkButton::ParseCommand("URL*KADRON*third*tool*tool.exe*QMSOFT*MSGBOX*");
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0].m_kind, A::kMessageBox);
  EXPECT_EQ(actions[0].m_args, std::vector<std::string>{"third"});
  EXPECT_EQ(actions[1].m_kind, A::kLaunchTool);
  EXPECT_EQ(actions[1].m_args, (std::vector<std::string>{"third", "tool", "tool.exe"}));
  EXPECT_EQ(actions[2].m_kind, A::kOpenUrl);
  EXPECT_EQ(actions[3].m_kind, A::kLinkSearch);
  EXPECT_EQ(actions[3].m_args[0], "URL*KADRON*third*tool*tool.exe*QMSOFT*MSGBOX*");
  EXPECT_TRUE(CHoverLinkButton::ParseCommand("nothing*here").empty());
  actions = CHoverLinkButton::ParseCommand("MSGBOX");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].m_args[0], "");
}

TEST(OldTabBar, LayoutScrollingAndClosingRules) {
  MakeSharedObjects();
  MessageBoxRecorder boxes;
  COldTabBar bar;
  bar.resize(1000, 40);
  auto* main = new CBrowserPageDlg;
  main->m_kind = CBrowserPageDlg::kMainPage;
  auto* fixed = new CBrowserPageDlg;
  fixed->m_closable = 0;
  bar.AddTab("main", main, true);
  bar.AddTab("fixed", fixed, false);
  std::vector<QPointer<CBrowserPageDlg>> plain;
  for (int i = 0; i < 5; ++i) {
    plain.push_back(new CBrowserPageDlg);
    bar.AddTab("p" + std::to_string(i), plain.back(), false);
  }
  // Four tabs fit left of 1000 - 152; the new-page button follows them, the scroll buttons
  // move behind it; the menu button keeps the right end.
  EXPECT_EQ(bar.m_visibleCount, 4);
  EXPECT_EQ(bar.m_newButton, QRect(680, 0, 35, 33));
  EXPECT_TRUE(bar.m_scrollShown);
  EXPECT_EQ(bar.m_scrollLeft, QRect(717, 0, 25, 23));
  EXPECT_EQ(bar.m_scrollRight, QRect(742, 0, 25, 23));
  EXPECT_EQ(bar.m_menuButton, QRect(938, 0, 60, 23));
  EXPECT_FALSE(bar.CanScrollLeft());
  bar.OnLButtonDown(QPoint(750, 10));
  EXPECT_EQ(bar.m_firstVisible, 1);
  EXPECT_EQ(bar.Scroll(1), 0);
  EXPECT_EQ(bar.Scroll(1), 0);
  EXPECT_EQ(bar.Scroll(1), 1);  // nothing more on the right
  bar.Scroll(-3);
  EXPECT_EQ(bar.m_firstVisible, 0);

  // The main page refuses with a message, a fixed page silently.
  EXPECT_EQ(bar.CloseTab(0), 1);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"主窗口不能关闭"});
  EXPECT_EQ(bar.CloseTab(1), 1);
  EXPECT_EQ(boxes.texts.size(), 1u);

  // A press on the current tab's close box closes it; the current index moves back.
  bar.OnLButtonDown(QPoint(3 * 170 + 20, 10));
  EXPECT_EQ(bar.m_current, 3);
  bar.OnLButtonDown(QPoint(3 * 170 + 170 - 10, 10));
  EXPECT_EQ(bar.GetTabCount(), 6);
  EXPECT_EQ(bar.m_current, 2);
  EXPECT_TRUE(plain[1].isNull());

  // A double click closes only after two clicks on the same tab.
  bar.OnLButtonDown(QPoint(2 * 170 + 20, 10));
  bar.OnLButtonDown(QPoint(3 * 170 + 20, 10));
  bar.OnLButtonDblClk(QPoint(3 * 170 + 20, 10));
  EXPECT_EQ(bar.GetTabCount(), 6);
  bar.OnLButtonDown(QPoint(3 * 170 + 20, 10));
  bar.OnLButtonDblClk(QPoint(3 * 170 + 20, 10));
  EXPECT_EQ(bar.GetTabCount(), 5);

  // A tab dragged more than 20 pixels onto another moves there; the current page stays current.
  bar.OnLButtonDown(QPoint(2 * 170 + 20, 10));
  CBrowserPageDlg* dragged = bar.GetTab(2).m_page;
  bar.OnMouseMove(QPoint(2 * 170 + 35, 10), true);
  EXPECT_EQ(bar.m_dragSource, 2);
  bar.OnMouseMove(QPoint(20, 10), true);
  bar.OnLButtonUp(QPoint(20, 10));
  EXPECT_EQ(bar.GetTab(0).m_page, dragged);
  EXPECT_EQ(bar.m_current, 0);
  EXPECT_EQ(bar.GetTab(1).m_page, main);
  EXPECT_FALSE(bar.Render().isNull());
  for (int i = bar.GetTabCount() - 1; i >= 0; --i) delete bar.GetTab(i).m_page;
}

TEST(TabItemStrip, SelectionFollowsTheHoveredItem) {
  MakeSharedObjects();
  CTabItemStrip strip;
  strip.resize(300, 30);
  strip.AddItem(QRect(0, 0, 100, 30), GBK("一"));
  strip.AddItem(QRect(100, 0, 100, 30), GBK("二"));
  EXPECT_EQ(strip.GetSelected(), 0);
  EXPECT_EQ(strip.ItemAt(QPoint(150, 10)), 1);
  EXPECT_EQ(strip.ItemAt(QPoint(250, 10)), -1);
  // Selected item painted in 0x86541E, another in 0xB3B3B3.
  const QImage image = strip.Render().toImage();
  EXPECT_EQ(image.pixelColor(50, 15), ColorRef(0x86541E));
  EXPECT_EQ(image.pixelColor(150, 15), ColorRef(0xB3B3B3));
  EXPECT_EQ(image.pixelColor(250, 15), ColorRef(0xF0F0F0));
  CPageTabCtrl tabs;
  tabs.resize(100, 50);
  EXPECT_FALSE(tabs.grab().isNull());
}

TEST(ItemStrip, ItemsHitAndCarryTheirTexts) {
  MakeSharedObjects();
  CItemStrip strip;
  strip.resize(300, 60);
  strip.SetTitle("tools");
  EXPECT_EQ(strip.AddItem(QRect(10, 20, 90, 24), "A", "a1", "a2", "a3"), 0);
  strip.AddItem(QRect(110, 20, 90, 24), "B", "b1", "b2", "b3");
  EXPECT_EQ(strip.HitTest(QPoint(150, 30)), 1);
  EXPECT_EQ(strip.HitTest(QPoint(250, 30)), -1);
  std::string t1 = "keep", t2, t3;
  EXPECT_EQ(strip.GetItemText(2, t1, t2, t3), 1);
  EXPECT_EQ(t1, "keep");
  EXPECT_EQ(strip.GetItemText(1, t1, t2, t3), 0);
  EXPECT_EQ(t1 + t2 + t3, "b1b2b3");
  const QImage image = strip.Render().toImage();
  EXPECT_EQ(image.pixelColor(15, 40), ColorRef(strip.m_itemColour));
  EXPECT_EQ(image.pixelColor(250, 40), ColorRef(strip.m_stripColour));
}
