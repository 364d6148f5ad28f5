// The sibling-tool installer against the set-up replies of the local service.
#include "shell/tools/ToolLauncher.h"

#include "foundation/config/AppSettings.h"
#include "foundation/registry/RegistryKey.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/Dialogs.h"
#include "tests/browser/QtApp.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// Fixture: one LocalService for the suite serves the set-up replies and logs requests. Each test
// points [SETUP_URL] at it and puts Program Files inside the test tree, and it records started
// programs, messages and opened URLs instead of acting on them.
class ToolLauncherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TestApp();
    // The service is made once per suite, so Requests() piles up across tests; the tests compare
    // counts before and after rather than totals.
    s_service = new LocalService;
  }
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }

  void SetUp() override {
    m_oldFolder = platform::fs::GetCurrentFolder();
    m_env.WriteFile("drive_c/app/data/keep", "");
    platform::fs::SetCurrentFolder("C:\\app\\");
    // PROGRESS_PATH in set-up replies resolves from ProgramFiles, so tools land in drive_c/Program
    // Files of the test tree.
    setenv("ProgramFiles", "C:\\Program Files", 1);
    AppSettings::SetOverride("[SETUP_URL]", s_service->Url("/setup/"));
    AppSettings::SetOverride("[TOOL_SITE_ROOT]", "http://127.0.0.1:8400");
    // Every shell start is recorded and reported as a success, so nothing really runs unless a
    // test clears the hook.
    platform::shell::SetHook([this](const platform::shell::ExecuteCall& call) {
      m_started.push_back(call.file);
      return true;
    });
    platform::dialogs::Hooks hooks;
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      m_messages.push_back(call.text);
      return platform::dialogs::IDOK;
    };
    platform::dialogs::SetHooks(hooks);
    // URLs the launcher would open are only collected.
    m_launcher.m_openUrl = [this](const std::string& url) { m_opened.push_back(url); };
  }

  void TearDown() override {
    platform::shell::SetHook(nullptr);
    platform::dialogs::SetHooks({});
    AppSettings::ClearOverrides();
    unsetenv("ProgramFiles");
    platform::fs::SetCurrentFolder(m_oldFolder);
  }

  // Reads a value under HKEY_LOCAL_MACHINE\software\quenmoor\<toolId>, with "" as the default.
  static std::string Registry(const std::string& toolId, const std::string& name) {
    CRegistryKey key;
    key.SetRootKey(HKEY_LOCAL_MACHINE);
    key.OpenKey("software\\quenmoor\\" + toolId, 1);
    return key.ReadString(name, "");
  }
  // Requests of the set-up service, without the zips and files they name.
  static int SetupRequests(const std::string& toolId) {
    // Counts only the set-up requests for this tool, found by getinfo_<id>.asp in the target; file
    // downloads are not counted.
    int n = 0;
    for (const auto& r : s_service->Requests())
      if (r.target.find("/getinfo_" + toolId + ".asp") != std::string::npos) ++n;
    return n;
  }
  std::string ToolFile(const std::string& toolId, const std::string& name) const {
    return m_env.ReadFile("drive_c/Program Files/qmsoft/" + toolId + "/" + name);
  }
  // The demo's web browser tool, a small script the set-up reply names with its digest.
  static std::string DemoBrowser() {
    // The bytes come from the service's own file tree, so an equal result means the fetched
    // program was stored unchanged.
    std::string bytes;
    platform::fs::ReadFile(platform::fs::FromPosix(SourceDir() + "/tools/localservice/www/127.0.0.1/setup/files/webbo.exe"),
                           bytes);
    return bytes;
  }
  bool ToolFileExists(const std::string& toolId, const std::string& name) const {
    return platform::fs::Exists("C:\\Program Files\\qmsoft\\" + toolId + "\\" + name);
  }

  static LocalService* s_service;
  TestEnv m_env;
  std::string m_oldFolder;
  CToolLauncher m_launcher;
  std::vector<std::string> m_started, m_messages, m_opened;
};

LocalService* ToolLauncherTest::s_service = nullptr;

// The folder under which the tools install and are started.
const std::string kFolder = "C:\\Program Files\\qmsoft\\";

