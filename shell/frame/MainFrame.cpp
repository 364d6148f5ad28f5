/*
 * The main window. It owns the tool strip (placed buttons, URL box and tab strip), the view under
 * it in which every browser page lives, and the table-driven dispatch of button, menu and shortcut
 * commands. AddPage creates pages and registers them with the tab strip; LayoutPages sizes only
 * the current tab's page to the view and shrinks the others to 1×1, hidden. OnCreate must run
 * after construction to build the widgets and read the saved geometry, and DestroyWindow writes
 * that geometry back. The timers, the instance server and the new-data thread start at the end of
 * OnCreate and stop in DestroyWindow.
 */
#include "shell/frame/MainFrame.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "novels/p2p/P2PClient.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFrame.h"
#include "res/ShellIds.h"
#include "shell/app/AppConfig.h"
#include "shell/app/AppGlobals.h"
#include "shell/app/FolivoApp.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/docview/AboutDlg.h"
#include "shell/docview/FolivoDoc.h"
#include "shell/docview/FolivoView.h"
#include "shell/frame/FrameUtils.h"
#include "shell/frame/MainToolBar.h"
#include "shell/frame/NewDataThread.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/tabs/PageTabBar.h"
#include "foundation/widgets/ImageButton.h"
#include "foundation/widgets/ShellBitmaps.h"

#include "shell/navbar/NavBarDlg.h"
#include "novels/savepath/SavePath.h"
#include "novels/search/KeywordSearchDlg.h"
#include "shell/tools/ToolLauncher.h"
#include "shell/favorites/FavoritesDlg.h"
#include "reader/share/ShareSettings.h"
#include "reader/share/ShareSettingsDlg.h"
#include "bookstore/dialogs/NetBookUrlDlg.h"
#include "reader/shelf/BookshelfDlg.h"
#include "bookstore/panel/NetBookDlg.h"
#include "res/BookstoreIds.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QTimerEvent>
#include <cstdlib>

// Set by the constructor and cleared by the destructor only while it still names that frame;
// callers test it for null.
CMainFrame* g_mainFrame = nullptr;

namespace {

using namespace shellid;

QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }

struct ToolButtonDef {
  int id;
  const char* caption;
  const char* tooltip;  // "" = none
  int normal, hover;    // 0 = no bitmaps
};

// In the order of creation.
const ToolButtonDef kToolButtons[] = {
    {ID_MAIN_WINDOW, "主窗", "打开主工作窗口", IDB_MAIN, IDB_MAIN_HOVER},
    {ID_DOWNLOAD, "下载", "搜索并下载小说", IDB_DOWNLOAD, IDB_DOWNLOAD_HOVER},
    {ID_WEBBO, "Webbo", "Webbo安全浏览器,上网防木马", IDB_WEBBO, IDB_WEBBO_HOVER},
    {ID_WEB_PAGES, "网页", "按条件批量下载网页", IDB_WEB, IDB_WEB_HOVER},
    {ID_FAVORITES, "收藏", "本地收藏夹", IDB_FAV, IDB_FAV_HOVER},
    {ID_GAMES, "找小游戏", "", 0, 0},
    {ID_NET_FAVORITES, "网收", "网络收藏夹", IDB_NETFAV, IDB_NETFAV_HOVER},
    {ID_NEWS, "新闻", "新闻资讯", IDB_NEWS, IDB_NEWS_HOVER},
    {ID_HOT_SEARCH, "热搜", "显示热门小说", IDB_HOT, IDB_HOT_HOVER},
    {ID_SHOPPING, "购物", "精选淘宝商品", IDB_SHOP, IDB_SHOP_HOVER},
    {ID_WOMEN, "女性", "女性话题", IDB_WOMEN, IDB_WOMEN_HOVER},
    {ID_PICTURES, "图库", "明星风景美女图片", IDB_PICS, IDB_PICS_HOVER},
    {ID_PICTURE_SEARCH, "搜图", "按条件批量下载网页图片", IDB_WEB, IDB_WEB_HOVER},
    {ID_SUGGEST, "建议", "我要提建议或意见", IDB_SUGGEST, IDB_SUGGEST_HOVER},
};

// The four buttons the layout places, left to right.
const int kPlacedButtons[] = {ID_MAIN_WINDOW, ID_DOWNLOAD, ID_HOT_SEARCH, ID_SUGGEST};

// A command whose URL comes from a main-config key. When the key is empty and hostSetting is set,
// the URL becomes that setting's value plus defaultPath.
struct UrlCommand {
  int id;
  const char* key;
  const char* hostSetting;  // the setting naming the default's host; nullptr = no default
  const char* defaultPath;
};

