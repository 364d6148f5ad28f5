/*
 * A grey tool bar of four image buttons for one browser page: save the page, add it to favourites,
 * read it aloud, and start an outside browser tool. Each handler reaches the page's browser
 * through m_page and goes on with empty title and URL when there is none. Reading aloud pulls the
 * body text with a script, writes it as an html file under data\tmp and opens it as a local book
 * in a new page. Adding a favourite first asks where, then opens the local favourites dialog or a
 * web page built from a configured address.
 */
#include "shell/tools/PageToolBarDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "res/PageToolIds.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/favorites/FavoritesDlg.h"
#include "shell/frame/FrameUtils.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/LocalBook.h"
#include "shell/pagesave/AddFavoriteDlg.h"
#include "shell/pagesave/SavePageDlg.h"
#include "shell/tools/ToolLauncher.h"
#include "foundation/widgets/ImageButton.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

// Numbers the fallback names web1, web2 and so on across every bar in the process.
int CPageToolBarDlg::s_webNameCounter = 0;

namespace {

}  // namespace

CPageToolBarDlg::CPageToolBarDlg(QWidget* parent) : QDialog(parent), m_bkBrush(QColor(0xF0, 0xF0, 0xF0)) {
  // A child without caption, made invisible.
  setWindowFlags(Qt::Widget);
  setObjectName(QString::number(IDD));
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);
  // The light grey brush for the bar and every control on it.
  QPalette pal = palette();
  pal.setBrush(QPalette::Window, m_bkBrush);
  pal.setBrush(QPalette::Button, m_bkBrush);
  setPalette(pal);
  setAutoFillBackground(true);
  // The 3/2 scale gives 607x52 pixels.
  resize(405 * 3 / 2, 35 * 3 / 2);

  auto button = [this](int id, const char* utf8, void (CPageToolBarDlg::*handler)()) {
    auto* b = new CImageButton(QString::fromUtf8(utf8), this);
    b->setObjectName(QString::number(id));
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  m_btnWebbo = button(pagetoolid::IDC_WEBBO, "Webbo浏览器安全浏览网页", &CPageToolBarDlg::OnButtonWebbo);
  m_btnAddFavorite = button(pagetoolid::IDC_ADD_FAVORITE, "收藏本网页", &CPageToolBarDlg::OnButtonAddFavorite);
  m_btnReadAloud = button(pagetoolid::IDC_READ_ALOUD, "语音阅读", &CPageToolBarDlg::OnButtonReadAloud);
  m_btnSavePage = button(pagetoolid::IDC_SAVE_PAGE, "下载本网页", &CPageToolBarDlg::OnButtonSavePage);
  hide();
  // Runs last, once the buttons exist, because LayoutButtons places them.
  OnInitDialog();
}

CPageToolBarDlg::~CPageToolBarDlg() = default;

bool CPageToolBarDlg::OnInitDialog() {
  m_layoutReady = 1;
  LayoutButtons();
  return true;
}

void CPageToolBarDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutButtons();
}

void CPageToolBarDlg::LayoutButtons() {
  // m_layoutReady is set only in OnInitDialog, after the buttons are made.
  if (!m_layoutReady) return;
  const int left = 0, top = 0;
  // Fixed places from left to right: favourite, save and read aloud, each 80 wide with 8 pixels
  // between them, then the 150-wide launch button.
  m_btnAddFavorite->setGeometry(left + 5, top + 5, 80, 22);
  m_btnSavePage->setGeometry(left + 93, top + 5, 80, 22);
  m_btnReadAloud->setGeometry(left + 181, top + 5, 80, 22);
  m_btnWebbo->setGeometry(left + 269, top + 5, 150, 22);
}

void CPageToolBarDlg::OnButtonSavePage() {
  CWebBrowser2* browser = m_page ? m_page->m_browser : nullptr;
  CSavePageDlg dlg(this);
  if (browser) {
    dlg.m_title = browser->GetLocationName();
    dlg.m_url = browser->GetLocationURL();
  }
  dlg.DoModal();
}

