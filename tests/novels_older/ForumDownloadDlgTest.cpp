// The older forum download dialog offscreen: its controls by URL, Start disabled and
// closing refused while it downloads, and a failed single-file transfer read as a failure.
#include "novels/olderui/ForumDownloadDlg.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"
#include "tests/browser/QtApp.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <thread>

namespace {

// Finds a control by object name, which the dialog sets to the decimal resource id; the result is
// null when no child of type T has that name.
template <class T>
T* Control(QWidget& dlg, int id) {
  return dlg.findChild<T*>(QString::number(id));
}

class ForumDownloadDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // Every message box is recorded rather than shown and answered IDOK, so the close refusal can
    // be compared as text.
    platform::dialogs::SetHooks({[this](const platform::dialogs::MessageBoxCall& call) {
                                   m_messages.push_back(call.text);
                                   return int(platform::dialogs::IDOK);
                                 },
                                 {}});
  }
  // Clearing the hooks keeps the recorder, which captures this fixture, from being called after
  // the fixture is gone.
  void TearDown() override { platform::dialogs::SetHooks({}); }

  TestEnv m_env;
  std::vector<std::string> m_messages;
};

// Holds the dialog in its downloading state with a blocked transfer, then checks that Start and
// closing are both locked, and that a transfer returning false ends as 下载失败 in the status edit and
// in the last log row.
TEST_F(ForumDownloadDlgTest, SingleFileDownloadLocksStartAndCloseAndReportsFailure) {
  CForumDownloadDlg dlg;
  dlg.m_strCategory = GBK("其 它2");
  dlg.m_strName = "n";
  dlg.m_strUrl = "http://x/dl/a.txt";
  dlg.m_strFolder = "D:\\out\\";
  std::atomic<bool> release{false};
  // The transfer spins until release is set and then returns false, so the worker stays busy for
  // as long as the test needs and then fails.
  dlg.m_transfer = [&](const std::string&, const std::string&, const std::string&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  };
  dlg.OnInitDialog();
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("小说下载"));
  // Category 其 它2 with a .txt address is the single-file case, so the per-chapter choice is
  // disabled and the one-file box is checked.
  EXPECT_FALSE(Control<QCheckBox>(dlg, olderid::IDC_FILE_PER_CHAPTER)->isEnabled());
  EXPECT_TRUE(Control<QCheckBox>(dlg, olderid::IDC_ONE_FILE)->isChecked());

  auto* start = Control<QPushButton>(dlg, olderid::IDC_START_FORUM);
  start->click();
  EXPECT_FALSE(start->isEnabled());
  EXPECT_TRUE(dlg.Downloading());
  dlg.OnButtonStart();  // a second start does nothing
  // Closing while the worker runs is refused with exactly one message, so the window stays
  // visible.
  dlg.close();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("正在下载,不能关闭,请先停止下载")});

  release = true;
  // WaitForWorker joins the worker; the short wait that follows lets the UI updates it queued
  // reach the controls before they are read.
  dlg.WaitForWorker();
  QTest::qWait(20);
  EXPECT_TRUE(start->isEnabled());
  EXPECT_EQ(platform::QStringToGbk(Control<QLineEdit>(dlg, olderid::IDC_STATUS)->text()), GBK("下载失败"));
  auto* log = Control<QTreeWidget>(dlg, olderid::IDC_LIST);
  ASSERT_GT(log->topLevelItemCount(), 0);
  EXPECT_EQ(platform::QStringToGbk(log->topLevelItem(log->topLevelItemCount() - 1)->text(0)), GBK("下载失败"));
  // With the worker gone, the same close now succeeds.
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ForumDownloadDlgTest, DeletedWhileItDownloadsStopsTheWorkerFirst) {
  // Made on the heap so it can be deleted while its worker is still blocked in the transfer.
  auto* dlg = new CForumDownloadDlg;
  dlg->m_strCategory = GBK("其 它2");
  dlg->m_strName = "n";
  dlg->m_strUrl = "http://x/dl/a.txt";
  dlg->m_strFolder = "D:\\out\\";
  std::atomic<bool> release{false};
  dlg->m_transfer = [&](const std::string&, const std::string&, const std::string&) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  };
  dlg->OnInitDialog();
  dlg->OnButtonStart();
  ASSERT_TRUE(dlg->Downloading());
  // The transfer ends while the dialog waits for its worker in its destructor; the worker
  // then logs the failure through the dialog, which must still be whole.
  QTimer::singleShot(0, [&release] { release = true; });
  delete dlg;
  // Only the zero-delay timer sets release, so a true value shows that events were processed
  // during the destructor's wait for the worker.
  EXPECT_TRUE(release);
}

}  // namespace