// ID_NEWS has no host setting, so an empty [BUTTON_TJ] makes CommandUrl return "".
const UrlCommand kUrlCommands[] = {
    {ID_HOT_SEARCH, "[BUTTON_BBS_V2]", "[SERVICE_URL]", "/kadro/hot.asp"},
    {ID_SUGGEST, "[BUTTON_JY_V2]", "[SERVICE_URL]", "/club/addjy.asp?soft=Novarel小说下载器"},
    {ID_NEWS, "[BUTTON_TJ]", nullptr, ""},
    {ID_NET_FAVORITES, "[BUTTON_MYNET]", "[BOOKSTORE_URL]", "/mynet"},
    {ID_GAMES, "[BUTTON_GAME_URL]", "[GAME_SITE]", ""},
    {ID_PICTURES, "[BUTTON_TK_URL]", "[SERVICE_URL]", "/folivo/tk.asp"},
    {ID_WOMEN, "[BUTTON_NR_URL]", "[SERVICE_URL]", "/folivo/nr.asp"},
};

struct ToolCommand {
  int id;
  const char* name;
  const char* toolId;
  const char* exe;
};

// Commands handed to CToolLauncher (display name, tool id, executable) instead of opening a page;
// the names are UTF-8 and are converted to GBK at launch.
const ToolCommand kToolCommands[] = {
    {ID_WEBBO, "Webbo浏览器", "webbo", "webbo.exe"},
    {ID_WEB_PAGES, "Webhaul", "webhaul", "webhaul.exe"},
    {ID_SHOPPING, "Shopgo", "shopgo", "shopgo.exe"},
    {ID_PICTURE_SEARCH, "Pichaul(通用版)", "pichaul", "pichaul.exe"},
};

// The value of a marker: after its first occurrence up to the next '&' or the end.
bool MarkerValue(const std::string& url, const std::string& marker, std::string& value) {
  // For example, "x?a=1&key=abc&b=2" with marker "&key=" gives "abc". A "?key=" at the start of
  // the query does not match "&key=".
  size_t p = url.find(marker);
  if (p == std::string::npos) return false;
  p += marker.size();
  size_t e = url.find('&', p);
  value = url.substr(p, e == std::string::npos ? std::string::npos : e - p);
  return true;
}

}  // namespace

CMainFrame::CMainFrame() {
  // Registered before any widget exists, so g_mainFrame and the frame host name this frame even
  // before OnCreate.
  g_mainFrame = this;
  SetFrameHost(this);
  // The share dialogs' registration button opens its page as a new current page.
  CShareSettings::SetPageOpener([this](const std::string& url) { OpenPage(url, 1, 1); });
  g_frameBrush.m_attached = true;
  g_frameBrush.m_colour = 0xF0F0F0;
  // The shared frame brush is set here, and the same brush then paints this window's background
  // through its palette.
  g_frameBrush.m_brush = QBrush(ColorRef(0xF0F0F0));
  setObjectName("mainframe");
  setWindowTitle(QString::fromUtf8("Novarel小说下载器"));
  setWindowIcon(QIcon(LoadShellBitmap(IDI_MAINFRAME)));
  QPalette pal = palette();
  pal.setBrush(QPalette::Window, g_frameBrush.m_brush);
  setPalette(pal);
  setAutoFillBackground(true);
  // Messages posted by other instances arrive at OnPostedMessage.
  connect(&m_instanceServer, &platform::instances::CInstanceServer::MessagePosted, this,
          &CMainFrame::OnPostedMessage);
}

CMainFrame::~CMainFrame() {
  // Order of teardown: the thread object, then the instance server, then the frame host and
  // g_mainFrame, each cleared only if it still names this frame.
  m_newData.reset();
  m_instanceServer.Stop();
  if (FrameHost() == this) SetFrameHost(nullptr);
  if (g_mainFrame == this) {
    g_mainFrame = nullptr;
    CShareSettings::SetPageOpener(nullptr);
  }
}

