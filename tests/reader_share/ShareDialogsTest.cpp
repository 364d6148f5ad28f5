#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "reader/share/ReadModeDlg.h"
#include "reader/share/ShareSettings.h"
#include "reader/share/ShareSettingsDlg.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <vector>

namespace {

void EnsureApp() {
  // argc and argv are static because QApplication keeps referring to them for its whole life; the
  // one application is created once and reused by every later test.
  static int argc = 1;
  static char name[] = "reader_share_test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

template <class T>
T* Child(QWidget* dlg, int id) {
  // Controls carry their numeric id as object name; a missing one fails the test with that id and
  // comes back null.
  T* w = dlg->findChild<T*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }

class ShareDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    m_oldFolder = std::filesystem::current_path();
    // Writing a placeholder creates prog/data, which the settings writer needs to exist.
    m_env.WriteFile("prog/data/.keep", "");
    std::filesystem::current_path(m_env.Root() + "/prog");
    platform::dialogs::Hooks hooks;
    // Every message box is answered OK and its text recorded, so tests can assert on warnings
    // without a window blocking.
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      m_messages.push_back(call.text);
      return int(platform::dialogs::IDOK);
    };
    platform::dialogs::SetHooks(hooks);
  }
  void TearDown() override {
    // Hooks, the page opener and the working directory are all reset so one test's fakes do not
    // reach the next.
    platform::dialogs::SetHooks({});
    CShareSettings::SetPageOpener(nullptr);
    std::filesystem::current_path(m_oldFolder);
  }
  std::string Stored() const {
    return std::filesystem::exists(m_env.Root() + "/prog/data/share.ini") ? m_env.ReadFile("prog/data/share.ini")
                                                                           : std::string("<none>");
  }
  void Store(const std::string& name, int flag) { CShareSettings::WriteShareSettings(name, flag); }

  TestEnv m_env;
  std::filesystem::path m_oldFolder;
  std::vector<std::string> m_messages;
};

TEST_F(ShareDialogsTest, ReadModeShowsTitleAndStoredSettings) {
  // A stored name and a flag of 1 show in edit 1030 and checkbox 1069 as soon as the dialog is
  // shown; m_result stays 0 until a button is used.
  Store(GBK("张三"), 1);
  CReadModeDlg dlg;
  dlg.m_title = GBK("小说一");
  dlg.show();
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1038)->text(), Q(GBK("小说一")));
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1030)->text(), Q(GBK("张三")));
  EXPECT_TRUE(Child<QCheckBox>(&dlg, 1069)->isChecked());
  EXPECT_EQ(dlg.m_result, 0);
}

TEST_F(ShareDialogsTest, ReadDirectlySavesAndEnds) {
  CReadModeDlg dlg;
  dlg.m_title = "book";
  dlg.show();
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1030)->text(), Q(GBK("阅读分享")));
  EXPECT_FALSE(Child<QCheckBox>(&dlg, 1069)->isChecked());
  // Clearing the name before pressing 1016 shows that a blank name is stored as NONE and the edit
  // goes back to the default, while m_sharer comes back empty and m_result becomes 1.
  Child<QLineEdit>(&dlg, 1030)->setText("");
  Child<QCheckBox>(&dlg, 1069)->setChecked(true);
  Child<QPushButton>(&dlg, 1016)->click();
  EXPECT_FALSE(dlg.isVisible());
  // The dialog is hidden without being accepted, so result() is Rejected here too and only
  // m_result carries the choice.
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(dlg.m_result, 1);
  EXPECT_EQ(dlg.m_sharer, "");
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1030)->text(), Q(GBK("阅读分享")));
  EXPECT_EQ(Stored(), "[USER]\r\nNONE\r\n[NO_SHOW]\r\n1\r\n");
}

TEST_F(ShareDialogsTest, ReadAndShareHandsBackTitleAndSharer) {
  // Each row is one press of 1052: both fields are trimmed, a blank or NONE sharer returns the
  // default name but is stored as NONE, 60 bytes of sharer become 50 both returned and stored, and
  // a 300-byte title becomes 255.
  struct Case {
    std::string title, sharer, wantTitle, wantSharer, storedName;
  } cases[] = {
      {"  book  ", "  bob ", "book", "bob", "bob"},
      {"book", "", "book", GBK("阅读分享"), "NONE"},
      {"book", "NONE", "book", GBK("阅读分享"), "NONE"},
      {"book", std::string(60, 'b'), "book", std::string(50, 'b'), std::string(50, 'b')},
      {std::string(300, 't'), "bob", std::string(255, 't'), "bob", "bob"},
  };
  for (const Case& c : cases) {
    CReadModeDlg dlg;
    dlg.m_title = "given";
    dlg.show();
    Child<QLineEdit>(&dlg, 1038)->setText(Q(c.title));
    Child<QLineEdit>(&dlg, 1030)->setText(Q(c.sharer));
    Child<QPushButton>(&dlg, 1052)->click();
    EXPECT_FALSE(dlg.isVisible()) << c.title;
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_result, 0);
    EXPECT_EQ(dlg.m_title, c.wantTitle);
    EXPECT_EQ(dlg.m_sharer, c.wantSharer) << c.sharer;
    // The checkbox is never ticked here, so every case stores a flag of 0.
    EXPECT_EQ(Stored(), "[USER]\r\n" + c.storedName + "\r\n[NO_SHOW]\r\n0\r\n");
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ShareDialogsTest, BlankTitleRefusesButStillSaves) {
  // A title of only spaces is refused with a message and the edit and m_title return to the
  // original, yet the sharer and checkbox are already written to share.ini.
  CReadModeDlg dlg;
  dlg.m_title = GBK("原题");
  dlg.show();
  Child<QLineEdit>(&dlg, 1038)->setText("   ");
  Child<QLineEdit>(&dlg, 1030)->setText("bob");
  Child<QCheckBox>(&dlg, 1069)->setChecked(true);
  Child<QPushButton>(&dlg, 1052)->click();
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], GBK("标题不能为空"));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1038)->text(), Q(GBK("原题")));
  EXPECT_EQ(dlg.m_title, GBK("原题"));
  EXPECT_EQ(dlg.m_sharer, "");
  EXPECT_EQ(Stored(), "[USER]\r\nbob\r\n[NO_SHOW]\r\n1\r\n");
}

