// What the engine is asked to load for the program's URL texts and drive paths.
#include "shell/browser/WebBrowser2.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserUrlTest, UrlTextsKeepTheirGbkBytesAsEscapes) {
  struct Case {
    std::string in;
    const char* encoded;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:8400/so/so.asp?k=%D6%D0", "http://127.0.0.1:8400/so/so.asp?k=%D6%D0"},
      {"http://127.0.0.1:8400/a b?k=" + GBK("中"), "http://127.0.0.1:8400/a%20b?k=%D6%D0"},
      {"127.0.0.1:8400/x", "http://127.0.0.1:8400/x"},
      {"www.example.org", "http://www.example.org"},
      {"javascript:void(0)", "javascript:void(0)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CWebBrowser2::ToQUrl(c.in).toEncoded().toStdString(), c.encoded) << c.in;
}

// A drive path becomes a local file under TestEnv's folder for that drive, and a path without a
// drive is taken from the current folder, which is why the test sets the folder and puts the old
// one back at the end.
TEST(BrowserUrlTest, DrivePathsBecomeLocalFiles) {
  TestEnv env;
  const std::string old = platform::fs::GetCurrentFolder();
  EXPECT_EQ(CWebBrowser2::ToQUrl("C:\\data\\tmp\\" + GBK("书") + ".html").toLocalFile().toStdString(),
            env.Drive('c') + "/data/tmp/书.html");
  platform::fs::SetCurrentFolder("C:\\");
  env.WriteFile("drive_c/app/keep", "");
  platform::fs::SetCurrentFolder("C:\\app\\");
  EXPECT_EQ(CWebBrowser2::ToQUrl("data\\tmp\\1.html").toLocalFile().toStdString(),
            env.Drive('c') + "/app/data/tmp/1.html");
  platform::fs::SetCurrentFolder(old);
}

}  // namespace
