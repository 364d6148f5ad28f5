#pragma once
// Qt's own texts (message-box buttons, file and folder pickers, the web page's context
// menu) in Chinese, and the zh-CN locale, which the web engine also takes for its error
// pages and the language it asks sites for. Call once, after the application object is
// made and before the first web page.
namespace platform {

void InstallChineseTranslations();

}  // namespace platform