// The first Launch, with no registry entry, asks the service, fetches the files, starts the main
// program and records path and ver. The second finds the entry, starts at once and sends no set-up
// request.
TEST_F(ToolLauncherTest, InstallsFetchesStartsRecordsThenRunsTheInstalledTool) {
  m_launcher.Launch(GBK("网页浏览器"), "webbo", "webbo.exe");
  EXPECT_EQ(m_started, std::vector<std::string>{kFolder + "webbo\\webbo.exe"});
  EXPECT_TRUE(m_messages.empty());
  EXPECT_EQ(ToolFile("webbo", "webbo.exe"), DemoBrowser());
  EXPECT_NE(ToolFile("webbo", "data/readme.htm").find("readme"), std::string::npos);
  EXPECT_EQ(Registry("webbo", "path"), kFolder + "webbo\\");
  EXPECT_EQ(Registry("webbo", "ver"), "1.00");
  // The request carries its values percent-encoded.
  bool sawName = false;
  for (const auto& r : s_service->Requests())
    if (r.target.find("/setup/webbo/getinfo_webbo.asp?v=2&id=webbo&name=%CD%F8%D2%B3%E4%AF%C0%C0%C6%F7") !=
        std::string::npos)
      sawName = true;
  EXPECT_TRUE(sawName);

  // Known to the registry now: started at once, no set-up request.
  const int before = SetupRequests("webbo");
  m_started.clear();
  m_launcher.Launch(GBK("网页浏览器"), "webbo", "webbo.exe");
  EXPECT_EQ(m_started, std::vector<std::string>{kFolder + "webbo\\webbo.exe"});
  EXPECT_EQ(SetupRequests("webbo"), before);
}

// Without the hook: the installed demo tool really starts, and a program that cannot be
// started is named to the user.
TEST_F(ToolLauncherTest, TheDemoToolStartsAndAFailedStartIsReported) {
  // Installed first through the hook, which is then removed so RunInstalled really starts the
  // script. TMPDIR sends its log into the test root, which is polled up to 200 times 20 ms, that
  // is 4 seconds.
  m_launcher.Launch(GBK("网页浏览器"), "webbo", "webbo.exe");
  ASSERT_EQ(m_started.size(), 1u);
  platform::shell::SetHook(nullptr);
  setenv("TMPDIR", m_env.Root().c_str(), 1);
  EXPECT_EQ(m_launcher.RunInstalled("webbo", "webbo.exe"), 0);
  bool started = false;
  for (int i = 0; i < 200 && !started; ++i) {
    started = platform::fs::IsFile(platform::fs::FromPosix(m_env.Root() + "/kadro-webbo.log"));
    if (!started) usleep(20000);
  }
  unsetenv("TMPDIR");
  EXPECT_TRUE(started);
  EXPECT_TRUE(m_messages.empty());

  // A program that is not there gives false and one message naming it by its Linux path.
  EXPECT_FALSE(platform::dialogs::StartOrTell(nullptr, "C:\\Program Files\\qmsoft\\gone\\gone.exe"));
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], GBK("无法启动或打开:") + "\r\n" + m_env.Drive('C') + "/Program Files/qmsoft/gone/gone.exe");
}

// The main program matches its digest and readme.htm is present, so only the set-up request is
// sent. readme.htm keeps its content, and the tool is still started and recorded.
TEST_F(ToolLauncherTest, FilesPresentWithTheRightDigestAreNotFetchedAgain) {
  m_env.WriteFile("drive_c/Program Files/qmsoft/webbo/webbo.exe", DemoBrowser());
  m_env.WriteFile("drive_c/Program Files/qmsoft/webbo/data/readme.htm", "kept");
  const size_t before = s_service->Requests().size();
  EXPECT_EQ(m_launcher.InstallTool("W", "webbo", "webbo.exe"), 1);
  EXPECT_EQ(s_service->Requests().size(), before + 1);  // the set-up request only
  EXPECT_EQ(m_started, std::vector<std::string>{kFolder + "webbo\\webbo.exe"});
  EXPECT_EQ(ToolFile("webbo", "data/readme.htm"), "kept");
  EXPECT_EQ(Registry("webbo", "ver"), "1.00");
}

// A main program whose content fails the digest is replaced by the served bytes, then started
// once.
TEST_F(ToolLauncherTest, APresentMainProgramWithAnotherDigestIsReplacedBeforeItStarts) {
  m_env.WriteFile("drive_c/Program Files/qmsoft/webbo/webbo.exe", "planted");
  EXPECT_EQ(m_launcher.InstallTool("W", "webbo", "webbo.exe"), 1);
  EXPECT_EQ(ToolFile("webbo", "webbo.exe"), DemoBrowser());
  EXPECT_EQ(m_started.size(), 1u);
}

