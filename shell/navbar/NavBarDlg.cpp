/*
 * Builds the bar from a table of fifteen buttons, wires each to its handler and lays out the four
 * visible ones in a column. A list button marks itself selected, puts the loading page into
 * m_browser and starts a one-shot timer. Only when that timer fires does the bar read the list
 * address through ReadMainConfigValue and navigate. Genre buttons open a new page through
 * g_mainFrame and search their keyword in GBK. Enter and Escape are swallowed both on the dialog
 * and, through the event filter, on every button.
 */
#include "shell/navbar/NavBarDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/MainConfig.h"
#include "platform/GbkText.h"
#include "res/NavBarIds.h"
#include "shell/app/AppGlobals.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/docview/AboutDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/PageCommand.h"
#include "foundation/widgets/NavButton.h"
#include "platform/ui/DialogKeys.h"

#include <QKeyEvent>

using namespace navbarid;

namespace {

struct NavButtonInfo {
  int id;
  const char* caption;
  bool visible;
  const char* genre;  // keyword of a hidden genre button
};

// The four entries with a null genre are shown and wired to their own handlers below; the eleven
// with a keyword start hidden and each searches that keyword.
const NavButtonInfo kButtons[] = {
    {IDC_RECOMMEND, "推荐小说", true, nullptr},  {IDC_LATEST, "最新更新", true, nullptr},
    {IDC_SUGGEST, "建  议", true, nullptr},      {IDC_ABOUT, "关  于", true, nullptr},
    {IDC_ROMANCE, "言  情", false, "言情"},      {IDC_CITY, "都  市", false, "都市"},
    {IDC_FANTASY, "玄  幻", false, "玄幻"},      {IDC_TIMETRAVEL, "穿  越", false, "穿越"},
    {IDC_HISTORY, "历  史", false, "历史"},      {IDC_MILITARY, "军  事", false, "军事"},
    {IDC_IMMORTAL, "修  真", false, "修真"},     {IDC_MYSTERY, "推  理", false, "推理"},
    {IDC_NETGAME, "网  游", false, "网游"},      {IDC_SUPERNATURAL, "灵  异", false, "灵异"},
    {IDC_SCIFI, "科  幻", false, "科幻"},
};

}  // namespace

CNavBarDlg::CNavBarDlg(QWidget* parent) : QDialog(parent) {
  // A panel inside its page: QDialog turns a plain Qt::Widget flag given to its
  // constructor into a window of its own, so the flags are set afterwards.
  setWindowFlags(Qt::Widget);
  setObjectName(QString::number(IDD));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorRef(kBackground));
  setPalette(pal);
  for (const NavButtonInfo& info : kButtons) {
    auto* button = new CNavButton(QString::fromUtf8(info.caption), this);
    button->setObjectName(QString::number(info.id));
    button->setAutoDefault(false);
    button->setVisible(info.visible);
    // Filtering each button's events through this dialog lets eventFilter drop Enter and Escape
    // before a focused button reacts to them.
    button->installEventFilter(this);
    m_buttons[info.id] = button;
    if (info.genre) {
      // Converted to GBK once here and captured by value, so each click searches the same bytes
      // without converting again.
      const std::string genre = platform::Utf8ToGbk(info.genre);
      connect(button, &QPushButton::clicked, this, [this, genre] { OpenSearchPage(genre); });
    }
  }
  connect(Button(IDC_RECOMMEND), &QPushButton::clicked, this, &CNavBarDlg::OnButtonRecommend);
  connect(Button(IDC_LATEST), &QPushButton::clicked, this, &CNavBarDlg::OnButtonLatest);
  connect(Button(IDC_SUGGEST), &QPushButton::clicked, this, &CNavBarDlg::OnButtonSuggest);
  connect(Button(IDC_ABOUT), &QPushButton::clicked, this, [] { ShowAboutBox(); });
  // Both timers are one-shot at kListDelayMs (200 ms), so a list click shows the loading page
  // first and navigates only when the delay runs out; starting a timer that is already running
  // restarts its delay.
  for (QTimer* t : {&m_timer1, &m_timer2}) {
    t->setSingleShot(true);
    t->setInterval(kListDelayMs);
  }
  connect(&m_timer1, &QTimer::timeout, this, [this] { OnTimer(kTimerRecommend); });
  connect(&m_timer2, &QTimer::timeout, this, [this] { OnTimer(kTimerLatest); });
  resize(140, 600);
  OnInitDialog();
}

CNavBarDlg::~CNavBarDlg() = default;

CNavButton* CNavBarDlg::Button(int id) const {
  auto it = m_buttons.find(id);
  return it == m_buttons.end() ? nullptr : it->second;
}

bool CNavBarDlg::OnInitDialog() {
  m_ready = 1;
  return true;
}

