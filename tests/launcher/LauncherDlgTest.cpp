// The splash window and the about box without the worker, and the command-line rules.
#include "launcher/LauncherAboutDlg.h"
#include "launcher/LauncherApp.h"
#include "launcher/LauncherDlg.h"
#include "platform/GbkText.h"
#include "res/LauncherIds.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Child widgets are found by object name, which holds the resource id as decimal text.
QString Id(int id) { return QString::number(id); }

TEST(LauncherDlg, EscapeDoesNotCloseTheSplash) {
  CLauncherDlg dlg;
  dlg.show();
  // Escape is sent as a real key press; the splash must stay shown and keep its frameless flag.
  QTest::keyClick(&dlg, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
  ASSERT_NE(dlg.findChild<QLabel*>(Id(res::IDC_LAUNCHER_STATUS)), nullptr);
  ASSERT_NE(dlg.findChild<QProgressBar*>(Id(res::IDC_LAUNCHER_PROGRESS)), nullptr);
  dlg.close();
}

TEST(LauncherDlg, AboutEntryOpensTheAboutBoxWhateverItsLowBits) {
  CLauncherDlg dlg;
  int opened = 0;
  // Two commands carry the about id, one of them with its low bits 0x3 set, and two are other
  // system commands; only the first two may open the box.
  for (int command : {res::IDM_LAUNCHER_ABOUTBOX, res::IDM_LAUNCHER_ABOUTBOX | 0x3, 0x20, 0xF060}) {
    // The zero timer fires inside the about box's modal loop. It checks the title and the OK text,
    // then clicks OK so OnSysCommand can return. When no modal dialog is up it does nothing, so
    // the count stays unchanged.
    QTimer::singleShot(0, [&]() {
      auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!about) return;
      ++opened;
      EXPECT_EQ(about->objectName(), Id(res::IDD_LAUNCHER_ABOUT));
      EXPECT_EQ(platform::QStringToGbk(about->windowTitle()), GBK("关于 Novarel小说下载器"));
      auto* ok = about->findChild<QPushButton*>(Id(res::IDC_LAUNCHER_OK));
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(platform::QStringToGbk(ok->text()), GBK("确定"));
      ok->click();
    });
    dlg.OnSysCommand(command);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(opened, 2);
}

TEST(LauncherCommandLine, FirstPlainArgumentAndWhatReachesTheMainProgram) {
  using Args = std::vector<std::string>;
  // FirstPlainArgument skips arguments starting with - or / and answers empty when none is left.
  EXPECT_EQ(CLauncherApp::FirstPlainArgument(Args{}), "");
  EXPECT_EQ(CLauncherApp::FirstPlainArgument(Args{"-x", "KEY:abc", "more"}), "KEY:abc");
  EXPECT_EQ(CLauncherApp::FirstPlainArgument(Args{"/p", "-q"}), "");
  EXPECT_EQ(CLauncherDlg::MainProgramParameter(""), "");
  EXPECT_EQ(CLauncherDlg::MainProgramParameter("KEY:abc"), "KEY:abc");
  // MainProgramParameter drops leading blanks and tabs, then cuts at the next blank or tab.
  EXPECT_EQ(CLauncherDlg::MainProgramParameter("KEY:a b"), "KEY:a");
  EXPECT_EQ(CLauncherDlg::MainProgramParameter(" \tKEY:a\tb"), "KEY:a");
  EXPECT_EQ(CLauncherDlg::MainProgramParameter("   "), "");
}

}  // namespace
