#include "shell/browser/BrowserWebPage.h"

#include "shell/browser/WebBrowser2.h"

#include <string>

CBrowserWebPage::CBrowserWebPage(QWebEngineProfile* profile, CWebBrowser2* browser)
    : QWebEnginePage(profile, browser), m_browser(browser) {}

bool CBrowserWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  // toEncoded keeps the escapes as the page wrote them: a GBK page's %C4%E3 must not be
  // read as UTF-8 on the way to the command test.
  const QByteArray encoded = url.toEncoded();
  bool cancel = false;
  emit m_browser->BeforeNavigate2(std::string(encoded.constData(), encoded.size()), isMainFrame,
                                  &cancel);
  return !cancel;
}

QWebEnginePage* CBrowserWebPage::createWindow(WebWindowType) {
  CWebBrowser2* target = nullptr;
  emit m_browser->NewWindow2(&target);
  return target ? target->page() : nullptr;
}

void CBrowserWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                               const QString&) {
  // Script errors of web pages are nobody's business but the page's: no dialog, no log.
}