int CMainFrame::OnCreate() {
  // The tools menu: the first popup of the template's menu, not a menu bar.
  m_toolsMenu = new QMenu(QString::fromUtf8("工具"), this);
  // Each action stores its command id in data(); both menus' triggered handlers pass it to
  // OnCommand.
  auto addItem = [](QMenu* menu, const char* text, int id) { menu->addAction(QString::fromUtf8(text))->setData(id); };
  addItem(m_toolsMenu, "主 窗 口", ID_MAIN_WINDOW);
  addItem(m_toolsMenu, "下载小说", ID_DOWNLOAD);
  addItem(m_toolsMenu, "热门搜索", ID_HOT_SEARCH);
  m_toolsMenu->addSeparator();
  addItem(m_toolsMenu, "提 建 议", ID_SUGGEST);
  addItem(m_toolsMenu, "关于软件", ID_APP_ABOUT_MENU);
  connect(m_toolsMenu, &QMenu::triggered, this, [this](QAction* a) { OnCommand(a->data().toInt()); });

  // The menu of a notification-area icon that is never added.
  m_trayMenu = new QMenu(this);
  addItem(m_trayMenu, "退出程序", ID_TRAY_EXIT);
  addItem(m_trayMenu, "隐藏主窗口", ID_TRAY_HIDE);
  addItem(m_trayMenu, "显示主窗口", ID_TRAY_SHOW);
  addItem(m_trayMenu, "关于软件", ID_TRAY_ABOUT);
  connect(m_trayMenu, &QMenu::triggered, this, [this](QAction* a) { OnCommand(a->data().toInt()); });

  // Created without a parent so CreateButtons can run now; it is reparented into the tool bar once
  // the tool bar exists.
  m_tabBar = new CPageTabBar(nullptr);
  m_tabBar->CreateButtons();

  m_toolBar = new CMainToolBar(this);
  m_toolBar->setObjectName("toolbar");

  m_spacer = new CImageButton(QString::fromUtf8("空地"), m_toolBar);
  m_spacer->setObjectName(QString::number(IDC_SPACER));
  m_spacer->SetStyle(3, 0);
  m_spacer->setGeometry(0, 0, 0, 0);
  m_spacer->hide();
  for (const ToolButtonDef& def : kToolButtons) {
    auto* button = new CImageButton(QString::fromUtf8(def.caption), m_toolBar);
    button->setObjectName(QString::number(def.id));
    button->setGeometry(0, 0, 0, 0);
    // Only the games button has no bitmaps and keeps just its caption. Tooltips are converted from
    // UTF-8 to GBK for the button.
    if (def.normal)
      button->SetBitmapsStyle41(31, 31, def.normal, def.hover, 0, platform::Utf8ToGbk(def.tooltip));
    const int id = def.id;
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    // Indexed by id so that LayoutPages can place the four kPlacedButtons; every other button
    // keeps its zero size.
    m_toolButtons[def.id] = button;
  }
  m_urlLeft = new CImageButton(QStringLiteral("L"), m_toolBar);
  m_urlLeft->setObjectName(QString::number(IDC_URL_PIECE));
  m_urlLeft->SetBitmaps(6, 31, IDB_URL_LEFT, IDB_URL_LEFT, 0, GBK("输入网址,打开网页"));
  m_urlTop = new CImageButton(QStringLiteral("T"), m_toolBar);
  m_urlTop->setObjectName(QString::number(IDC_URL_PIECE));
  m_urlTop->SetStyle(51, 0xC2AB88);
  m_urlBottom = new CImageButton(QStringLiteral("B"), m_toolBar);
  m_urlBottom->setObjectName(QString::number(IDC_URL_PIECE));
  m_urlBottom->SetStyle(52, 0xC2AB88);
  for (CImageButton* piece : {m_urlLeft, m_urlTop, m_urlBottom}) piece->setFocusPolicy(Qt::NoFocus);
  m_urlEdit = new QLineEdit(m_toolBar);
  m_urlEdit->setObjectName(QString::number(IDC_URL_EDIT));
  m_urlEdit->setFont(g_fonts.Font(5));
  m_urlEdit->setFrame(false);
  // The frame filters the URL box's keys: Enter opens the typed URL, and Ctrl+A/C/V/X act on the
  // box.
  m_urlEdit->installEventFilter(this);
  m_goButton = new CImageButton(QStringLiteral("GO"), m_toolBar);
  m_goButton->setObjectName(QString::number(IDC_GO));
  m_goButton->SetBitmaps(21, 31, IDB_GO, IDB_GO_HOVER, 0, GBK("打开网页"));
  connect(m_goButton, &QPushButton::clicked, this, [this] { OnCommand(IDC_GO); });
  m_tabBar->setParent(m_toolBar);
  m_tabBar->setObjectName(QString::number(IDC_TAB_STRIP));
  m_tabBar->show();

  m_statusBar = new QWidget(this);
  m_statusBar->setObjectName("statusbar");
  m_statusBar->hide();

  // The template's accelerators that do something here.
  auto* fileNew = new QShortcut(QKeySequence::New, this);
  // New and Open go to theApp; Save and Print first check that a document or view exists.
  connect(fileNew, &QShortcut::activated, this, [] { theApp.OnFileNew(); });
  auto* fileOpen = new QShortcut(QKeySequence::Open, this);
  connect(fileOpen, &QShortcut::activated, this, [] { theApp.OnFileOpen(); });
  auto* fileSave = new QShortcut(QKeySequence::Save, this);
  connect(fileSave, &QShortcut::activated, this, [this] {
    if (theApp.Document()) theApp.Document()->OnFileSave(this);
  });
  auto* filePrint = new QShortcut(QKeySequence::Print, this);
  connect(filePrint, &QShortcut::activated, this, [this] {
    if (m_view) m_view->OnFilePrint();
  });

  // LayoutPages returns early until this is set, because it uses the widgets made above.
  m_layoutReady = 1;

  std::string url = ReadMainConfigValue("[MAIN_URL3]");
  // An empty [MAIN_URL3] shows a placeholder text in the box.
  m_urlEdit->setText(Q(url.empty() ? GBK("http://打开网址") : url));

  UpdateBars();
  // The record holds the frame's rectangle, title bar and borders included.
  platform::MoveWindowFrame(this, QRect(g_appConfig.m_left, g_appConfig.m_top, g_appConfig.m_right - g_appConfig.m_left,
                                        g_appConfig.m_bottom - g_appConfig.m_top));
  LayoutPages();

  // A "KEY:" command line schedules timer 3 (the keyword search dialog) after 180 ms; timer 1
  // opens the [NEW_URL_BEGIN] pages after 200 ms. OnTimer kills each timer, so both fire once.
  if (g_commandLine.compare(0, 4, "KEY:") == 0) SetFrameTimer(3, 180);
  SetFrameTimer(1, 200);

  m_instanceServer.Start();
  // The instance server keeps the title as GBK; SetWindowTitleGbk keeps it in step from here on.
  m_instanceServer.SetTitle(platform::QStringToGbk(windowTitle()));

  // Started last, once every widget exists.
  m_newData = std::make_unique<CNewDataThread>(this);
  m_newData->Start();
  return 0;
}

