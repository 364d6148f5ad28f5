#include "shell/browser/CustomControlSite.h"

#include "shell/browser/ExternalDispatch.h"
#include "shell/browser/WebBrowser2.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

const char kExternalScriptName[] = "kadro-external";

QString JsString(const std::string& ascii) {
  // A JSON array of one string gives a correctly escaped JavaScript literal.
  QJsonArray a;
  a.append(QString::fromLatin1(ascii.data(), static_cast<int>(ascii.size())));
  QByteArray json = QJsonDocument(a).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

QString CCustomControlSite::ExternalScript(const CExternalDispatch& external) {
  // A proxy answers every name that begins with the first two characters of the property
  // name; other names are unknown (undefined). Defined before the page's own scripts run.
  return QStringLiteral(
             "(function(){var n=%1,a=%2,p=n.substring(0,2);"
             "if(p.length<2)return;"
             "var ext=new Proxy({},{"
             "get:function(t,k){return(typeof k==='string'&&k.length>=2&&k.substring(0,2)===p)?a:undefined;},"
             "has:function(t,k){return typeof k==='string'&&k.length>=2&&k.substring(0,2)===p;},"
             "set:function(){return true;}});"
             "try{Object.defineProperty(window,'external',{value:ext,configurable:true,writable:false});}"
             "catch(e){}})();")
      .arg(JsString(external.PropertyName()), JsString(external.Answer()));
}

void CCustomControlSite::ApplyToProfile(QWebEngineProfile* profile) {
  QWebEngineSettings* s = profile->settings();
  // The service's pages and most novel sites are GBK and not all of them say so.
  s->setDefaultTextEncoding(QStringLiteral("GBK"));
  s->setAttribute(QWebEngineSettings::ShowScrollBars, true);
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);

  QWebEngineScriptCollection* scripts = profile->scripts();
  for (const QWebEngineScript& old : scripts->find(QString::fromLatin1(kExternalScriptName)))
    scripts->remove(old);
  QWebEngineScript script;
  script.setName(QString::fromLatin1(kExternalScriptName));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(true);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setSourceCode(ExternalScript(CExternalDispatch()));
  scripts->insert(script);
}

void CCustomControlSite::ApplyToBrowser(CWebBrowser2* browser) {
  browser->setContextMenuPolicy(Qt::DefaultContextMenu);
}
