// The program's message box shows its whole caption: it is at least as wide as the
// caption's text and the caption bar's buttons.
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/NextDialog.h"

#include <gtest/gtest.h>

#include <QMessageBox>

namespace {

TEST(MessageBoxTest, IsWideEnoughForItsCaption) {
  int width = 0, captionWidth = 0;
  OnNextDialog<QMessageBox>([&](QMessageBox* box) {
    width = box->width();
    captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Novarel小说下载器"));
    box->accept();
  });
  platform::dialogs::MessageBox(nullptr, platform::Utf8ToGbk("成功"));
  ASSERT_GT(captionWidth, 0);
  EXPECT_GE(width, captionWidth + 100);
}

}  // namespace