void CMainFrame::SetView(CFolivoView* view) {
  m_view = view;
  // Run again so that the new view is placed under the tool bar.
  UpdateBars();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateBars();
  LayoutPages();
}

// The status bar always stays hidden. In full-screen mode 1 the tool bar hides and the view takes
// the whole client area; otherwise the view starts at kHeight and fills the rest.
int CMainFrame::UpdateBars() {
  if (m_statusBar) m_statusBar->hide();
  int top = 0;
  if (m_toolBar) {
    if (m_fullScreen == 1) {
      m_toolBar->hide();
    } else {
      m_toolBar->setGeometry(0, 0, width(), CMainToolBar::kHeight);
      m_toolBar->show();
      top = CMainToolBar::kHeight;
    }
  }
  // max keeps the height from going negative when the window is shorter than the tool bar.
  if (m_view) m_view->setGeometry(0, top, width(), std::max(0, height() - top));
  return 0;
}

int CMainFrame::LayoutPages() {
  // Returns 1 until OnCreate has built the widgets.
  if (!m_layoutReady) return 1;
  const int W = width();
  int x = 0;
  // Each placed button is 40×46, starting at x = 0, 40, 80 and 120.
  for (int id : kPlacedButtons) {
    m_toolButtons[id]->setGeometry(x, 0, 40, 46);
    x += 40;
  }
  // The URL box starts 200 px from the right edge but never left of 160, where the four buttons
  // end. For example, W = 1000 gives x0 = 800, x1 = 806 and urlWidth = 1000 − 21 − 806 = 173; W =
  // 300 gives x0 = 160, x1 = 166 and urlWidth = 113.
  int x0 = std::max(W - 200, 160);
  m_urlLeft->setGeometry(x0, 0, 6, 46);
  const int x1 = x0 + 6;
  const int urlWidth = std::max(0, W - 21 - x1);
  m_urlTop->setGeometry(x1, 0, urlWidth, 13);
  m_urlEdit->setGeometry(x1, 13, urlWidth, 22);
  m_urlBottom->setGeometry(x1, 35, urlWidth, 11);
  m_goButton->setGeometry(W - 21, 0, 21, 46);
  // The tab strip fills the tool bar below the 46 px button row.
  m_tabBar->setGeometry(0, 46, W, std::max(0, CMainToolBar::kHeight - 46));
  m_tabBar->UpdateTabs();

  const int current = m_tabBar->GetCurrentTab();
  // Pages are only moved when the current tab has a page.
  if (m_view && m_tabBar->GetTabPage(current)) {
    // The current page is 2 px larger than the view on every side, so its own borders fall outside
    // the view.
    QRect target = m_view->rect().adjusted(-2, -2, 2, 2);
    for (int i = 0; i < m_tabBar->GetTabCount(); ++i) {
      CBrowserPageDlg* page = m_tabBar->GetTabPage(i);
      if (!page) continue;
      if (i == current) {
        page->setGeometry(target);
        page->LayoutPanels();
        page->show();
      } else {
        // Pages that are not current are shrunk and hidden, not destroyed, so they keep their
        // state.
        page->setGeometry(0, 0, 1, 1);
        page->hide();
      }
    }
  }
  return 0;
}

// The middle argument is ignored; select is passed on to the tab strip.
CBrowserPageDlg* CMainFrame::OpenPage(const std::string& url, int, int select) { return AddPage(url, true, select); }

// The page of a window the browser opens gets its content from the browser, not by URL.
CBrowserPageDlg* CMainFrame::OpenNewWindowPage() { return AddPage("about:blank", false, 1); }

// Pages are children of the view, so without a view no page can be made and nullptr is returned.
CBrowserPageDlg* CMainFrame::AddPage(const std::string& url, bool navigate, int select) {
  if (!m_view) return nullptr;
  auto* page = new CBrowserPageDlg(m_view);
  page->OnInitDialog();
  page->show();
  // With navigate false, the page stays blank until the browser gives it content.
  if (navigate && page->m_browser) page->m_browser->Navigate(url);
  const int count = m_tabBar->GetTabCount();
  // The new tab goes right after the current one, or at 0 when there are no tabs. For example, 3
  // tabs with tab 1 current give index 2.
  const int index = count > 0 ? m_tabBar->GetCurrentTab() + 1 : count;
  if (m_tabBar->AddTab(url, index, select, page) != 0) {
    // A page the strip refuses would live on with no tab to show or close it.
    page->DestroyWindow();
    delete page;
    return nullptr;
  }
  LayoutPages();
  return page;
}

int CMainFrame::ActivatePage() {
  if (CBrowserPageDlg* page = m_tabBar->GetTabPage(m_tabBar->GetCurrentTab())) page->NavigatePending();
  LayoutPages();
  UpdatePageTitle();
  return 0;
}

