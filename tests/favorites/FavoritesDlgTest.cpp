// The favourites dialog and its add/edit dialog offscreen: rows of both kinds, the refusals,
// add/edit/delete rewriting data\userkey.ini, the preset, opening pages and the frame's
// command.
#include "shell/favorites/FavoriteEditDlg.h"
#include "shell/favorites/FavoritesDlg.h"

#include "foundation/config/AppSettings.h"
#include "res/FavoritesIds.h"
#include "res/ShellIds.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/tabs/PageTabBar.h"

#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

namespace {

// The recommendation block that SetUp writes before every test. Its middle entry line has a single
// '*', so the dialog shows only two recommendation rows, and user rows therefore start at row 2
// throughout.
const char kMainHtm[] =
    "[TJ_BEGIN]\r\n推荐一*http://127.0.0.11/a*\r\nonly one star*http://bad/\r\n"
    "推荐二*http://127.0.0.12/b*\r\n[TJ_END]\r\n";

// Runs `act` on the next modal dialog of type T once it is the active modal widget.
template <class T>
void OnNextModal(std::function<void(T*)> act) {
  // A timer with no parent polls every 5 ms until the active modal widget casts to T. The tests
  // arm it before the click that opens the dialog and check the outcome as soon as that click
  // returns.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dlg) return;
    // Stopping before act runs keeps a modal that act leaves open, or a later one, from getting
    // act a second time.
    timer->stop();
    // deleteLater rather than delete, because the timer is still inside its own timeout signal
    // here.
    timer->deleteLater();
    act(dlg);
  });
  timer->start(5);
}

// Types into the edit dialog and presses "保存".
void FillAndSave(CFavoriteEditDlg* dlg, const std::string& descriptionUtf8, const std::string& urlUtf8) {
  dlg->m_editDescription->setText(QString::fromStdString(descriptionUtf8));
  dlg->m_editUrl->setText(QString::fromStdString(urlUtf8));
  // Buttons are found by object name, which holds the control's numeric id as a decimal string.
  // Button below uses the same rule.
  dlg->findChild<QPushButton*>(QString::number(favid::IDOK))->click();
}

QPushButton* Button(QWidget* dlg, int id) { return dlg->findChild<QPushButton*>(QString::number(id)); }

class FavoritesDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { work.WriteGbk("data/main.htm", kMainHtm); }
  // Rows as "kind|description|url" (UTF-8).
  static std::vector<std::string> Rows(const CFavoritesDlg& dlg) {
    // Columns 1 to 3 are kind, description and URL; column 0 is not compared. U converts each text
    // so it can be compared with UTF-8 literals.
    std::vector<std::string> rows;
    for (int i = 0; i < dlg.m_list->GetItemCount(); ++i)
      rows.push_back(U(dlg.m_list->GetItemText(i, 1)) + "|" + U(dlg.m_list->GetItemText(i, 2)) + "|" +
                     U(dlg.m_list->GetItemText(i, 3)));
    return rows;
  }
  WorkFolder work;
  // Collects the text of each message box in order as boxes.texts. This is how the tests prove
  // which refusals appeared.
  MessageBoxRecorder boxes;
};

TEST_F(FavoritesDlgTest, ListsRecommendationsThenUserFavorites) {
  work.WriteGbk("data/userkey.ini", "我的*http://127.0.0.13/*\r\n");
  CFavoritesDlg dlg;
  dlg.show();
  // The dialog and its list carry their resource ids as object names. The list's row style and
  // column count are checked as configured.
  EXPECT_EQ(dlg.objectName(), "186");
  EXPECT_EQ(dlg.m_list->objectName(), "1009");
  EXPECT_EQ(dlg.m_list->m_rowStyle, 3);
  EXPECT_EQ(dlg.m_list->m_columnCount, 4);
  // Recommendations come first in file order, then user favourites, told apart by the kind column.
  EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"系统推荐|推荐一|http://127.0.0.11/a",
                                                 "系统推荐|推荐二|http://127.0.0.12/b",
                                                 "用户收藏|我的|http://127.0.0.13/"}));
}