std::string CPageToolBarDlg::GetBodyText() {
  CWebBrowser2* browser = m_page ? m_page->m_browser : nullptr;
  if (!browser || !browser->page()) return "";
  // The engine answers scripts asynchronously: wait for the answer (or give up).
  auto answer = std::make_shared<std::pair<bool, QString>>(false, QString());
  QEventLoop loop;
  QPointer<QEventLoop> guard(&loop);
  browser->page()->runJavaScript(
      QStringLiteral("(document && document.body) ? document.body.innerText : ''"),
      [answer, guard](const QVariant& value) {
        answer->first = true;
        answer->second = value.toString();
        if (guard) guard->quit();
      });
  // The loop runs only when the answer has not already arrived; it ends on the answer or after 5
  // seconds, and no answer gives an empty string.
  if (!answer->first) {
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return answer->first ? platform::QStringToGbk(answer->second) : std::string();
}

std::string CPageToolBarDlg::ReadAloudName(const std::string& title, const std::string& text) {
  // The title is preferred; without one the first 100 bytes of the text name the file.
  std::string name = title.empty() ? text.substr(0, 100) : title;
  name = MakeShortFileName(name);
  // When shortening leaves nothing, for example with empty title and text, the name becomes web1,
  // web2 and so on.
  if (name.empty()) name = "web" + std::to_string(++s_webNameCounter);
  return name;
}

std::string CPageToolBarDlg::ReadAloudPath(const std::string& name) {
  return GetAppFolder() + GBK("data\\tmp\\[阅读]") + name + ".html";
}

void CPageToolBarDlg::OnButtonReadAloud() {
  const std::string text = GetBodyText();
  CWebBrowser2* browser = m_page ? m_page->m_browser : nullptr;
  const std::string name = ReadAloudName(browser ? browser->GetLocationName() : std::string(), text);
  const std::string path = ReadAloudPath(name);
  CreatePathFolders(path);
  platform::fs::WriteFileAtomic(path, text);  // nothing when it cannot be written
  if (!g_mainFrame) return;
  // No book is opened when OpenPage returns null.
  if (CBrowserPageDlg* page = g_mainFrame->OpenPage("about:blank", 1, 1))
    page->OpenBook(CLocalBook::kPathPrefix + path, "noloadlable");
}

std::string CPageToolBarDlg::NetFavoriteUrl(const std::string& title, const std::string& url) {
  std::string page = ReadMainConfigValue("[MYNET_ADD_URL]");
  // The default address form is used when the config holds no value.
  if (page.empty()) page = AppSettings::Get("[BOOKSTORE_URL]") + "/mynet/add.asp?t_t=T_TITLE&t_u=T_URL";
  // The encoded values hold no '_', so the second replacement cannot hit the first's text.
  ReplaceAll(page, "T_TITLE", UrlEncode(title));
  ReplaceAll(page, "T_URL", UrlEncode(url));
  return page;
}

void CPageToolBarDlg::OnButtonAddFavorite() {
  CWebBrowser2* browser = m_page ? m_page->m_browser : nullptr;
  const std::string title = browser ? browser->GetLocationName() : std::string();
  const std::string url = browser ? browser->GetLocationURL() : std::string();
  CAddFavoriteDlg choose(this);
  choose.DoModal();
  // Choice 1 opens the local favourites dialog preset with the page's title and URL, choice 2
  // opens the net favourite page in a new tab, and any other choice does nothing.
  if (choose.m_choice == 1) {
    CFavoritesDlg dlg(this);
    dlg.m_presetTitle = title;
    dlg.m_presetUrl = url;
    dlg.DoModal();
  } else if (choose.m_choice == 2) {
    if (g_mainFrame) g_mainFrame->OpenPage(NetFavoriteUrl(title, url), 1, 1);
  }
}

void CPageToolBarDlg::OnButtonWebbo() {
  CToolLauncher launcher;
  launcher.Launch(GBK("Webbo浏览器"), "webbo", "webbo.exe");
}