void CMainFrame::SetWindowTitleGbk(const std::string& title) {
  setWindowTitle(Q(title));
  m_instanceServer.SetTitle(title);
}

int CMainFrame::UpdatePageTitle() {
  if (!m_tabBar || m_tabBar->GetTabCount() == 0) return 1;
  const int current = m_tabBar->GetCurrentTab();
  if (current < 0 || current >= m_tabBar->GetTabCount()) return 1;
  CBrowserPageDlg* page = m_tabBar->GetTabPage(current);
  // The main page always gets fixed tab and window titles, whatever it shows.
  if (page && page->m_kind == CBrowserPageDlg::kMainPage) {
    m_tabBar->SetTabTitle(current, GBK("Novarel下载器主窗口"));
    SetWindowTitleGbk(GBK("Novarel小说下载器"));
    return 0;
  }
  // A page supplies its own caption; a tab without a page keeps its stored title.
  std::string caption = page ? page->GetTabCaption() : m_tabBar->GetTab(current).m_title;
  m_tabBar->SetTabTitle(current, caption);
  SetWindowTitleGbk(caption + GBK(" - Novarel小说下载器"));
  return 0;
}

int CMainFrame::OpenStartupPages() {
  // Run again (a new document), the start-up would make a second main page that can
  // never be closed: the existing one is shown instead.
  if (CBrowserPageDlg* existing = GetMainPage()) {
    if (m_tabBar->SelectTab(FindPageIndex(existing))) ActivatePage();
    return 0;
  }
  CBrowserPageDlg* main = OpenPage("about:blank", 1, 1);
  if (!main) return 1;
  main->ShowNavBar();
  std::string lines[10];
  // Reads up to 10 [TAB_BEGIN] lines; lines with fewer than three '*'-fields are skipped. The
  // first field goes through atoi; the second is both the start-up title and the tab title.
  int n = ReadMainConfigList("[TAB_BEGIN]", "[TAB_END]", lines, 10);
  for (int i = 0; i < n; ++i) {
    CStringSplitter fields;
    fields.Split(lines[i], '*', 1);
    if (fields.m_count < 3) continue;
    // Opened with select 0, so the main page opened above stays current.
    CBrowserPageDlg* page = OpenPage("about:blank", 1, 0);
    if (!page) continue;
    page->SetStartupInfo(std::atoi(fields.m_items[0].c_str()), fields.m_items[1], fields.m_items[2]);
    m_tabBar->SetTabTitle(FindPageIndex(page), fields.m_items[1]);
  }
  return 0;
}

int CMainFrame::OpenDefaultPage(int) {
  std::string url = ReadMainConfigValue("[DEFAULT_NULL_URL]");
  if (url.empty()) url = ServicePage("/gezi/main.asp?flagnew");
  // Every LOCAL_EXE_PATH in the URL is replaced by the program's folder.
  ReplaceAll(url, "LOCAL_EXE_PATH", GetAppFolder());
  OpenPage(url, 1, 1);
  return 0;
}

int CMainFrame::OpenArticlePage(const std::string& title, const std::string& record, const std::string* text) {
  CBrowserPageDlg* page = OpenPage("about:blank", 1, 1);
  if (!page) return 1;
  page->ReadArticle(title, record, text);
  return 0;
}

int CMainFrame::OpenBookstoreInPage(CBrowserPageDlg* page) {
  if (!page) return 0;
  if (page->m_browser) page->m_browser->Navigate(ReadMainConfigValue("[BUTTON_MYNET_BOOK]"));
  page->ShowBookstore();
  return 0;
}

CNetBookDlg* CMainFrame::GetNetBookDlg() {
  for (int i = 0; i < m_tabBar->GetTabCount(); ++i) {
    CBrowserPageDlg* page = m_tabBar->GetTabPage(i);
    // The first page of kind kBookstore supplies the panel; the result is null when no bookstore
    // page is open.
    if (page && page->m_kind == CBrowserPageDlg::kBookstore) return page->m_netBook;
  }
  return nullptr;
}

int CMainFrame::RunReaderArticleCommand(int command, const std::string& articleRecord,
                                        const std::string& articleText) {
  if (command == bookstoreid::ID_READER_ARTICLE_URL) {
    // The source URL that the article's own trailer names.
    CNetBookUrlDlg dlg(this);
    dlg.m_strUrl = CNetBookDlg::GetArticleSourceUrl(articleText);
    // The dialog opens its URL as a new current page; the 0 goes to OpenPage's ignored argument.
    dlg.m_openPage = [this](const std::string& url) { OpenPage(url, 0, 1); };
    dlg.DoModal();
    return 0;
  }
  const bool remove = command == bookstoreid::ID_READER_DELETE_ARTICLE;
  // Any command other than article-URL, edit or delete returns 1.
  if (!remove && command != bookstoreid::ID_READER_EDIT_ARTICLE) return 1;
  CNetBookDlg* panel = GetNetBookDlg();
  if (!panel) {
    platform::dialogs::MessageBox(this, remove ? GBK("你己退出网上书城,不能进行删除操作.")
                                               : GBK("你己退出网上书城,不能进行编辑操作."));
    return 1;
  }
  // The panel gets 2 for delete and 1 for edit.
  return panel->OpenArticleDlgForReader(remove ? 2 : 1, articleRecord, articleText);
}

