// What a Chinese user gets from Qt and the web engine: Qt's own texts in Chinese, the zh-CN
// locale, and one persistent web profile (cookies, cache) in the program's data folder.
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/ui/Translations.h"
#include "shell/browser/WebBrowser2.h"
#include "tests/browser/QtApp.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWebEngineProfile>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(ProfileAndTextsTest, QtTextsAreChineseAndThePagesKeepOneProfileOnDisk) {
  TestApp();
  platform::InstallChineseTranslations();
  EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
  // The web engine's own pages and menus (its language is fixed when it starts).
  EXPECT_NE(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").indexOf(QStringLiteral("--lang=zh-CN")), -1);
  // The buttons of message boxes and pickers.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("打开"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围：")); // a full-width colon

  // The test programs otherwise browse off the record; the program itself keeps its profile.
  unsetenv("KADRO_WEB_PROFILE_OFF_THE_RECORD");
  QWebEngineProfile* profile = CWebBrowser2::SharedProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_FALSE(profile->isOffTheRecord());
  const QString data = QString::fromStdString(platform::fs::ToPosix(GetAppFolder() + "data\\webprofile"));
  EXPECT_EQ(profile->persistentStoragePath(), data);
  EXPECT_TRUE(profile->cachePath().startsWith(data));
  EXPECT_EQ(profile->persistentCookiesPolicy(), QWebEngineProfile::AllowPersistentCookies);
  EXPECT_TRUE(profile->httpAcceptLanguage().startsWith(QStringLiteral("zh-CN")));
}
