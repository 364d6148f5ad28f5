/*
 * Each test runs with the current folder moved into the test environment's root. Message boxes are
 * recorded as UTF-8 and answered IDOK, and the bookstore URL points at the local service. The
 * frame host is the recording fake. TearDown undoes these steps, destroying the panel before
 * anything it was built against is removed. The helpers read the panel's widgets back as UTF-8
 * category names, article titles and row numbers, and count requests seen by the service.
 */
#pragma once
// A bookstore panel against a local service of its own, in a working folder of its own
// (data\ and netbooklib\ live below it); message boxes answered and recorded; the frame a
// fake that records what the panel asks of it.
#include "bookstore/panel/NetBookDlg.h"
#include "foundation/config/AppSettings.h"
#include "foundation/host/PanelHost.h"
#include "foundation/widgets/FieldListBox.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakeFrameHost.h"
#include "tests/support/LocalService.h"
#include "tests/support/NextDialog.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The panel holds GBK bytes; G turns UTF-8 literals into GBK, and U turns panel text back so it
// compares with UTF-8 literals.
inline std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }
inline std::string U(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

// Processes events until `done` or 20 seconds.
inline bool WaitFor(const std::function<bool()>& done) {
  // Events are pumped in 20 ms slices with short sleeps so timers and replies can run. It returns
  // false on timeout instead of failing, leaving the report to the caller.
  QDeadlineTimer deadline(20000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(env.Root());
    platform::dialogs::Hooks hooks;
    // No real box is shown, so no modal loop blocks the test, and each text is kept in order for
    // comparison.
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      messages.push_back(U(call.text));
      return platform::dialogs::IDOK;
    };
    platform::dialogs::SetHooks(hooks);
    AppSettings::SetOverride("[BOOKSTORE_URL]", svc.Url(""));
    SetFrameHost(&frame);
  }
  void TearDown() override {
    // The panel goes first, while the frame host and hooks it was created with are still
    // installed.
    panel.reset();
    SetFrameHost(nullptr);
    platform::dialogs::SetHooks({});
    AppSettings::ClearOverrides();
    std::filesystem::current_path(m_oldCwd);
  }

  // A new panel whose public data have arrived (timer 1, then oper 110).
  CNetBookDlg& NewPanel() {
    panel = std::make_unique<CNetBookDlg>();
    // A message box also ends the wait, so a panel whose service fails returns here too; on
    // timeout the status line is printed.
    EXPECT_TRUE(WaitFor([this] { return Status() == "取数据完成" || !messages.empty(); })) << Status();
    return *panel;
  }

  void LogIn(const std::string& account = "demo@novarel.example", const std::string& password = "demo123") {
    panel->m_editAccount->setText(QString::fromStdString(account));
    panel->m_editPassword->setText(QString::fromStdString(password));
    // No wait follows, and callers read the login's results as soon as this returns.
    panel->OnButtonLogin();
  }

  std::string Status() const { return panel ? panel->m_editStatus->text().toStdString() : ""; }
  std::string LoginLine() const { return panel->m_editLoginState->text().toStdString(); }

  // The names shown in the category list.
  std::vector<std::string> ClassNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < panel->m_listClass->GetCount(); ++i) {
      std::string shown;
      // ShownText extracts the visible part of the stored list text.
      CFieldListBox::ShownText(panel->m_listClass->GetText(i), shown);
      names.push_back(U(shown));
    }
    return names;
  }
  // The titles of the article rows.
  std::vector<std::string> ArticleTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < panel->m_listArticle->GetItemCount(); ++i)
      titles.push_back(U(NetBookArticleRecordTitle(panel->m_listArticle->GetItemText(i, 3))));
    return titles;
  }
  // Skips four '#'-separated fields and returns the fifth; "5#2#3#r5#T#url#" gives "T".
  static std::string NetBookArticleRecordTitle(const std::string& record) {
    size_t pos = 0;
    for (int i = 0; i < 4 && pos != std::string::npos; ++i) pos = record.find('#', pos) + 1;
    return record.substr(pos, record.find('#', pos) - pos);
  }
  // Returns the first row with that title, or -1.
  int RowOf(const std::string& titleUtf8) const {
    std::vector<std::string> titles = ArticleTitles();
    for (size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == titleUtf8) return static_cast<int>(i);
    return -1;
  }
  void SelectClass(const std::string& nameUtf8) {
    std::vector<std::string> names = ClassNames();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == nameUtf8) panel->m_listClass->SetCurSel(static_cast<int>(i));
  }
  void SelectArticle(int row) { panel->m_listArticle->SetRowSelected(row, true); }

  // A request counts once even when both its target and its body contain part.
  int RequestsWith(const std::string& part) const {
    int n = 0;
    for (const auto& r : svc.Requests())
      if (r.target.find(part) != std::string::npos || r.body.find(part) != std::string::npos) ++n;
    return n;
  }

  // Declared before panel, so they outlive it during destruction.
  LocalService svc;
  TestEnv env;
  std::filesystem::path m_oldCwd;
  CFakeFrameHost frame;
  std::vector<std::string> messages;
  std::unique_ptr<CNetBookDlg> panel;
};
