#pragma once
// One tab page of the main window (dialog 136): the embedded browser plus the side panels
// made on demand (navigation bar, novel download panel, reader, scroll-reading bar, online
// bookstore panel, the always hidden page tool bar). Pages are created by CMainFrame and
// owned by the tab strip, which destroys them when their tab closes.
//
// Every text member is GBK bytes.
//
// Where the members are defined:
//   shell/page/BrowserPageDlg.cpp       construction, layout, panels, captions, closing,
//                                       new windows, titles, document completion, keys
//   shell/page/BrowserPageCommands.cpp  the navigation test with the command URLs
//                                       (OnBeforeNavigate2, OpenRecommendedNovel,
//                                       RunToolCommand), SearchKeyword, OpenNovelDownload
//   shell/page/BrowserPageLocalBook.cpp OpenBook (a local book in the reader, the share)
//   CMainFrame::RunPageSearchCommand / RunPageDownloadCommand are members of the frame
//   (shell/frame/MainFrame.cpp).
#include "foundation/host/PanelHost.h"

#include <QDialog>
#include <string>

class CWebBrowser2;
class CNovelDownloadDlg;
class CNavBarDlg;
class CReaderDlg;
class CScrollReadBarDlg;
class CNetBookDlg;
class CPageToolBarDlg;
class CBookshelfDlg;
class QKeyEvent;
class QResizeEvent;

class CBrowserPageDlg : public QDialog, public IPanelHost {
  Q_OBJECT
 public:
  enum { IDD = 136 };
  enum Kind { kPlain = 0, kMainPage = 1, kBookstore = 2 };

  // The page is a child of the view; parent may be null in tests.
  explicit CBrowserPageDlg(QWidget* parent = nullptr);
  ~CBrowserPageDlg() override;

  // Creates the browser control 1002, the hidden page tool bar, wires the browser's
  // events and lays out. Run once, by the frame right after construction.
  bool OnInitDialog();

  int LayoutPanels();
  int ShowNavBar();
  int SetStartupInfo(int closable, const std::string& fixedCaption, const std::string& pendingUrl);
  int NavigatePending();
  int ShowBookstore();
  int CreateReader();
  int ReadArticle(const std::string& title, const std::string& record, const std::string* text) override;

  // IPanelHost: what the page's panels may ask of it.
  QWidget* PageWidget() override { return this; }
  int SetPanelTitle(const std::string& title) override { return OnTitleChange(title); }
  int RelayoutPanels() override { return LayoutPanels(); }
  IFrameHost* Frame() override { return FrameHost(); }
  int FocusBrowser() override;
  int RunBrowserScript(const std::string& script) override;
  // Also cancels the navigation bar's pending list page, which would replace the panel's.
  int NavigateBrowser(const std::string& url) override;
  std::string GetTabCaption() const;
  int OnTitleChange(const std::string& title);
  int CanClose(int ask);
  // Destroys and frees the panels, then the page's own window (the object stays until
  // the tab strip deletes it).
  bool DestroyWindow();

  // Browser events.
  void OnNewWindow2(CWebBrowser2** newBrowser);
  void OnDocumentComplete(const std::string& url);
  // Navigation test of the command URLs; *cancel set keeps the browser where it is.
  void OnBeforeNavigate2(const std::string& url, bool* cancel);

  // Page commands (shell/page/BrowserPageCommands.cpp).
  int OpenRecommendedNovel(const std::string& url);
  int RunToolCommand(const std::string& url);
  int OpenNovelDownload(const std::string& record, const std::string& saveFolder) override;
  int SearchKeyword(const std::string& keyword, const std::string& unused) override;

  // Scroll reading and local books (defined with those features). OpenBook: 0 opened, 1
  // nothing opened (empty name, a file that is no readable text; the page is unchanged).
  int OpenScrollView(int pageSizeKb, const std::string& title, const std::string& text) override;
  static std::string TakeLeadingBytes(std::string& text, int count);
  int OpenBook(const std::string& name, const std::string& option) override;

  // Members, in the order of the page's record.
  CNovelDownloadDlg* m_downloadPanel = nullptr;  // dialog 1148
  CNavBarDlg* m_navBar = nullptr;                // dialog 1150
  CReaderDlg* m_reader = nullptr;                // dialog 183
  CScrollReadBarDlg* m_scrollBar = nullptr;      // dialog 197
  CNetBookDlg* m_netBook = nullptr;              // dialog 203
  CPageToolBarDlg* m_pageToolBar = nullptr;      // dialog 1129
  // The bookshelf panel of a main page (dialog 185); nothing of the program makes one,
  // the frame's shelf notice reaches it when it exists.
  CBookshelfDlg* m_shelf = nullptr;
  int m_closable = 1;
  std::string m_pendingUrl;
  std::string m_articleRecord;
  CWebBrowser2* m_browser = nullptr;  // control 1002, a child of the page
  int m_ready = 0;
  int m_kind = kPlain;
  std::string m_fixedCaption;
  std::string m_title = "about:blank";

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void DestroyPanels();
  bool m_destroyed = false;
};
