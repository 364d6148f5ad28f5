// Scroll reading on a browser page: the page files are built from the template and the
// browser shows the first one.
#include "shell/page/BrowserPageDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "reader/common/FontFromLogFont.h"
#include "reader/scroll/ScrollReadBarDlg.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/navbar/NavBarDlg.h"
#include "reader/scroll/ScrollGlobals.h"
#include "reader/scroll/ScrollPageBuilder.h"

#include <QFontMetrics>

std::string CBrowserPageDlg::TakeLeadingBytes(std::string& text, int count) {
  return CScrollPageBuilder::TakeLeadingBytes(text, count);
}

int CBrowserPageDlg::OpenScrollView(int pageSizeKb, const std::string& title, const std::string& text) {
  ++g_scrollDocNo;
  m_fixedCaption = title + GBK("_滚动显示");
  // The bar (start, stop, speed, page list) is made once per page and reused by later
  // scroll views; it takes the top 30 pixels above the browser.
  if (!m_scrollBar) {
    m_scrollBar = new CScrollReadBarDlg(this);
    m_scrollBar->m_pOwnerPage = this;
    m_scrollBar->show();
  }
  LayoutPanels();

  std::string templ;
  if (!CScrollPageBuilder::LoadTemplate(CScrollPageBuilder::kTemplatePath, templ)) {
    platform::dialogs::MessageBox(
        this, GBK("找不到相关文件,请重启后再试,如多次重试仍不正常,请从官网下载最新版本.") + "\r\n" +
                  GBK("官网网址 ") + AppSettings::Get("[MAKER_SITE]"));
    return 1;
  }

  if (g_scrollPauseMs < 1) g_scrollPauseMs = 100;
  if (g_scrollStepPx < 1) g_scrollStepPx = 2;

  ScrollPageLook look;
  look.pauseMs = g_scrollPauseMs;
  look.stepPx = g_scrollStepPx;
  look.lineHeight = g_scrollLineHeight;
  // The height the reader's font takes on this page's screen, as the text "中国" measures.
  look.fontSizePx = QFontMetrics(FontFromLogFont(g_scrollFont), this)
                        .size(Qt::TextSingleLine, platform::GbkToQString(GBK("中国")))
                        .height();
  look.fontFamily = g_scrollFont.FaceName();
  look.textColor = g_scrollTextColor;
  look.backColor = g_scrollBackColor;
  const std::string filled = CScrollPageBuilder::FillTemplate(templ, look, title);

  std::string firstPage;
  const int pages = CScrollPageBuilder::WritePages(filled, text, pageSizeKb, g_scrollDocNo, GetAppFolder(), &firstPage);
  m_scrollBar->SetPages(g_scrollDocNo, pages);
  NavigateBrowser(firstPage);
  return 0;
}

int CBrowserPageDlg::FocusBrowser() {
  if (m_browser) m_browser->setFocus();
  return 0;
}

int CBrowserPageDlg::RunBrowserScript(const std::string& script) {
  if (m_browser) m_browser->ExecScript(script);
  return 0;
}

int CBrowserPageDlg::NavigateBrowser(const std::string& url) {
  // A panel's page (its companion page, the scroll-reading pages) takes the browser over;
  // on the main page the bar's list navigation may still be pending and would replace it.
  if (m_navBar) m_navBar->CancelListNavigation();
  if (m_browser) m_browser->Navigate(url);
  return 0;
}
