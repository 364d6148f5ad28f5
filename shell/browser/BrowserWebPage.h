#pragma once
// The page object behind every CWebBrowser2: turns the engine's navigation and
// new-window questions into the browser's BeforeNavigate2 and NewWindow2 events and keeps
// script errors of pages silent.
#include <QWebEnginePage>

class CWebBrowser2;

class CBrowserWebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  CBrowserWebPage(QWebEngineProfile* profile, CWebBrowser2* browser);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceId) override;

 private:
  CWebBrowser2* m_browser;
};
