// The navigation bar of the main page, without a browser.
#include "shell/navbar/NavBarDlg.h"

#include "platform/Fs.h"
#include "res/NavBarIds.h"
#include "foundation/widgets/NavButton.h"
#include "tests/browser/QtApp.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// ListUrl adds v=180 with '&' to a URL that already has a query and with '?' to one that has none;
// a key missing from main.htm gives "".
TEST(NavBarTest, ListUrlsGetTheVersion) {
  TestEnv env;
  const std::string old = platform::fs::GetCurrentFolder();
  env.WriteFile("drive_c/app/data/main.htm",
                "[MAIN_URL_V4]\r\nhttp://127.0.0.1:8400/main/tj.asp?a=1\r\n"
                "[MAIN_URL_V4_NEWXS]\r\nhttp://127.0.0.1:8400/main/new.asp\r\n");
  platform::fs::SetCurrentFolder("C:\\app\\");
  EXPECT_EQ(CNavBarDlg::ListUrl("[MAIN_URL_V4]"), "http://127.0.0.1:8400/main/tj.asp?a=1&v=180");
  EXPECT_EQ(CNavBarDlg::ListUrl("[MAIN_URL_V4_NEWXS]"), "http://127.0.0.1:8400/main/new.asp?v=180");
  EXPECT_EQ(CNavBarDlg::ListUrl("[LY_URL]"), "");
  platform::fs::SetCurrentFolder(old);
}

// After Show the four buttons of order stand at x 8, 124 by 24, starting at y 10 and 27 apart, so
// the fourth is at y 10+27*3=91; the buttons of the second list are hidden.
TEST(NavBarTest, LayoutAndSelection) {
  TestApp();
  CNavBarDlg bar;
  bar.resize(140, 500);
  bar.Show();
  using namespace navbarid;
  const int order[] = {IDC_LATEST, IDC_RECOMMEND, IDC_SUGGEST, IDC_ABOUT};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(bar.Button(order[i])->geometry(), QRect(8, 10 + 27 * i, 124, 24)) << order[i];
  for (int id : {IDC_ROMANCE, IDC_CITY, IDC_FANTASY, IDC_SCIFI}) EXPECT_FALSE(bar.Button(id)->isVisible());
  // Show selects the latest list; a list button takes the selection over.
  EXPECT_EQ(bar.Button(IDC_LATEST)->m_selected, 1);
  EXPECT_EQ(bar.Button(IDC_RECOMMEND)->m_selected, 0);
  bar.OnButtonRecommend();
  EXPECT_EQ(bar.Button(IDC_LATEST)->m_selected, 0);
  EXPECT_EQ(bar.Button(IDC_RECOMMEND)->m_selected, 1);
}

}  // namespace
