// The set-up exchange of sibling tools without windows: the request, the file list and
// the folder rules.
#include "shell/tools/ToolSetup.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets ProgramFiles and [SETUP_URL] for the static helpers, which need no service.
class ToolSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ProgramFiles", "C:\\Program Files", 1);
    AppSettings::SetOverride("[SETUP_URL]", "http://127.0.0.1:8400/setup/");
  }
  void TearDown() override {
    unsetenv("ProgramFiles");
    AppSettings::ClearOverrides();
  }
  TestEnv m_env;
};

// The id appears in the folder, the file name and the id value, each percent-encoded ("&" becomes
// %26). The name's spaces become %20, and its GBK bytes are encoded byte by byte.
TEST_F(ToolSetupTest, RequestEncodesItsValues) {
  EXPECT_EQ(CToolSetup::RequestUrl("webbo", GBK("网页") + " & x"),
            "http://127.0.0.1:8400/setup/webbo/getinfo_webbo.asp?v=2&id=webbo&name=%CD%F8%D2%B3%20%26%20x");
  EXPECT_EQ(CToolSetup::RequestUrl("a&b", "n"),
            "http://127.0.0.1:8400/setup/a%26b/getinfo_a%26b.asp?v=2&id=a%26b&name=n");
}

// LOCAL_PATH becomes the app folder, EXE_ID the tool id, and PROGRESS_PATH ProgramFiles plus a
// backslash. Without ProgramFiles it becomes C:\.
TEST_F(ToolSetupTest, Placeholders) {
  EXPECT_EQ(CToolSetup::ReplacePlaceholders("LOCAL_PATHEXE_ID\\webbo.exe", "webbo"),
            GetAppFolder() + "webbo\\webbo.exe");
  EXPECT_EQ(CToolSetup::ReplacePlaceholders("PROGRESS_PATHqmsoft\\EXE_ID\\", "sweepo"),
            "C:\\Program Files\\qmsoft\\sweepo\\");
  unsetenv("ProgramFiles");
  EXPECT_EQ(CToolSetup::ReplacePlaceholders("PROGRESS_PATHx", "t"), "C:\\x");
}

// In these cases, allowed paths lie below a folder named for the id, in any letter case, directly
// in Program Files, in Program Files\qmsoft or in the app folder. Paths with . or .. parts, empty
// parts, an inner drive, forward slashes, another root or no root are refused, and so are the
// roots themselves. An empty id allows nothing.
TEST_F(ToolSetupTest, DestinationsStayInTheToolsFolder) {
  const std::string pf = "C:\\Program Files\\";
  const std::string app = GetAppFolder();
  struct Case {
    std::string path;
    bool isFolder;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {pf + "qmsoft\\webbo\\webbo.exe", false, true},
      {pf + "webbo\\data\\a.htm", false, true},
      {pf + "WEBBO\\a.htm", false, true},
      {app + "webbo\\a.dll", false, true},
      {pf + "qmsoft\\webbo\\", true, true},
      {pf + "qmsoft\\webbo", true, true},
      {pf + "webbo.exe", false, false},             // not in a folder of its own
      {pf + "qmsoft\\other\\webbo.exe", false, false},
      {pf + "qmsoft\\webbo", false, false},         // a file named like the folder
      {pf + "webbo\\..\\evil.exe", false, false},
      {pf + "webbo\\..\\..\\evil.exe", false, false},
      {pf + "webbo\\.\\a.exe", false, false},
      {pf + "webbo\\\\a.exe", false, false},
      {pf + "webbo\\c:\\a.exe", false, false},
      {pf + "webbo/../../a.exe", false, false},
      {"D:\\webbo\\webbo.exe", false, false},       // another root
      {"webbo\\webbo.exe", false, false},
      {pf, true, false},
      {app, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CToolSetup::IsInToolFolder(c.path, "webbo", c.isFolder), c.allowed) << c.path;
  EXPECT_FALSE(CToolSetup::IsInToolFolder(pf + "x\\a.exe", "", false));
}

// Of five entries, three are kept: "onlytwo words" and the line with the 60-character first word
// are dropped, while "abc" is kept. GetHtml marks a plain file, MAIN_EXE the main one, and the ..
// destination stays in the list with allowed false.
TEST_F(ToolSetupTest, FileList) {
  const std::string reply =
      "[FLAG]\r\nok\r\n[FILE_LIST_BEGIN]\r\n"
      "0123456789abcdef0123456789abcdef PROGRESS_PATHEXE_ID\\w.exe http://h/w.zip MAIN_EXE\r\n"
      "GetHtml PROGRESS_PATHEXE_ID\\a.htm http://h/a.htm\r\n"
      "onlytwo words\r\n"
      "abc PROGRESS_PATH..\\evil.exe http://h/e.zip\r\n" +
      std::string(60, 'f') + " PROGRESS_PATHEXE_ID\\long.exe http://h/l.zip\r\n"
      "[FILE_LIST_END]\r\nEND_QMSOFT_INFO\r\n";
  const std::vector<ToolSetupFile> files = CToolSetup::ParseFileList(reply, "webbo");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].destination, "C:\\Program Files\\webbo\\w.exe");
  EXPECT_TRUE(files[0].isMain);
  EXPECT_FALSE(files[0].isPlain);
  EXPECT_TRUE(files[0].allowed);
  EXPECT_EQ(files[1].sourceUrl, "http://h/a.htm");
  EXPECT_TRUE(files[1].isPlain);
  EXPECT_FALSE(files[1].isMain);
  EXPECT_FALSE(files[2].allowed);
}

}  // namespace
