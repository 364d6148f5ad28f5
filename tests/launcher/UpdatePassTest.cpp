// The update pass in-process: acceptance of the page, the request, the launcher's
// download into a file with its own progress texts.
#include "launcher/UpdatePass.h"

#include "foundation/config/AppSettings.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Text control that keeps every text set on it, in order, so a test can check the first and last
// progress messages.
struct RecordingText : platform::CTextControl {
  bool IsWindow() const override { return true; }
  void SetWindowText(const std::string& gbk) override { texts.push_back(gbk); }
  std::vector<std::string> texts;
};

// Progress control that records the last range and position; -1 means never set.
struct RecordingProgress : platform::CProgressControl {
  bool IsWindow() const override { return true; }
  void SetRange32(int low, int high) override { range = {low, high}; }
  void SetPos(int p) override { pos = p; }
  std::pair<int, int> range{-1, -1};
  int pos = -1;
};

TEST(UpdatePass, PageIsAcceptedByItsEndMarkerAfterTheFirstByte) {
  // The first occurrence of "[HTML_END]" must sit past offset 0. A page that starts with it fails
  // even when the marker appears again later, and so does a page without it.
  EXPECT_TRUE(CUpdatePass::IsPageAccepted("x[HTML_END]"));
  EXPECT_TRUE(CUpdatePass::IsPageAccepted("[FILE_LIST_BEGIN]\r\n[HTML_END]\r\n"));
  EXPECT_FALSE(CUpdatePass::IsPageAccepted(""));
  EXPECT_FALSE(CUpdatePass::IsPageAccepted("[HTML_END]"));
  EXPECT_FALSE(CUpdatePass::IsPageAccepted("[HTML_END] and [HTML_END]"));
  EXPECT_FALSE(CUpdatePass::IsPageAccepted("<html>not found</html>"));
}

TEST(UpdatePass, RequestGoesToTheUpdateHost) {
  AppSettings::SetOverride("[UPDATE_URL]", "http://127.0.0.1:9/base");
  // The configured base gets /kadro/main.asp with flag=u and Ver=201 appended.
  EXPECT_EQ(CUpdatePass::UpdateRequestUrl(), "http://127.0.0.1:9/base/kadro/main.asp?flag=u&Ver=201");
  AppSettings::ClearOverrides();
}

class UpdatePassDownload : public ::testing::Test {
 protected:
  std::string Folder() const { return platform::fs::FromPosix(env.Root() + "/program/"); }
  TestEnv env;
  LocalService svc;
  RecordingText text;
  RecordingProgress progress;
};

TEST_F(UpdatePassDownload, ShowsTheLauncherByteCounts) {
  std::filesystem::create_directories(env.Root() + "/program/data");
  CUpdatePass pass(Folder(), &text, &progress);
  // The target is a drive path in the program folder with backslashes, and its data folder already
  // exists.
  ASSERT_EQ(pass.DownloadToFileWithProgress(svc.Url("/update/files/readme.txt"), Folder() + "data\\data_tmp.dat"), 0);
  std::string got, want;
  ASSERT_TRUE(platform::fs::ReadFile(Folder() + "data\\data_tmp.dat", got));
  ASSERT_TRUE(platform::fs::ReadFile(
      platform::fs::FromPosix(SourceDir() + "/tools/localservice/www/127.0.0.1/update/files/readme.txt"), want));
  EXPECT_EQ(got, want);
  const int n = static_cast<int>(want.size());
  ASSERT_GE(text.texts.size(), 2u);
  // For an n-byte file the first text shows 0 of n and the last shows n of n with (100%); for 120
  // bytes that is "120 / 120". The range runs from 0 to n and the position ends at n.
  EXPECT_EQ(text.texts.front(), GBK("更新数据: 0 / ") + std::to_string(n) + GBK(" 字节"));
  EXPECT_EQ(text.texts.back(),
            GBK("更新数据: ") + std::to_string(n) + " / " + std::to_string(n) + GBK(" 字节(100%)"));
  EXPECT_EQ(progress.range, std::make_pair(0, n));
  EXPECT_EQ(progress.pos, n);
}

TEST_F(UpdatePassDownload, AnswersFailureWhenTheFileCannotBeCreated) {
  CUpdatePass pass(Folder(), &text, &progress);
  EXPECT_NE(pass.DownloadToFileWithProgress(svc.Url("/update/files/readme.txt"), Folder() + "nofolder\\data_tmp.dat"),
            0);
  // When the target cannot be created no request reaches the service and no text is shown, so the
  // file is opened before any download starts.
  EXPECT_TRUE(svc.Requests().empty());
  EXPECT_TRUE(text.texts.empty());
}

TEST_F(UpdatePassDownload, PassNamesEachFileItUpdates) {
  AppSettings::SetOverride("[UPDATE_URL]", svc.Url(""));
  CUpdatePass pass(Folder(), &text, &progress);
  // UpdateFiles fetches the page, then each file of its list. Each file gets one "更新文件:" text with
  // its path and four dots, in list order.
  EXPECT_EQ(pass.UpdateFiles(), 0);
  AppSettings::ClearOverrides();
  std::vector<std::string> names;
  for (const auto& t : text.texts)
    if (t.rfind(GBK("更新文件:"), 0) == 0) names.push_back(t);
  EXPECT_EQ(names, (std::vector<std::string>{GBK("更新文件:") + "data\\readme.txt ....",
                                             GBK("更新文件:") + "data\\notice.txt ....",
                                             GBK("更新文件:") + "data\\scroll.html ....",
                                             GBK("更新文件:") + "data\\eng3.db ...."}));
  // The accepted page is kept as data/main.htm in the program folder.
  EXPECT_TRUE(std::filesystem::exists(env.Root() + "/program/data/main.htm"));
}

}  // namespace
