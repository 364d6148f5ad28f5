#pragma once
// The embedded browser of a page: a Qt WebEngine view with the wrapper's operations.
// URLs and titles cross this boundary as GBK text.
//
// Note for the page code: every browser shares one profile (GBK default text encoding,
// window.external injected into every frame, script errors silent); see
// CCustomControlSite. BeforeNavigate2 reports the URL as QUrl::toEncoded gives it, so
// what a link carries beyond ASCII arrives as %XX escapes of the page's own bytes.
#include <QWebEngineView>
#include <string>

class QWebEngineProfile;
class CBrowserWebPage;

class CWebBrowser2 : public QWebEngineView {
  Q_OBJECT
 public:
  explicit CWebBrowser2(QWidget* parent = nullptr);
  ~CWebBrowser2() override;

  // A URL, a drive path of a local file, or "about:" followed by HTML text to show.
  void Navigate(const std::string& urlGbk);
  std::string GetLocationName() const;  // the page title
  std::string GetLocationURL() const;
  // Runs a script in the main frame of the shown page (no result).
  void ExecScript(const std::string& scriptGbk);

  // The one profile of every browser of the program (made on first use, freed with the
  // application object).
  static QWebEngineProfile* SharedProfile();
  // The QUrl the engine gets for a URL or a drive path of the program ("about:" pages
  // aside).
  static QUrl ToQUrl(const std::string& urlGbk);

 signals:
  // Every navigation request of every frame, before it happens. The URL is the bytes the
  // page sent (percent-escapes kept). Setting *cancel keeps the browser where it is.
  void BeforeNavigate2(const std::string& url, bool isMainFrame, bool* cancel);
  // A new-window request (window.open, target=_blank): the receiver returns the browser
  // that becomes the new window, or nullptr to refuse.
  void NewWindow2(CWebBrowser2** newBrowser);
  void TitleChange(const std::string& titleGbk);
  void DocumentComplete(const std::string& urlGbk);

 private:
  CBrowserWebPage* m_page = nullptr;
};
