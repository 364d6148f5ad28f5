// The receive dialog around its exchange: it closes itself only after its worker, a close
// request of the window manager is a stop, Enter and Escape do nothing, destruction while
// the worker runs waits for it, and the keep button follows the kind of request.
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "novels/p2pui/P2PReceiveDlg.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/P2PIds.h"
#include "tests/browser/QtApp.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

class ReceiveDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    g_clientId = "CID|V2|QM000010000200003|20240102030405";
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/app/data");
    std::filesystem::current_path(m_env.Root() + "/app");
    platform::dialogs::SetHooks({[this](const platform::dialogs::MessageBoxCall& call) {
                                   std::lock_guard<std::mutex> lock(m_lock);
                                   m_messages.push_back(call.text);
                                   return int(platform::dialogs::IDOK);
                                 },
                                 {}});
  }
  void TearDown() override {
    platform::dialogs::SetHooks({});
    std::filesystem::current_path(m_oldCwd);
    g_clientId.clear();
  }
  std::vector<std::string> Messages() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages;
  }
  static void WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) QTest::qWait(2);
  }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
  CP2PClient m_client;
  std::mutex m_lock;
  std::vector<std::string> m_messages;
};

TEST_F(ReceiveDlgTest, ClosesItselfAfterTheWorkerHasEnded) {
  CP2PReceiveDlg dlg(m_client);
  dlg.m_strCaption = GBK("小说搜索(PP搜索)abc");
  dlg.m_strMode = "SearchBook";
  dlg.m_strArgument = "abc";
  dlg.m_exchange.m_pollMs = 1;
  dlg.DoModal();
  EXPECT_FALSE(dlg.WorkerRunning());
  EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("小说搜索(PP搜索)abc"));
  EXPECT_EQ(dlg.m_exchange.m_nSearchState, 2);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{GBK("取数据失败,可能是网络问题,若多次重试仍不成功,请退出程序过5分种再试(000003).")});
}

TEST_F(ReceiveDlgTest, CloseRequestStopsAndKeysDoNothing) {
  CP2PReceiveDlg dlg(m_client);
  dlg.m_strMode = "SearchBook";
  dlg.m_strArgument = "abc";
  dlg.m_exchange.m_pollMs = 20;
  dlg.OnInitDialog();
  dlg.show();
  QTest::keyClick(&dlg, Qt::Key_Escape);
  QTest::keyClick(&dlg, Qt::Key_Return);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.m_exchange.m_bStop, 0);
  dlg.close();
  EXPECT_EQ(dlg.m_exchange.m_bStop, 1);
  WaitUntil([&] { return !dlg.isVisible(); });
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(dlg.WorkerRunning());
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);  // a stop suppresses the failure message
}

TEST_F(ReceiveDlgTest, DestructionWhileTheWorkerRunsWaitsForIt) {
  auto dlg = std::make_unique<CP2PReceiveDlg>(m_client);
  dlg->m_strMode = "GetBook";
  dlg->m_strArgument = P2PPeerRecord{"a.txt", "127.0.0.1", 9}.Format();
  dlg->m_exchange.m_pollMs = 20;
  dlg->OnInitDialog();
  QTest::qWait(30);
  EXPECT_TRUE(dlg->WorkerRunning());
  dlg.reset();
  EXPECT_EQ(m_client.m_pReceiveDlg, nullptr);
}

TEST_F(ReceiveDlgTest, KeepButtonOnlyForAWholeFile) {
  for (const char* name : {"a.txt", "GetShort_a.txt"}) {
    CP2PReceiveDlg dlg(m_client);
    dlg.m_strMode = "GetBook";
    dlg.m_strArgument = P2PPeerRecord{name, "127.0.0.1", 9}.Format();
    dlg.m_exchange.m_pollMs = 20;
    dlg.OnInitDialog();
    auto* keep = dlg.findChild<QPushButton*>(QString::number(p2pid::IDC_P2P_STOP_KEEP));
    ASSERT_NE(keep, nullptr);
    // The worker decides on the keep button before it starts connecting: once the phase
    // says so, the button has its state, however slowly the worker got there.
    auto* phase = dlg.findChild<QLabel*>(QString::number(p2pid::IDC_P2P_PHASE));
    ASSERT_NE(phase, nullptr);
    WaitUntil([&] { return phase->text() == QString::fromUtf8("连接中...."); });
    EXPECT_EQ(keep->isEnabled(), std::string(name) == "a.txt") << name;
    // Nothing received yet: the keep button only stops.
    dlg.OnButtonStopAndSave();
    EXPECT_EQ(dlg.m_exchange.m_bStop, 1);
    EXPECT_EQ(dlg.m_exchange.m_bKeepData, 0);
    WaitUntil([&] { return !dlg.WorkerRunning(); });
  }
  EXPECT_EQ(Messages(), std::vector<std::string>(2, GBK("还未接收有数据,只退出接收,不保存数据")));
}

}  // namespace
