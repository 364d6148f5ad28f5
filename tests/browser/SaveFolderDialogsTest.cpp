// The remembered save folder and the two dialogs of the download panel.
#include "novels/savepath/DownloadModeDlg.h"
#include "novels/savepath/SavePath.h"
#include "novels/savepath/SetDirDlg.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "tests/browser/QtApp.h"
#include "tests/support/TestEnv.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    m_oldFolder = platform::fs::GetCurrentFolder();
    // Writing a file under drive_c/app/data creates the data folder, which maps to C:\app\data\;
    // ReadAndWrite shows that WriteSavePath returns 1 when the current folder has no data folder.
    m_env.WriteFile("drive_c/app/data/keep", "");
    platform::fs::SetCurrentFolder("C:\\app\\");
    platform::dialogs::Hooks hooks;
    // Every message box is recorded and answered with IDOK, so a test can check the exact texts
    // the dialogs showed.
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      m_messages.push_back(call.text);
      return platform::dialogs::IDOK;
    };
    // Returns m_picked as it is at the moment of the call, so a test can change the answer between
    // two Browse clicks; each call's title is kept in m_pickerTitles.
    hooks.fileDialog = [this](const std::string&, const std::string& title) {
      m_pickerTitles.push_back(title);
      return m_picked;
    };
    platform::dialogs::SetHooks(hooks);
  }
  void TearDown() override {
    // Empty hooks and the old folder are put back so that later tests see the real dialogs and
    // folder.
    platform::dialogs::SetHooks({});
    platform::fs::SetCurrentFolder(m_oldFolder);
  }
  // Runs `act` once the dialog's modal loop is running.
  static void WhileModal(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

  // ReadFile and WriteFile take paths relative to the test root, where drive_c holds what the code
  // sees as C:\.
  TestEnv m_env;
  std::string m_oldFolder;
  std::vector<std::string> m_messages, m_pickerTitles;
  std::string m_picked;
};

// With no xsconfig.ini the default folder is read; a stored folder without a trailing backslash
// gets one on read (E:\books becomes E:\books\); a write stores the section line and the folder on
// CRLF lines and returns 0.
TEST_F(SaveFolderTest, ReadAndWrite) {
  EXPECT_EQ(ReadSavePath(), GBK("D:\\小说下载结果\\"));
  m_env.WriteFile("drive_c/app/data/xsconfig.ini", "[SAVE_PATH]\r\nE:\\books\r\n");
  EXPECT_EQ(ReadSavePath(), "E:\\books\\");
  EXPECT_EQ(WriteSavePath(GBK("E:\\小说\\")), 0);
  EXPECT_EQ(m_env.ReadFile("drive_c/app/data/xsconfig.ini"), "[SAVE_PATH]\r\n" + GBK("E:\\小说\\") + "\r\n");
  EXPECT_EQ(ReadSavePath(), GBK("E:\\小说\\"));
  platform::fs::SetCurrentFolder("C:\\");  // no data folder here
  EXPECT_EQ(WriteSavePath("E:\\x\\"), 1);
}

// The user reads and types Linux paths; the folder is kept as its drive path. A drive path
// typed in is taken as it is.
TEST_F(SaveFolderTest, SetDirDialogShowsLinuxPathsTrimsAndEndsTheFolder) {
  const QString d = QString::fromStdString(m_env.Drive('D'));
  // Case one is a Linux path with spaces around it; case two is a drive path with a leading space.
  // Both lose the outer spaces, keep the inner one and gain a trailing backslash.
  for (const auto& [typed, folder] : {std::pair{QStringLiteral("  %1/新 书  ").arg(d), GBK("D:\\新 书\\")},
                                      std::pair{QStringLiteral(" E:\\新 书"), GBK("E:\\新 书\\")}}) {
    CSetDirDlg dlg;
    dlg.m_strFolder = "D:\\old\\";
    // Controls are found by object name; a null edit stops this case before the lambda can
    // dereference it.
    auto* edit = dlg.findChild<QLineEdit*>("1013");
    ASSERT_NE(edit, nullptr);
    // Runs inside the modal loop, after DoModal has filled the edit from m_strFolder.
    WhileModal([&] {
      EXPECT_EQ(edit->text(), d + "/old/");
      edit->setText(typed);
      dlg.OnButtonOk();
    });
    EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDOK);
    EXPECT_EQ(dlg.m_strFolder, folder) << typed.toStdString();
  }
}