int CMainFrame::SearchFromNavBar(const std::string& keyword) {
  for (int i = 0; i < m_tabBar->GetTabCount(); ++i) {
    CBrowserPageDlg* page = m_tabBar->GetTabPage(i);
    // Only the main page's nav bar searches; without one nothing happens and 0 is still returned.
    if (page && page->m_kind == CBrowserPageDlg::kMainPage && page->m_navBar) {
      page->m_navBar->OpenSearchPage(keyword);
      return 0;
    }
  }
  return 0;
}

int CMainFrame::RunPageSearchCommand(const std::string& url) {
  std::string value;
  // For example, "...&key=abc%20d&x=1" yields "abc%20d", decoded to "abc d" before the new page
  // searches for it.
  if (!MarkerValue(url, "&key=", value)) return 1;
  const std::string keyword = UrlDecode(value);
  CBrowserPageDlg* page = OpenPage("about:blank", 1, 1);
  if (!page) return 1;
  page->SearchKeyword(keyword, "");
  return 0;
}

int CMainFrame::RunPageDownloadCommand(const std::string& url) {
  std::string value;
  if (!MarkerValue(url, "&key=", value)) return 1;
  std::string record = UrlDecode(value);
  CBrowserPageDlg* page = OpenPage("about:blank", 1, 1);
  if (!page) return 1;
  // The decoded record carries its tabs, CRs and LFs as these markers; they are restored only
  // after URL decoding.
  ReplaceAll(record, "**tab**", "\t");
  ReplaceAll(record, "**rrr**", "\r");
  ReplaceAll(record, "**nnn**", "\n");
  std::string folder;
  folder = ReadSavePath();
  page->OpenNovelDownload(record, folder);
  return 0;
}

int CMainFrame::SetFullScreen(int mode) {
  m_fullScreen = mode;
  UpdateBars();
  LayoutPages();
  return 0;
}

int CMainFrame::FindPageIndex(CBrowserPageDlg* page) {
  for (int i = 0; i < m_tabBar->GetTabCount(); ++i)
    if (m_tabBar->GetTabPage(i) == page) return i;
  // -1 when the page has no tab in the strip.
  return -1;
}

CBrowserPageDlg* CMainFrame::GetMainPage() {
  for (int i = 0; i < m_tabBar->GetTabCount(); ++i) {
    CBrowserPageDlg* page = m_tabBar->GetTabPage(i);
    if (page && page->m_kind == CBrowserPageDlg::kMainPage) return page;
  }
  return nullptr;
}

int CMainFrame::ShowToolsMenu() {
  TabRect button = m_tabBar->m_menuButton.GetRect();
  QPoint corner = m_tabBar->mapToGlobal(QPoint(button.right, button.bottom));
  // The menu's right edge is aligned to the bottom-right corner of the menu button: x is that
  // corner minus the menu's width.
  m_toolsMenu->popup(QPoint(corner.x() - m_toolsMenu->sizeHint().width(), corner.y()));
  return 0;
}

void CMainFrame::OnTrayIconMessage(int mouseMessage) {
  if (mouseMessage == kWmLButtonDown) {
    ShowMainWindow();
  } else if (mouseMessage == kWmRButtonDown) {
    activateWindow();
    m_trayMenu->popup(QCursor::pos());
  }
}

void CMainFrame::ShowMainWindow() {
  raise();
  show();
  // Raised and shown before maximizing, then activated so the window comes to the front.
  showMaximized();
  activateWindow();
}

int CMainFrame::DownloadWholeSite() {
  OnCommand(ID_WEB_PAGES);
  // Runs the same launch as the web-pages button and always returns 1.
  return 1;
}

int CMainFrame::NotifyShelfPanel(int type) {
  CBrowserPageDlg* page = GetMainPage();
  if (!page || !page->m_shelf) return 0;
  // 2: a page was saved into the browsed folder.
  if (type == 2)
    page->m_shelf->RequestRefreshAfterSave();
  else
    page->m_shelf->RequestRefresh();
  return 0;
}

void CMainFrame::LoadHotLists() {
  g_novelCatalogue.LoadSources();
  g_hotListA.LoadHotList("[LOAD_XS]", "data\\xs1.dat");
  g_hotListB.LoadHotList("[LOAD_XS2]", "data\\xs2.dat");
}

void CMainFrame::OnButtonGo() { OpenPage(platform::QStringToGbk(m_urlEdit->text()), 1, 1); }

