// The P2P client inside the main program: the About box shows the client identifier, and
// after start-up the transfer dialog's search line goes out through g_p2pClient's socket.
#include "foundation/transfer/TransferJob.h"
#include "foundation/transfer/TransferMode.h"
#include "foundation/text/TextUtils.h"
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "shell/app/FolivoApp.h"
#include "shell/docview/AboutDlg.h"
#include "tests/support/TestEnv.h"

#include "UdpReceiver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <filesystem>
#include <regex>

namespace {

TEST(P2PWiringTest, AboutBoxShowsTheClientId) {
  TestEnv env;
  unsetenv("ProgramFiles");
  g_clientId.clear();
  CAboutDlg about;
  const std::string shown = platform::QStringToGbk(about.m_editId->toPlainText());
  EXPECT_TRUE(std::regex_match(shown, std::regex(R"(^ID: CID\|V2\|QM[0-9]{15}\|[0-9]{14}$)"))) << shown;
  EXPECT_EQ(shown, "ID: " + g_clientId);
  EXPECT_EQ(env.ReadFile("drive_c/qmsoft/cidqmtxt2.ini"), "[CID]\r\n" + g_clientId + "\r\n");
  g_clientId.clear();
}

TEST(P2PWiringTest, SearchLineOfTheTransferDialogGoesThroughTheClientSocket) {
  TestEnv env;
  const std::filesystem::path oldCwd = std::filesystem::current_path();
  const std::string appFolder = platform::fs::ToPosix(GetAppFolder());
  // "exit" below closes the windows of the instance registry: the test program's own
  // runtime folder keeps a user's running copy out of its reach.

  UdpReceiver server;
  auto searchFor = [](const std::string& word) {
    CTransferJob job;
    job.mode = kTransferSearchLine;
    job.url = word;
    job.Run();
  };
  ASSERT_TRUE(g_p2pClient.m_udp.Open(0, "127.0.0.1"));
  ASSERT_TRUE(g_p2pClient.m_udp.SetServer("127.0.0.1", server.Port()));
  searchFor("before start-up");
  EXPECT_EQ(server.Receive(200), std::nullopt);

  // "exit" runs start-up without a window.
  ASSERT_TRUE(theApp.InitInstance({"exit"}));
  searchFor(GBK("三国 演义"));
  EXPECT_EQ(server.Receive(), "QM_TXT\tV100\tSearch\t" + GBK("三国 演义") + "\t");

  // As the program runs it, the socket is never opened: the line goes nowhere, quietly.
  g_p2pClient.m_udp.Close();
  searchFor("x");
  EXPECT_EQ(server.Receive(200), std::nullopt);

  theApp.ExitInstance();
  std::filesystem::current_path(oldCwd);
  std::filesystem::remove_all(appFolder + "/data");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