// Return in the edit closes the dialog with IDOK but leaves m_strFolder as the caller set it,
// unlike OnButtonOk, which takes the typed text.
TEST_F(SaveFolderTest, EnterInTheEditKeepsTheCallersFolder) {
  CSetDirDlg dlg;
  dlg.m_strFolder = "E:\\old\\";
  auto* edit = dlg.findChild<QLineEdit*>("1013");
  WhileModal([&] {
    edit->setText(QStringLiteral("E:\\typed"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDOK);
  EXPECT_EQ(dlg.m_strFolder, "E:\\old\\");
}

// Browse writes the picked folder into the edit in Linux form with a trailing slash. An empty pick
// changes nothing, yet the picker is still opened, so its title is recorded twice. Cancel keeps
// m_strFolder.
TEST_F(SaveFolderTest, BrowseFillsTheEditAndCancelKeepsTheFolder) {
  CSetDirDlg dlg;
  dlg.m_strFolder = "E:\\old\\";
  auto* edit = dlg.findChild<QLineEdit*>("1013");
  m_picked = "D:\\picked";
  const QString shown = QString::fromStdString(m_env.Drive('D') + "/picked/");
  WhileModal([&] {
    dlg.OnButtonBrowse();
    EXPECT_EQ(edit->text(), shown);
    m_picked = "";
    dlg.OnButtonBrowse();  // cancelled: the edit stays
    EXPECT_EQ(edit->text(), shown);
    dlg.OnButtonCancel();
  });
  EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDCANCEL);
  EXPECT_EQ(dlg.m_strFolder, "E:\\old\\");
  EXPECT_EQ(m_pickerTitles, (std::vector<std::string>{GBK("请选择目录"), GBK("请选择目录")}));
}

// The dialog fills its list box "1101" from column 1 of m_pList. Each button sets m_strResult;
// only the select mode sets m_nSelect, to the current row, and every other case leaves -1. reject
// gives an empty result.
TEST_F(SaveFolderTest, ModeDialog) {
  CStyledListCtrl chapters;
  chapters.InsertColumn(0, "", 40);
  chapters.InsertColumn(1, "", 200);
  for (int i = 0; i < 3; ++i) {
    chapters.InsertItem(i, std::to_string(i));
    // The chapter texts are GBK bytes in the styled list, but the dialog shows them as Unicode
    // text, as the check of item 2 shows.
    chapters.SetItemText(i, 1, GBK("第") + std::to_string(i + 1) + GBK("章"));
  }

  struct Case {
    std::function<void(CDownloadModeDlg&, QListWidget*)> act;
    std::string result;
    int select;
  };
  const std::vector<Case> cases = {
      {[](CDownloadModeDlg& d, QListWidget*) { d.OnButtonDownAll(); }, "down_all", -1},
      {[](CDownloadModeDlg& d, QListWidget*) { d.OnButtonDownNew(); }, "down_new", -1},
      {[](CDownloadModeDlg& d, QListWidget* l) {
         l->setCurrentRow(0);
         d.OnButtonDownSelect();
       },
       "down_select", 0},
      {[](CDownloadModeDlg& d, QListWidget*) { d.reject(); }, "", -1},
  };
  for (const Case& c : cases) {
    CDownloadModeDlg dlg;
    dlg.m_pList = &chapters;
    auto* list = dlg.findChild<QListWidget*>("1101");
    WhileModal([&] {
      ASSERT_EQ(list->count(), 3);
      EXPECT_EQ(list->item(2)->text(), QStringLiteral("第3章"));
      c.act(dlg, list);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_strResult, c.result);
    EXPECT_EQ(dlg.m_nSelect, c.select);
  }

  // Mode 3 without a selected line asks for one and stays open.
  CDownloadModeDlg dlg;
  dlg.m_pList = &chapters;
  // With no current row, OnButtonDownSelect shows exactly one message and leaves the dialog open.
  // OnButtonDownAll then closes it, so the result is down_all.
  WhileModal([&] {
    dlg.OnButtonDownSelect();
    EXPECT_TRUE(dlg.isVisible());
    dlg.OnButtonDownAll();
  });
  dlg.DoModal();
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("请在下面的列表中选择要下载的首章节")});
  EXPECT_EQ(dlg.m_strResult, "down_all");
}

}  // namespace