bool CMainFrame::DestroyWindow() {
  // A second call does nothing and returns false; closeEvent can call it again after the first
  // destruction.
  if (m_destroyed) return false;
  // The closing flag is set before any page is destroyed.
  g_appConfig.m_closing = 1;
  for (int i = 0; i < m_tabBar->GetTabCount(); ++i) {
    CBrowserPageDlg* page = m_tabBar->GetTabPage(i);
    if (!page) continue;
    try {
      page->DestroyWindow();
    } catch (...) {
      // An exception from one page's DestroyWindow ends the loop and the remaining pages are
      // skipped, but the configuration below is still saved.
      break;
    }
  }
  // The frame's rectangle, as start-up places it: the window does not creep by its
  // decorations from run to run.
  const QRect r = platform::WindowFrameRect(this);
  g_appConfig.m_left = r.left();
  g_appConfig.m_top = r.top();
  // Stored as exclusive right and bottom edges, which OnCreate turns back into width = right −
  // left.
  g_appConfig.m_right = r.left() + r.width();
  g_appConfig.m_bottom = r.top() + r.height();
  SaveAppConfig();
  if (m_newData) m_newData->Stop();
  m_instanceServer.Stop();
  // Both timers stop, so OnTimer cannot open pages or dialogs after destruction.
  m_timer1.stop();
  m_timer3.stop();
  m_destroyed = true;
  // The window is only hidden, not deleted; listeners learn of the destruction through
  // WindowDestroyed.
  hide();
  emit WindowDestroyed();
  return true;
}

int CMainFrame::SaveAppConfig() {
  g_appConfig.Write("data\\gconfig.dat");
  return 0;
}

namespace {
// Ends every modal dialog and popup menu that runs; true when there was one.
bool EndModalLoops() {
  bool any = false;
  // Closes the active popup again and again until none is active.
  while (QWidget* popup = QApplication::activePopupWidget()) {
    popup->close();
    any = true;
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (!dialog || !dialog->isVisible() || !dialog->isModal()) continue;
    // reject ends the dialog's exec loop; its caller's DoModal returns once control unwinds to it.
    dialog->reject();
    any = true;
  }
  return any;
}
}  // namespace

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A close that comes while a modal dialog or menu runs (the "exit" of another instance)
  // must not destroy the pages under it: their panels wait in that loop, and the dialogs
  // made on their stacks are children of the panels. End the loops first and close once
  // they have returned.
  if (!m_destroyed && EndModalLoops()) {
    event->ignore();
    // Retried from the event loop after the nested loops have returned; by then EndModalLoops
    // finds nothing and the close proceeds.
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  DestroyWindow();
  event->accept();
}

std::string CMainFrame::CommandUrl(int id) {
  for (const UrlCommand& c : kUrlCommands) {
    if (c.id != id) continue;
    std::string url = ReadMainConfigValue(c.key);
    // The default path is UTF-8 and is converted to GBK. For example, an empty [BUTTON_BBS_V2]
    // gives the [SERVICE_URL] value + "/kadro/hot.asp".
    if (url.empty() && c.hostSetting) url = AppSettings::Get(c.hostSetting) + platform::Utf8ToGbk(c.defaultPath);
    return url;
  }
  // An id that is not in the table gives "".
  return "";
}

void CMainFrame::OnCommand(int id) {
  // The view sees every command first; only the ones it declines go on.
  if (m_view && m_view->OnCommand(id)) return;
  if (id >= ID_TAB_LIST_FIRST && id <= ID_TAB_LIST_LAST) {
    // Selects tab id − ID_TAB_LIST_FIRST; for example, ID_TAB_LIST_FIRST + 2 selects tab 2.
    if (m_tabBar->SelectTab(id - ID_TAB_LIST_FIRST)) ActivatePage();
    return;
  }
  // Checked in order: URL table, tool table, then the switch; an id found in either table never
  // reaches the switch.
  for (const UrlCommand& c : kUrlCommands) {
    if (c.id == id) {
      OpenPage(CommandUrl(id), 1, 1);
      return;
    }
  }
  for (const ToolCommand& c : kToolCommands) {
    if (c.id == id) {
      CToolLauncher launcher;
      launcher.Launch(platform::Utf8ToGbk(c.name), c.toolId, c.exe);
      return;
    }
  }
  switch (id) {
    case ID_MAIN_WINDOW:
      // Without a main page, only the layout and title are refreshed.
      if (CBrowserPageDlg* main = GetMainPage()) m_tabBar->SelectTab(FindPageIndex(main));
      LayoutPages();
      UpdatePageTitle();
      break;
    case ID_DOWNLOAD:
      if (CBrowserPageDlg* page = OpenPage("about:blank", 1, 1)) page->SearchKeyword(GBK("明朝"), "NULL");
      break;
    case ID_APP_ABOUT_MENU:
      ShowAboutBox();
      break;
    case IDC_GO:
      OnButtonGo();
      break;
    case ID_FAVORITES: {
      // Favourites and share settings run modally with the frame as parent.
      CFavoritesDlg dlg(this);
      dlg.exec();
      break;
    }
    case ID_SHARE_SETTINGS: {
      CShareSettingsDlg dlg(this);
      dlg.exec();
      break;
    }
    case ID_TRAY_EXIT:
      // Exit goes through close(), so closeEvent's modal-loop handling and DestroyWindow both
      // apply.
      close();
      break;
    case ID_TRAY_HIDE:
      hide();
      break;
    case ID_TRAY_SHOW:
      ShowMainWindow();
      break;
    case ID_TRAY_ABOUT:
      raise();
      show();
      showMaximized();
      ShowAboutBox();
      break;
    default:
      break;
  }
}

