#include "bookstore/dialogs/NetBookUrlDlg.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The edit shows the URL; the button opens the URL the caller set, not the edited text,
// and closes the dialog with IDOK.
TEST(NetBookUrlDlgTest, ShowsAndOpensTheCallersUrl) {
  const std::string url = "http://127.0.0.11/book/" + platform::Utf8ToGbk("小说") + "/1.html";
  std::vector<std::string> opened;
  CNetBookUrlDlg dlg;
  EXPECT_EQ(dlg.objectName(), "208");
  dlg.m_strUrl = url;
  dlg.m_openPage = [&](const std::string& u) { opened.push_back(u); };
  QTimer::singleShot(0, &dlg, [&] {
    EXPECT_EQ(platform::QStringToGbk(dlg.findChild<QLineEdit*>("1004")->text()), url);
    dlg.m_editUrl->setText("http://changed/");
    dlg.findChild<QPushButton*>("1010")->click();
  });
  EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDOK);
  EXPECT_EQ(opened, std::vector<std::string>{url});
}

}  // namespace
