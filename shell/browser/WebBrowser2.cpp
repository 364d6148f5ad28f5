#include "shell/browser/WebBrowser2.h"

#include "platform/Fs.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "shell/browser/BrowserWebPage.h"
#include "shell/browser/CustomControlSite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsWithNoCaseAscii(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// "D:\x\y.html", "data\tmp\1.html": a path of the file system, not a URL.
bool IsWindowsPath(const std::string& s) {
  if (s.size() >= 3 && IsAsciiAlpha(s[0]) && s[1] == ':' && (s[2] == '\\' || s[2] == '/'))
    return true;
  return s.find('\\') != std::string::npos && s.find("://") == std::string::npos &&
         s.find(':') == std::string::npos;
}

bool HasScheme(const std::string& s) {
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    char c = s[i];
    if (!(IsAsciiAlpha(c) || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))))
      return false;
  }
  // "localhost:8400/x" and "127.0.0.1:8400/x" have a port, not a scheme.
  return s.compare(colon, 3, "://") == 0 || !(colon + 1 < s.size() && s[colon + 1] >= '0' &&
                                              s[colon + 1] <= '9');
}

QPointer<QWebEngineProfile> g_profile;

// What a page hands over as a file (the context menu's "保存页面", a link to a file the engine
// does not show) is saved where the user says; without an answer nothing is written.
void SaveDownload(QWebEngineDownloadRequest* download) {
  QWidget* parent = download->page() ? QWebEngineView::forPage(download->page()) : nullptr;
  const QString suggested = download->downloadDirectory() + QLatin1Char('/') + download->downloadFileName();
  const std::string target =
      platform::dialogs::GetSaveFileName(parent, GBK("另存为"), "", platform::QStringToGbk(suggested));
  if (target.empty()) {
    download->cancel();
    return;
  }
  const QFileInfo file(QString::fromStdString(platform::fs::ToPosix(target)));
  download->setDownloadDirectory(file.absolutePath());
  download->setDownloadFileName(file.fileName());
  QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download, [download, target] {
    if (download->state() != QWebEngineDownloadRequest::DownloadInterrupted) return;
    QWidget* view = download->page() ? QWebEngineView::forPage(download->page()) : nullptr;
    platform::dialogs::MessageBox(view, GBK("下载失败: ") + platform::fs::DisplayPath(target));
  });
  download->accept();
}

}  // namespace

QWebEngineProfile* CWebBrowser2::SharedProfile() {
  if (!g_profile) {
    if (qEnvironmentVariableIsSet("KADRO_WEB_PROFILE_OFF_THE_RECORD")) {
      // The test programs: pages keep nothing on disk, and programs running at once never
      // fight over one profile folder.
      g_profile = new QWebEngineProfile(QCoreApplication::instance());
    } else {
      // One persistent profile in the program's data folder: cookies (logins) and the
      // cache outlive the run, as a browser user expects.
      g_profile = new QWebEngineProfile(QStringLiteral("kadro"), QCoreApplication::instance());
      const QString folder = QString::fromStdString(platform::fs::ToPosix(GetAppFolder() + "data\\webprofile"));
      g_profile->setPersistentStoragePath(folder);
      g_profile->setCachePath(folder + QStringLiteral("/cache"));
      g_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    }
    g_profile->setHttpAcceptLanguage(QStringLiteral("zh-CN,zh"));
    QObject::connect(g_profile, &QWebEngineProfile::downloadRequested, g_profile, &SaveDownload);
  }
  return g_profile;
}

QUrl CWebBrowser2::ToQUrl(const std::string& urlGbk) {
  if (IsWindowsPath(urlGbk)) {
    const bool absolute = urlGbk.size() >= 2 && urlGbk[1] == ':';
    const std::string path = absolute ? urlGbk : platform::fs::GetCurrentFolder() + urlGbk;
    return QUrl::fromLocalFile(QString::fromUtf8(platform::fs::ToPosix(path).c_str()));
  }
  std::string s = urlGbk;
  if (!HasScheme(s)) s = "http://" + s;
  // The program's URLs are GBK bytes; the service expects exactly those bytes, so every
  // byte outside printable ASCII goes to the engine as its own %XX escape.
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray encoded;
  encoded.reserve(static_cast<int>(s.size()));
  for (unsigned char c : s) {
    if (c <= 0x20 || c >= 0x7F) {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    } else {
      encoded += static_cast<char>(c);
    }
  }
  return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

CWebBrowser2::CWebBrowser2(QWidget* parent) : QWebEngineView(parent) {
  QWebEngineProfile* profile = SharedProfile();
  CCustomControlSite::ApplyToProfile(profile);
  m_page = new CBrowserWebPage(profile, this);
  setPage(m_page);
  CCustomControlSite::ApplyToBrowser(this);
  connect(m_page, &QWebEnginePage::titleChanged, this,
          [this](const QString& title) { emit TitleChange(platform::QStringToGbk(title)); });
  connect(m_page, &QWebEnginePage::loadFinished, this,
          [this](bool) { emit DocumentComplete(GetLocationURL()); });
}

CWebBrowser2::~CWebBrowser2() {
  // The page is a child of this view; free it while the view is still whole.
  setPage(nullptr);
  delete m_page;
  m_page = nullptr;
}

void CWebBrowser2::Navigate(const std::string& urlGbk) {
  // An empty URL (an empty key of data\main.htm, a page opened for a search) loads
  // nothing: it must not become "http://".
  if (urlGbk.find_first_not_of(" \t\r\n") == std::string::npos) return;
  if (StartsWithNoCaseAscii(urlGbk, "about:")) {
    const std::string rest = urlGbk.substr(6);
    if (rest.empty() || rest == "blank") {
      m_page->load(QUrl(QStringLiteral("about:blank")));
    } else {
      // "about:" followed by HTML: the text is the document.
      m_page->setHtml(platform::GbkToQString(rest), QUrl(QStringLiteral("about:blank")));
    }
    return;
  }
  m_page->load(ToQUrl(urlGbk));
}

std::string CWebBrowser2::GetLocationName() const {
  return platform::QStringToGbk(m_page->title());
}

std::string CWebBrowser2::GetLocationURL() const {
  const QByteArray encoded = m_page->url().toEncoded();
  return std::string(encoded.constData(), encoded.size());
}

void CWebBrowser2::ExecScript(const std::string& scriptGbk) {
  m_page->runJavaScript(platform::GbkToQString(scriptGbk));
}
