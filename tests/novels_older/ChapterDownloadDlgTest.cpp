// The older chapter download dialog offscreen: an empty mode answer starts nothing, Start
// is disabled and closing refused while chapters download, a stop ends the download.
#include "novels/olderui/ChapterDownloadDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "tests/browser/QtApp.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

namespace {

TEST(ChapterDownloadDlgTest, OneDownloadAtATimeAndNoneWithoutAMode) {
  TestApp();
  LocalService service;
  TestEnv env;
  std::vector<std::string> messages;
  platform::dialogs::SetHooks({[&](const platform::dialogs::MessageBoxCall& call) {
                                 messages.push_back(call.text);
                                 return int(platform::dialogs::IDOK);
                               },
                               {}});
  CChapterDownloadDlg dlg;
  dlg.m_strName = GBK("书");
  dlg.m_strListUrl = service.Url("/transfer/text?t=no-list");
  dlg.m_strFolder = "D:\\out\\";
  dlg.m_pauseMs = 0;
  dlg.OnInitDialog();
  dlg.show();
  dlg.WaitForWorker();
  QTest::qWait(10);
  EXPECT_FALSE(dlg.Loading());
  EXPECT_TRUE(dlg.m_btnStart->isEnabled());

  // A slow chapter keeps the download running.
  new QTreeWidgetItem(dlg.m_list, {"    ", "t1", QString::fromStdString(service.Url("/transfer/slow?delay=20")), ""});
  std::string mode;
  int asked = 0;
  dlg.m_chooseMode = [&] {
    ++asked;
    return mode;
  };
  dlg.OnButtonStart();
  EXPECT_FALSE(dlg.Downloading());
  EXPECT_TRUE(dlg.m_btnStart->isEnabled());

  mode = "down_all";
  dlg.OnButtonStart();
  EXPECT_TRUE(dlg.Downloading());
  EXPECT_FALSE(dlg.m_btnStart->isEnabled());
  dlg.OnButtonStart();  // refused while the first runs
  EXPECT_EQ(asked, 2);
  dlg.close();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(messages, std::vector<std::string>{GBK("正在下载,不能关闭,请先停止下载")});

  dlg.m_btnStop->click();
  dlg.WaitForWorker();
  QTest::qWait(10);
  EXPECT_FALSE(dlg.Downloading());
  EXPECT_TRUE(dlg.m_btnStart->isEnabled());
  EXPECT_FALSE(platform::fs::Exists("D:\\out\\" + GBK("书") + ".txt"));  // nothing was saved
  dlg.close();
  EXPECT_FALSE(dlg.isVisible());
  platform::dialogs::SetHooks({});
}

TEST(ChapterDownloadDlgTest, DeletedWhileTheListLoadsStopsTheWorkerFirst) {
  TestApp();
  LocalService service;
  TestEnv env;
  // Long enough texts to live on the heap: the worker reads them after its page arrives.
  auto* dlg = new CChapterDownloadDlg;
  dlg->m_strName = GBK("一部名字很长很长很长很长的小说");
  dlg->m_strListUrl = service.Url("/transfer/slow?size=100000&delay=100");
  dlg->m_strFolder = "D:\\out\\";
  dlg->OnInitDialog();
  ASSERT_TRUE(dlg->Loading());
  // Once the page is asked for, a stop ends it (the client clears its stop flag when a
  // fetch begins).
  QDeadlineTimer deadline(10000);
  while (service.Requests().empty() && !deadline.hasExpired()) QThread::msleep(5);
  ASSERT_FALSE(service.Requests().empty());
  delete dlg;  // the stop ends the slow page; the worker finishes before the members go
}

}  // namespace
