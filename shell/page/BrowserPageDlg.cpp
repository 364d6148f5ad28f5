#include "shell/page/BrowserPageDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/ShellIds.h"
#include "shell/app/AppConfig.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/frame/MainFrame.h"
#include "shell/tabs/PageTabBar.h"

// The side panels come from their own areas.
#include "shell/navbar/NavBarDlg.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "reader/window/ReaderDlg.h"
#include "reader/scroll/ScrollReadBarDlg.h"
#include "bookstore/panel/NetBookDlg.h"
#include "shell/tools/PageToolBarDlg.h"
#include "reader/shelf/BookshelfDlg.h"
#include "shell/frame/FrameUtils.h"
#include "platform/ui/DialogKeys.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

namespace {

void Place(QWidget* w, int x, int y, int width, int height) {
  if (w) w->setGeometry(x, y, std::max(0, width), std::max(0, height));
}

template <class Panel>
void DestroyPanel(Panel*& panel) {
  if (!panel) return;
  panel->hide();
  delete panel;
  panel = nullptr;
}

}  // namespace

CBrowserPageDlg::CBrowserPageDlg(QWidget* parent) : QDialog(parent) {
  // A child page inside the view, not a window of its own.
  setWindowFlags(Qt::Widget);
  setObjectName(QString::number(IDD));
  setAutoFillBackground(false);
}

CBrowserPageDlg::~CBrowserPageDlg() {
  if (!m_destroyed) DestroyPanels();
}

bool CBrowserPageDlg::OnInitDialog() {
  if (!m_browser) {
    m_browser = new CWebBrowser2(this);
    m_browser->setObjectName(QString::number(shellid::IDC_BROWSER));
    connect(m_browser, &CWebBrowser2::BeforeNavigate2, this,
            [this](const std::string& url, bool, bool* cancel) { OnBeforeNavigate2(url, cancel); });
    connect(m_browser, &CWebBrowser2::NewWindow2, this,
            [this](CWebBrowser2** newBrowser) { OnNewWindow2(newBrowser); });
    connect(m_browser, &CWebBrowser2::TitleChange, this,
            [this](const std::string& title) { OnTitleChange(title); });
    connect(m_browser, &CWebBrowser2::DocumentComplete, this,
            [this](const std::string& url) { OnDocumentComplete(url); });
  }
  if (!m_pageToolBar) {
    m_pageToolBar = new CPageToolBarDlg(this);
    m_pageToolBar->m_page = this;
  }
  m_ready = 1;
  LayoutPanels();
  return true;
}

void CBrowserPageDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutPanels();
}

int CBrowserPageDlg::LayoutPanels() {
  if (!m_ready) return 1;
  int left = 0, top = 0, right = width(), bottom = height();
  int x = left;
  if (m_navBar) {
    Place(m_navBar, x, top, 140 - x, bottom - top);
    x = 140;
    left = 140;
  }
  if (m_shelf) {
    // The main page keeps [MAIN_WIDTH_V3] pixels on the right for its browser.
    int edge = right - GetMainPanelWidth();
    Place(m_shelf, x, top, edge - x, bottom - top);
    x = edge;
  }
  if (m_netBook) {
    int edge = right - m_netBook->m_nBrowserWidth;
    Place(m_netBook, x, top, edge - x, bottom - top);
    x = edge;
  }
  if (m_downloadPanel) {
    int edge = right - m_downloadPanel->GetPageWidth();
    Place(m_downloadPanel, x, top, edge - x, bottom - top);
    x = edge;
  }
  if (m_reader) {
    Place(m_reader, x, top, right - x, bottom - top);
    m_reader->LayoutControls();
    // The reader covers the rest: the browser gets no room.
    right = x;
    bottom = top;
  }
  if (m_scrollBar) {
    Place(m_scrollBar, x, top, right - x, 30 - top);
    top = 30;
  }
  if (m_pageToolBar) {
    Place(m_pageToolBar, 0, 0, 0, 0);
    m_pageToolBar->hide();
  }
  (void)left;
  Place(m_browser, x, top, right - x, bottom - top);
  return 0;
}

int CBrowserPageDlg::ShowNavBar() {
  m_closable = 0;
  m_kind = kMainPage;
  if (!m_navBar) m_navBar = new CNavBarDlg(this);
  m_navBar->m_browser = m_browser;
  m_fixedCaption = GBK("主窗口");
  LayoutPanels();
  m_navBar->Show();
  return 0;
}