// Nothing is selected for the first three clicks, so each asks for a selection. Then row 0, a
// recommendation, is selected, and edit and delete refuse it. The five texts must appear in
// exactly this order, and neither the list nor userkey.ini may change.
TEST_F(FavoritesDlgTest, RecommendationsAndMissingSelectionAreRefused) {
  work.WriteGbk("data/userkey.ini", "keep*http://k/*\r\n");
  CFavoritesDlg dlg;
  dlg.show();
  Button(&dlg, favid::IDC_FAV_EDIT)->click();
  Button(&dlg, favid::IDC_FAV_DELETE)->click();
  Button(&dlg, favid::IDC_FAV_OPEN)->click();
  dlg.m_list->SetRowSelected(0, true);
  Button(&dlg, favid::IDC_FAV_EDIT)->click();
  Button(&dlg, favid::IDC_FAV_DELETE)->click();
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"请选择需要编辑的数据", "请选择需要删除的数据",
                                                   "请选择需要打开的数据", "只能编辑用户收藏数据",
                                                   "只能删除用户收藏数据"}));
  EXPECT_EQ(dlg.m_list->GetItemCount(), 3);
  EXPECT_EQ(work.Read("data/userkey.ini"), "keep*http://k/*\r\n");
  // A double click without a selected row does nothing, not even a message.
  dlg.m_list->clearSelection();
  // Called directly, so the check covers the slot's own handling of an empty selection.
  dlg.OnDblClkList();
  EXPECT_EQ(boxes.texts.size(), 5u);
}

TEST_F(FavoritesDlgTest, AddEditDeleteRewriteTheFile) {
  CFavoritesDlg dlg;
  dlg.show();

  OnNextModal<CFavoriteEditDlg>([](CFavoriteEditDlg* edit) {
    EXPECT_EQ(edit->objectName(), "200");
    EXPECT_TRUE(edit->m_editDescription->text().isEmpty());
    // Padded texts: the saved line shows that both fields are trimmed.
    FillAndSave(edit, "  第一  ", " http://127.0.0.11/1 ");
  });
  // The first add goes through the button and the second through the slot, so both paths are shown
  // to append.
  Button(&dlg, favid::IDC_FAV_ADD)->click();
  OnNextModal<CFavoriteEditDlg>([](CFavoriteEditDlg* edit) { FillAndSave(edit, "second", "http://127.0.0.12/2"); });
  dlg.OnButtonAdd();
  // New favourites are appended in order, and the whole file is written as GBK, hence G on the
  // expected text.
  EXPECT_EQ(work.Read("data/userkey.ini"), G("第一*http://127.0.0.11/1*\r\nsecond*http://127.0.0.12/2*\r\n"));

  // Editing the first user row (row 2, behind two recommendations) starts from its texts.
  dlg.m_list->SetRowSelected(2, true);
  // The edit dialog is prefilled from the selected row, already trimmed as stored.
  OnNextModal<CFavoriteEditDlg>([](CFavoriteEditDlg* edit) {
    EXPECT_EQ(edit->m_editDescription->text().toStdString(), "第一");
    EXPECT_EQ(edit->m_editUrl->text().toStdString(), "http://127.0.0.11/1");
    FillAndSave(edit, "改过", "http://127.0.0.11/edited");
  });
  Button(&dlg, favid::IDC_FAV_EDIT)->click();
  EXPECT_EQ(Rows(dlg)[2], "用户收藏|改过|http://127.0.0.11/edited");
  // The edited entry keeps its place as the first line of the rewritten file.
  EXPECT_EQ(work.Read("data/userkey.ini"), G("改过*http://127.0.0.11/edited*\r\nsecond*http://127.0.0.12/2*\r\n"));

  // Closing the edit dialog changes nothing.
  OnNextModal<CFavoriteEditDlg>([](CFavoriteEditDlg* edit) {
    edit->m_editDescription->setText("discarded");
    Button(edit, favid::IDCANCEL)->click();
  });
  // Row 2 is still selected from the edit above, so the cancelled dialog again targets the first
  // user row.
  Button(&dlg, favid::IDC_FAV_EDIT)->click();
  EXPECT_EQ(Rows(dlg)[2], "用户收藏|改过|http://127.0.0.11/edited");

  // Deleting both leaves an empty file, and the recommendations stay.
  Button(&dlg, favid::IDC_FAV_DELETE)->click();
  // The delete acted on row 2, still selected, removing the first user entry; row 2 is then
  // selected again, now holding the other one.
  EXPECT_EQ(work.Read("data/userkey.ini"), "second*http://127.0.0.12/2*\r\n");
  dlg.m_list->SetRowSelected(2, true);
  Button(&dlg, favid::IDC_FAV_DELETE)->click();
  // Deleting the last entry rewrites the file to zero bytes instead of removing it.
  EXPECT_TRUE(work.Exists("data/userkey.ini"));
  EXPECT_EQ(work.Read("data/userkey.ini"), "");
  EXPECT_EQ(dlg.m_list->GetItemCount(), 2);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(FavoritesDlgTest, EditDialogRefusesEmptyFields) {
  struct Case {
    const char* description;
    const char* url;
    const char* message;
  };
  // Fields that are empty or hold only spaces and tabs count as empty. The description is checked
  // first, so the all-empty case reports only the description message.
  const Case cases[] = {
      {"", "", "说明不能为空"},
      {"   ", "http://a/", "说明不能为空"},
      {"desc", " \t ", "网址不能为空"},
  };
  for (const Case& c : cases) {
    boxes.texts.clear();
    CFavoriteEditDlg edit;
    edit.show();
    edit.m_editDescription->setText(c.description);
    edit.m_editUrl->setText(c.url);
    Button(&edit, favid::IDOK)->click();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message}) << c.description << "|" << c.url;
    // A refused save keeps the dialog open, and its result stays 0.
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(edit.result(), 0);
  }
}

