#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void InstallChineseTranslations() {
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  // The web engine takes its language from its flags when it starts; the locale alone
  // would name plain "zh", which has no catalogue of its own.
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--lang=")) {
    if (!flags.isEmpty()) flags += ' ';
    flags += "--lang=zh-CN";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
  }
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // qt_zh_CN gathers the Qt modules' catalogues; the web engine's context menu has its own.
  for (const char* name : {"qt", "qtwebengine"}) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(chinese, QString::fromLatin1(name), QStringLiteral("_"), folder))
      QCoreApplication::installTranslator(translator);
    else
      delete translator;  // not installed: those texts stay English
  }
}

}  // namespace platform