int CBrowserPageDlg::SetStartupInfo(int closable, const std::string& fixedCaption,
                                    const std::string& pendingUrl) {
  m_closable = closable;
  m_fixedCaption = fixedCaption;
  m_pendingUrl = pendingUrl;
  return 0;
}

int CBrowserPageDlg::NavigatePending() {
  if (m_pendingUrl.empty()) return 0;
  if (m_pendingUrl.find("flag=mynetbook_run") != std::string::npos) {
    if (g_mainFrame) g_mainFrame->OpenBookstoreInPage(this);
  } else if (m_browser) {
    m_browser->Navigate(m_pendingUrl);
  }
  m_pendingUrl.clear();
  return 0;
}

int CBrowserPageDlg::ShowBookstore() {
  m_kind = kBookstore;
  if (!m_netBook) {
    m_netBook = new CNetBookDlg(this);
    m_netBook->m_pPage = this;
  }
  m_netBook->show();
  m_fixedCaption = GBK("我的网上书城");
  LayoutPanels();
  return 0;
}

int CBrowserPageDlg::CreateReader() {
  if (m_reader) return 0;
  m_reader = new CReaderDlg(this);
  m_reader->m_pOwnerPage = this;
  m_reader->m_articleRecord = m_articleRecord;
  m_reader->show();
  return 0;
}

int CBrowserPageDlg::ReadArticle(const std::string& title, const std::string& record,
                                 const std::string* text) {
  m_fixedCaption = title + GBK("_网上书城_阅读");
  m_articleRecord = record;
  CreateReader();
  LayoutPanels();
  if (m_reader) {
    m_reader->ShowBookstoreButton();
    m_reader->SetText(text ? *text : std::string());
    m_reader->SetTitle(title);
    m_reader->LayoutControls();
  }
  return 0;
}

std::string CBrowserPageDlg::GetTabCaption() const {
  if (m_downloadPanel) return m_downloadPanel->GetPageTitle();
  return m_fixedCaption.empty() ? m_title : m_fixedCaption;
}

int CBrowserPageDlg::OnTitleChange(const std::string& title) {
  m_title = title;
  m_title = GetTabCaption();
  if (!g_mainFrame) return 1;
  if (g_mainFrame->m_tabBar) g_mainFrame->m_tabBar->SetTabTitleByPage(this, m_title);
  return g_mainFrame->UpdatePageTitle();
}

int CBrowserPageDlg::CanClose(int ask) {
  if (m_kind != kMainPage) {
    if (m_downloadPanel) return m_downloadPanel->CanClose(ask);
    return m_closable ? 1 : 0;
  }
  // The main page holds the navigation bar and the lists: it stays even while it shows a
  // novel's panel, or "主窗" and the bar's search would have no page left until restart.
  // A busy panel still says why in its own words.
  const bool panelRefused = m_downloadPanel && ask && !m_downloadPanel->CanClose(ask);
  if (ask && !panelRefused) platform::dialogs::MessageBox(this, GBK("主窗口不能关闭"));
  return 0;
}

void CBrowserPageDlg::DestroyPanels() {
  DestroyPanel(m_navBar);
  DestroyPanel(m_downloadPanel);
  DestroyPanel(m_pageToolBar);
  DestroyPanel(m_netBook);
  DestroyPanel(m_scrollBar);
  DestroyPanel(m_shelf);
  // The reader's closing steps (voice stopped, position stored) run as it goes.
  DestroyPanel(m_reader);
}

bool CBrowserPageDlg::DestroyWindow() {
  if (m_destroyed) return false;
  DestroyPanels();
  m_destroyed = true;
  hide();
  if (m_browser) {
    // The browser may be inside one of its own signals; it goes once that returns.
    m_browser->disconnect(this);
    m_browser->hide();
    m_browser->deleteLater();
    m_browser = nullptr;
  }
  return true;
}

void CBrowserPageDlg::OnNewWindow2(CWebBrowser2** newBrowser) {
  *newBrowser = nullptr;
  if (g_appConfig.m_closing != 0 || !g_mainFrame) return;
  if (CBrowserPageDlg* page = g_mainFrame->OpenNewWindowPage()) *newBrowser = page->m_browser;
}

void CBrowserPageDlg::OnDocumentComplete(const std::string&) {
  if (g_mainFrame) g_mainFrame->LayoutPages();
}

void CBrowserPageDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape that reach the page (from its panels or the page itself) are
  // consumed: a page neither accepts nor closes like a dialog. Keys aimed inside the
  // browser go to the web page untouched, so Enter submits a form there.
  if (platform::IsEnterOrEscapeKey(event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