TEST_F(FavoritesDlgTest, StarInDescriptionIsSavedAsTypedAndReadsBackCut) {
  {
    CFavoritesDlg dlg;
    dlg.show();
    OnNextModal<CFavoriteEditDlg>([](CFavoriteEditDlg* edit) { FillAndSave(edit, "a*b", "http://u/"); });
    dlg.OnButtonAdd();
  }
  // The description is saved exactly as typed, star included, so the line holds three stars.
  EXPECT_EQ(work.Read("data/userkey.ini"), "a*b*http://u/*\r\n");
  CFavoritesDlg again;
  again.show();
  // Reading back splits at the first two stars, so the description becomes "a" and the URL "b".
  EXPECT_EQ(Rows(again).back(), "用户收藏|a|b");
}

// With a preset title and URL, showing the dialog opens an add dialog on its own, no sooner than
// 90 ms later, prefilled with the preset.
TEST_F(FavoritesDlgTest, PresetOpensThePrefilledAddDialogShortlyAfterShowing) {
  CFavoritesDlg dlg;
  dlg.m_presetTitle = G("当前页面");
  dlg.m_presetUrl = "http://127.0.0.11/page";
  QElapsedTimer clock;
  qint64 openedAfter = -1;
  std::string seen;
  OnNextModal<CFavoriteEditDlg>([&](CFavoriteEditDlg* edit) {
    openedAfter = clock.elapsed();
    seen = edit->m_editDescription->text().toStdString() + "|" + edit->m_editUrl->text().toStdString();
    Button(edit, favid::IDOK)->click();
  });
  clock.start();
  dlg.show();
  // ASSERT stops the test if WaitFor gives up before the dialog appears.
  ASSERT_TRUE(WaitFor([&] { return openedAfter >= 0; }));
  EXPECT_GE(openedAfter, 90);
  EXPECT_EQ(seen, "当前页面|http://127.0.0.11/page");
  EXPECT_EQ(Rows(dlg).back(), "用户收藏|当前页面|http://127.0.0.11/page");
  EXPECT_EQ(work.Read("data/userkey.ini"), G("当前页面*http://127.0.0.11/page*\r\n"));
  // Timer 1 runs once.
  Pump(250);
  // Two recommendations plus one user row, so no second preset add happened.
  EXPECT_EQ(dlg.m_list->GetItemCount(), 3);
}