void CMainFrame::OnPostedMessage(int message) {
  // A close posted by another instance also goes through close() and closeEvent.
  if (message == platform::instances::kWmClose)
    close();
  else if (message == platform::instances::kWmUser6)
    OnKeyHandOver();
}

void CMainFrame::OnKeyHandOver() {
  ShowMainWindow();
  CConfigTemplate key;
  key.Load("key.txt");
  const std::string& text = key.m_reader.m_text;
  // Only a key file starting with "KEY:" is used: it becomes g_commandLine, the file is removed,
  // and timer 3 opens the keyword dialog after 100 ms.
  if (!text.empty() && text.compare(0, 4, "KEY:") == 0) {
    g_commandLine = text;
    platform::fs::RemoveFile("key.txt");
    SetFrameTimer(3, 100);
  }
}

void CMainFrame::SetFrameTimer(int timerId, int ms) {
  if (timerId == 1) m_timer1.start(ms, this);
  if (timerId == 3) m_timer3.start(ms, this);
  // The interval is recorded for any id, but only ids 1 and 3 start a timer.
  m_timerMs[timerId] = ms;
}

void CMainFrame::KillFrameTimer(int timerId) {
  if (timerId == 1) m_timer1.stop();
  if (timerId == 3) m_timer3.stop();
}

bool CMainFrame::IsTimerActive(int timerId) const {
  // Any other id reports false.
  return timerId == 1 ? m_timer1.isActive() : timerId == 3 ? m_timer3.isActive() : false;
}

void CMainFrame::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timer1.timerId())
    OnTimer(1);
  else if (event->timerId() == m_timer3.timerId())
    OnTimer(3);
  else
    QWidget::timerEvent(event);
}

void CMainFrame::OnTimer(int timerId) {
  // Killed first so each timer fires once; otherwise timer 3 would fire again while its modal
  // dialog runs.
  KillFrameTimer(timerId);
  if (timerId == 1) {
    OpenNewUrlPages();
  } else if (timerId == 3) {
    CKeywordSearchDlg dlg(this);
    // The dialog gets the command line set at start-up or by a key hand-over.
    dlg.m_commandLine = g_commandLine;
    dlg.DoModal();
  }
}

void CMainFrame::OpenNewUrlPages() {
  std::string lines[100];
  int n = ReadMainConfigList("[NEW_URL_BEGIN]", "[NEW_URL_END]", lines, 100);
  for (int i = 0; i < n; ++i) {
    const std::string& line = lines[i];
    size_t star = line.find('*');
    if (star == std::string::npos || star == 0) continue;
    size_t next = line.find('*', star + 1);
    if (next == std::string::npos) continue;
    const std::string caption = line.substr(0, star);
    const std::string url = TrimWhite(line.substr(star + 1, next - star - 1));
    if (url.empty()) continue;
    CBrowserPageDlg* page = OpenPage(url, 1, 0);
    if (page && caption != "NONE") {
      page->m_fixedCaption = caption;
      m_tabBar->SetTabTitle(FindPageIndex(page), caption);
      m_tabBar->Redraw();
    }
  }
  // The window title is updated once, after all pages are opened.
  UpdatePageTitle();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_urlEdit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OnButtonGo();
      return true;
    }
    // Ctrl+A/C/V/X act on the box and are consumed; other Ctrl keys pass through to the default
    // filter.
    if (key->modifiers() & Qt::ControlModifier) {
      switch (key->key()) {
        case Qt::Key_A: m_urlEdit->selectAll(); return true;
        case Qt::Key_C: m_urlEdit->copy(); return true;
        case Qt::Key_V: m_urlEdit->paste(); return true;
        case Qt::Key_X: m_urlEdit->cut(); return true;
        default: break;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

int CMainFrame::LaunchTool(const std::string& displayName, const std::string& toolId,
                           const std::string& exeName) {
  CToolLauncher launcher;
  return launcher.Launch(displayName, toolId, exeName);
}

int CMainFrame::OpenUrlInNewPage(const std::string& url) {
  OpenPage(url, 1, 1);
  return 0;
}

IPanelHost* CMainFrame::OpenPanelPage(const std::string& url) { return OpenPage(url, 1, 1); }

std::string CMainFrame::ShelfFolder() { return g_appConfig.ShelfFolder(); }

void CMainFrame::SetShelfFolder(const std::string& folder) { g_appConfig.SetShelfFolder(folder); }

// Returns the current number and then advances it, so each call gets the next number.
int CMainFrame::TakeShelfPageNumber() { return g_appConfig.m_shelfPageNo++; }

int CMainFrame::AddShareEntry(const std::string& name, const std::string& path, int size) {
  return g_p2pClient.AddShareEntry(name, path, size);
}

int CMainFrame::SaveShareList() { return g_p2pClient.SaveShareList(); }

// Does nothing without a frame; always returns 0.
int OpenUrlInNewPage(const std::string& url) {
  if (g_mainFrame) g_mainFrame->OpenUrlInNewPage(url);
  return 0;
}
