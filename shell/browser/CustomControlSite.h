#pragma once
// The host's answers to the embedded browser: applied to every browser when it is made.
// - script errors: silent (CBrowserWebPage swallows console messages);
// - context menu: the engine's own;
// - scroll bars: shown; the view draws no border of its own;
// - keys: the engine handles its own;
// - window.external: the object of CExternalDispatch, injected into every page and frame
//   before any script of the page runs.
// What the engine cannot be told is listed in docs/browser.md.
#include <QString>

class CWebBrowser2;
class QWebEngineProfile;
class CExternalDispatch;

class CCustomControlSite {
 public:
  // Profile-wide answers (text encoding, scroll bars, the window.external script); run
  // again whenever a browser is made, so changed settings count for the next page.
  static void ApplyToProfile(QWebEngineProfile* profile);
  // Answers of one browser (context menu).
  static void ApplyToBrowser(CWebBrowser2* browser);
  // The script that makes window.external.
  static QString ExternalScript(const CExternalDispatch& external);
};