// With the main frame: opening rows and the favourites command.
class FavoritesFrameTest : public FavoritesDlgTest {
 protected:
  // Points XDG_RUNTIME_DIR at a new mode-0700 folder inside the work root and overrides the
  // service URL setting with a loopback address. Both happen before the frame is built, so it
  // starts with these values.
  void SetUp() override {
    FavoritesDlgTest::SetUp();
    const char* old = getenv("XDG_RUNTIME_DIR");
    // The comma operator stores the old value and notes that one existed, so TearDown can tell an
    // empty variable from an unset one.
    if (old) m_oldRuntime = old, m_hadRuntime = true;
    std::string run = work.Env().Root() + "/run";
    mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    AppSettings::SetOverride("[SERVICE_URL]", "http://127.0.0.1:9");
    fixture = std::make_unique<FrameFixture>();
    // Frame timer 1 is stopped right after construction, so it cannot fire during a test.
    fixture->frame->KillFrameTimer(1);
  }
  void TearDown() override {
    // The frame is destroyed first, while the overrides and the runtime folder are still in
    // effect; then both are restored.
    fixture.reset();
    AppSettings::ClearOverrides();
    if (m_hadRuntime) setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  CPageTabBar* Bar() const { return fixture->frame->m_tabBar; }
  std::unique_ptr<FrameFixture> fixture;
  std::string m_oldRuntime;
  bool m_hadRuntime = false;
};

TEST_F(FavoritesFrameTest, OpeningARowShowsItInANewCurrentPageAndKeepsTheDialog) {
  work.WriteGbk("data/userkey.ini", "mine*http://127.0.0.13/m*\r\n");
  CFavoritesDlg dlg(fixture->frame.get());
  dlg.show();
  const int before = Bar()->GetTabCount();

  // Row 1 is the second recommendation.
  dlg.m_list->SetRowSelected(1, true);
  Button(&dlg, favid::IDC_FAV_OPEN)->click();
  ASSERT_EQ(Bar()->GetTabCount(), before + 1);
  // The new tab becomes current and takes the row's URL as its title.
  const PageTab& opened = Bar()->GetTab(Bar()->GetCurrentTab());
  ASSERT_NE(opened.m_page, nullptr);
  EXPECT_EQ(opened.m_title, "http://127.0.0.12/b");
  EXPECT_TRUE(dlg.isVisible());

  // Cleared first so that row 2, the user favourite, is the only selected row when the double
  // click runs.
  dlg.m_list->clearSelection();
  dlg.m_list->SetRowSelected(2, true);
  dlg.OnDblClkList();
  ASSERT_EQ(Bar()->GetTabCount(), before + 2);
  EXPECT_EQ(Bar()->GetTab(Bar()->GetCurrentTab()).m_title, "http://127.0.0.13/m");
  EXPECT_TRUE(boxes.texts.empty());
}

// The callback records the modal dialog and its row count, then rejects it so the command can
// return.
TEST_F(FavoritesFrameTest, FavoritesCommandRunsTheDialogModally) {
  QPointer<CFavoritesDlg> shown;
  int rows = -1;
  OnNextModal<CFavoritesDlg>([&](CFavoritesDlg* dlg) {
    shown = dlg;
    rows = dlg->m_list->GetItemCount();
    dlg->reject();
  });
  fixture->frame->OnCommand(shellid::ID_FAVORITES);
  // Only the two recommendations, since this test writes no userkey.ini.
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(shown.isNull());  // a local of the command, gone once it returns
}

}  // namespace