// The message names the tool and the site root, and the root is opened. For sweepo the opened URL
// is the root with /sweepo appended.
TEST_F(ToolLauncherTest, ReplyWithoutTheEndMarkerSendsTheUserToTheToolPage) {
  EXPECT_EQ(m_launcher.InstallTool(GBK("工具"), "nomarker", "n.exe"), 1);
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("请到Tarvik软件官网去下载安装《工具》\r\n") +
                                                 "http://127.0.0.1:8400"});
  EXPECT_EQ(m_opened, std::vector<std::string>{"http://127.0.0.1:8400"});
  EXPECT_TRUE(m_started.empty());
  EXPECT_FALSE(ToolFileExists("nomarker", "nomarker.exe"));
  // A tool of its own page.
  m_messages.clear();
  m_opened.clear();
  m_launcher.InstallTool("S", "sweepo", "s.exe");  // no reply fixture: no marker
  EXPECT_EQ(m_opened, std::vector<std::string>{"http://127.0.0.1:8400/sweepo"});
}

// The service's message is shown and its URL is opened, empty here; InstallTool still returns 1
// and nothing starts.
TEST_F(ToolLauncherTest, NoSetupShowsTheServiceMessageAndOpensItsUrl) {
  EXPECT_EQ(m_launcher.InstallTool("N", "nosetup", "n.exe"), 1);
  EXPECT_EQ(m_messages, std::vector<std::string>{GBK("此工具暂停安装,请稍后再试")});
  EXPECT_EQ(m_opened, std::vector<std::string>{""});
  EXPECT_TRUE(m_started.empty());
}

// Each case returns 0, shows the download error and leaves no start and no recorded path. For
// nomain, readme.htm was still fetched and stays.
TEST_F(ToolLauncherTest, WithoutAVerifiedMainProgramNothingStartsAndNothingIsRecorded) {
  struct Case {
    const char* id;
    const char* fetched;  // a file that the list fetched, "" none
  };
  // nomain: no MAIN_EXE line; badmain: the digest does not match; plainmain: the main
  // program would be fetched unchecked; travmain: it lies outside the tool's folder.
  for (const Case& c : {Case{"nomain", "readme.htm"}, Case{"badmain", ""}, Case{"plainmain", ""},
                        Case{"travmain", ""}}) {
    m_messages.clear();
    EXPECT_EQ(m_launcher.InstallTool("T", c.id, "x.exe"), 0) << c.id;
    EXPECT_EQ(m_messages, std::vector<std::string>{GBK("下载文件出错,请稍候再试")}) << c.id;
    EXPECT_TRUE(m_started.empty()) << c.id;
    EXPECT_EQ(Registry(c.id, "path"), "") << c.id;
    if (*c.fetched) {
      EXPECT_TRUE(ToolFileExists(c.id, c.fetched)) << c.id;
    }
  }
  // Neither a rejected main program nor one meant for outside the tool folder is written.
  EXPECT_FALSE(ToolFileExists("badmain", "badmain.exe"));
  EXPECT_FALSE(platform::fs::Exists(kFolder + "travmain.exe"));
}

// The install still succeeds and starts its main program, while none of the files aimed outside
// the tool's folder appear.
TEST_F(ToolLauncherTest, DestinationsOutsideTheToolsFolderAreRefused) {
  EXPECT_EQ(m_launcher.InstallTool("T", "traversal", "traversal.exe"), 1);
  EXPECT_EQ(m_started, std::vector<std::string>{kFolder + "traversal\\traversal.exe"});
  for (const char* path : {"C:\\Program Files\\evil.exe", "C:\\evil.exe", "C:\\Program Files\\evil.htm",
                           "D:\\evil.htm", "C:\\Program Files\\evil2.htm", "C:\\evil2.htm"})
    EXPECT_FALSE(platform::fs::Exists(path)) << path;
  // [REG_PATH] names the Program Files folder itself: not recorded.
  EXPECT_EQ(Registry("traversal", "path"), "");
}

// gone.htm: the connection is refused; missing.htm: the server answers 404 with an HTML
// page, which must not be installed in place of the file.
TEST_F(ToolLauncherTest, AFailedPlainDownloadLeavesNoFileBehind) {
  // InstallTool still returns 1 and starts the tool, and the folder holds the main program alone.
  EXPECT_EQ(m_launcher.InstallTool("T", "badhtml", "badhtml.exe"), 1);
  EXPECT_FALSE(ToolFileExists("badhtml", "gone.htm"));
  EXPECT_FALSE(ToolFileExists("badhtml", "missing.htm"));
  EXPECT_EQ(platform::fs::ListFolder(kFolder + "badhtml", "*"), std::vector<std::string>{"badhtml.exe"});
  EXPECT_EQ(m_started.size(), 1u);
}

}  // namespace