// Showing the bar also starts loading the latest-updates list, with that button selected.
int CNavBarDlg::Show() {
  show();
  Layout();
  OnButtonLatest();
  return 0;
}

int CNavBarDlg::Layout() {
  // Before OnInitDialog has set m_ready, no button is moved and 1 is returned. Each visible button
  // is 24 pixels high on a 27-pixel pitch and inset 8 pixels on each side: at a width of 140 the
  // buttons sit at y = 10, 37, 64 and 91 and are 124 pixels wide.
  if (!m_ready) return 1;
  const QRect client = rect();
  int y = client.top() + 10;
  for (int id : {IDC_LATEST, IDC_RECOMMEND, IDC_SUGGEST, IDC_ABOUT}) {
    Button(id)->setGeometry(client.left() + 8, y, client.width() - 16, 24);
    y += 27;
  }
  return 0;
}

// Only the two list buttons carry a selected state; any other id, such as IDC_ABOUT, clears both.
void CNavBarDlg::CheckButton(int id) {
  Button(IDC_LATEST)->SetSelected(id == IDC_LATEST ? 1 : 0);
  Button(IDC_RECOMMEND)->SetSelected(id == IDC_RECOMMEND ? 1 : 0);
}

std::string CNavBarDlg::LoadingPage() {
  return "about:<body scroll=no bgcolor=#ffffff style=\"border:1px solid #bdbdbd;padding-left:20px;"
         "paddint-top:20px;\"><table><tr><td align=center>" +
         GBK("<font color=#6699ff>数据加载中,请稍候....</font><br><font color=green>Loading...</font>") +
         "</td></tr></table></body>";
}

void CNavBarDlg::ShowLoading() {
  // Without a browser attached nothing is shown, but the caller still starts its timer.
  if (m_browser) m_browser->Navigate(LoadingPage());
}

void CNavBarDlg::OnButtonRecommend() {
  CheckButton(IDC_RECOMMEND);
  ShowLoading();
  m_timer1.start();
}

void CNavBarDlg::OnButtonLatest() {
  CheckButton(IDC_LATEST);
  ShowLoading();
  m_timer2.start();
}

// Each id stops only its own timer, so a pending list of the other kind still navigates when its
// delay ends.
void CNavBarDlg::OnTimer(int timerId) {
  if (timerId == kTimerRecommend) {
    m_timer1.stop();
    NavigateRecommend();
  } else if (timerId == kTimerLatest) {
    m_timer2.stop();
    NavigateLatest();
  }
}

void CNavBarDlg::CancelListNavigation() {
  m_timer1.stop();
  m_timer2.stop();
}

// True while either list delay is still counting, that is, between a list click and its
// navigation.
bool CNavBarDlg::IsListNavigationPending() const { return m_timer1.isActive() || m_timer2.isActive(); }

std::string CNavBarDlg::ListUrl(const std::string& key) {
  std::string url = ReadMainConfigValue(key);
  if (url.empty()) return "";
  url += url.find('?') == std::string::npos ? "?" : "&";
  return url + "v=" + std::to_string(kListVersion);
}

void CNavBarDlg::NavigateRecommend() {
  const std::string url = ListUrl("[MAIN_URL_V4]");
  // An empty key value or a missing browser leaves the loading page in place.
  if (!url.empty() && m_browser) m_browser->Navigate(url);
}

void CNavBarDlg::NavigateLatest() {
  const std::string url = ListUrl("[MAIN_URL_V4_NEWXS]");
  if (!url.empty() && m_browser) m_browser->Navigate(url);
}

void CNavBarDlg::OnButtonSuggest() {
  std::string url = ReadMainConfigValue("[LY_URL]");
  // Without a configured suggestion address, the page falls back to the club path under the
  // service address from AppSettings; either way it opens in a new page of the main frame.
  if (url.empty()) url = AppSettings::Get("[SERVICE_URL]") + GBK("/club/addjy.asp?soft=Novarel小说下载器");
  if (g_mainFrame) g_mainFrame->OpenPage(url, 1, 1);
}

int CNavBarDlg::OpenSearchPage(const std::string& keyword) {
  if (!g_mainFrame) return 0;
  // The search runs only when OpenPage returns a page; the result is 0 whatever happens.
  if (CBrowserPageDlg* page = g_mainFrame->OpenPage("", 1, 1)) page->SearchKeyword(keyword, "");
  return 0;
}

void CNavBarDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Re-lays the column so the buttons follow the bar's width.
  Layout();
}

void CNavBarDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape would otherwise reach QDialog, which accepts or rejects and so would close
  // this embedded panel.
  if (platform::IsEnterOrEscapeKey(event)) return;
  QDialog::keyPressEvent(event);
}

bool CNavBarDlg::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the key for the watched button too, so neither the button nor the
  // dialog sees it.
  if (platform::IsEnterOrEscapeKey(event)) return true;
  return QDialog::eventFilter(watched, event);
}