TEST_F(ShareDialogsTest, ReadModeSwallowsEnterAndEscape) {
  CReadModeDlg dlg;
  dlg.m_title = "book";
  dlg.show();
  // Return, Enter and Escape are sent to the dialog and each control in turn; none may close it,
  // save, or change the title.
  QWidget* targets[] = {&dlg, Child<QLineEdit>(&dlg, 1038), Child<QLineEdit>(&dlg, 1030),
                        Child<QPushButton>(&dlg, 1052), Child<QPushButton>(&dlg, 1016)};
  for (QWidget* target : targets) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
      EXPECT_TRUE(dlg.isVisible()) << target->objectName().toStdString() << " " << key;
    }
  }
  EXPECT_EQ(Stored(), "<none>");
  EXPECT_EQ(dlg.m_result, 0);
  EXPECT_EQ(dlg.m_title, "book");
}

TEST_F(ShareDialogsTest, ReadModeCloseBoxLeavesChoiceUnmade) {
  // The close box leaves m_result at 0 and m_sharer empty although bob is stored: the stored name
  // is shown, not handed back.
  Store("bob", 0);
  CReadModeDlg dlg;
  dlg.m_title = "book";
  dlg.show();
  dlg.close();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(dlg.m_result, 0);
  EXPECT_EQ(dlg.m_title, "book");
  EXPECT_EQ(dlg.m_sharer, "");
}

TEST_F(ShareDialogsTest, RegistrationButtonsOpenThePageAndStay) {
  // The registration address comes from main.htm, and the page opener records it instead of
  // launching a browser.
  m_env.WriteFile("prog/data/main.htm", "[READ_BOOK_MYNET_URL]\r\nhttp://127.0.0.1:9/reg.asp\r\n");
  std::vector<std::string> opened;
  CShareSettings::SetPageOpener([&](const std::string& url) { opened.push_back(url); });
  CReadModeDlg readMode;
  readMode.show();
  // Button 1026 opens the same page from both dialogs, leaves each open and writes no settings.
  Child<QPushButton>(&readMode, 1026)->click();
  EXPECT_TRUE(readMode.isVisible());
  CShareSettingsDlg settings;
  settings.show();
  Child<QPushButton>(&settings, 1026)->click();
  EXPECT_TRUE(settings.isVisible());
  EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1:9/reg.asp", "http://127.0.0.1:9/reg.asp"}));
  EXPECT_EQ(Stored(), "<none>");
}

TEST_F(ShareDialogsTest, SettingsDialogLoadsAndSaves) {
  // The save button 1036 normalises " NONE " to NONE, writes flag 0, hides the dialog without
  // accepting it and resets the edit to the default name.
  Store("bob", 1);
  CShareSettingsDlg dlg;
  dlg.show();
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1030)->text(), "bob");
  EXPECT_TRUE(Child<QCheckBox>(&dlg, 1069)->isChecked());
  Child<QLineEdit>(&dlg, 1030)->setText(" NONE ");
  Child<QCheckBox>(&dlg, 1069)->setChecked(false);
  Child<QPushButton>(&dlg, 1036)->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(Child<QLineEdit>(&dlg, 1030)->text(), Q(GBK("阅读分享")));
  EXPECT_EQ(Stored(), "[USER]\r\nNONE\r\n[NO_SHOW]\r\n0\r\n");
}

TEST_F(ShareDialogsTest, SettingsDialogClosesWithoutSavingOtherwise) {
  // Return and Escape in the name edit each close the dialog, and the close box after ticking the
  // checkbox writes nothing; share.ini is checked once after all three.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    CShareSettingsDlg dlg;
    dlg.show();
    QLineEdit* edit = Child<QLineEdit>(&dlg, 1030);
    edit->setText("changed");
    QTest::keyClick(edit, key);
    EXPECT_FALSE(dlg.isVisible()) << key;
  }
  CShareSettingsDlg dlg;
  dlg.show();
  Child<QCheckBox>(&dlg, 1069)->setChecked(true);
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Stored(), "<none>");
}

}  // namespace
