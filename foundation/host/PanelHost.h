#pragma once
// The doors through which the panels and dialogs of the lower areas (novels/, reader/,
// bookstore/) reach the page that holds them and the main frame, without including the
// shell's headers. The shell implements both: CBrowserPageDlg is an IPanelHost, CMainFrame
// an IFrameHost registered with SetFrameHost while it exists. Every text is GBK.
//
// Add a member here only when a lower area truly needs something of the page or the
// frame; keep each area's members in its own block.
#include <string>

class QWidget;
class IPanelHost;

class IFrameHost {
 public:
  virtual ~IFrameHost() = default;

  // The main window (parent and centring reference of dialogs).
  virtual QWidget* MainWindow() = 0;
  // Opens a URL in a new page behind the current tab and makes it current.
  virtual int OpenUrlInNewPage(const std::string& url) = 0;
  // A new selected page whose reader shows a bookstore article; 1 when no page was made.
  virtual int OpenArticlePage(const std::string& title, const std::string& record,
                              const std::string* text) = 0;
  // 1 full screen, 0 normal.
  virtual int SetFullScreen(int mode) = 0;
  virtual bool IsFullScreen() const = 0;
  // The keyword search of the main page's navigation bar.
  virtual int SearchFromNavBar(const std::string& keyword) = 0;

  // Novels.
  // Starts a sibling tool of the product family (the open-article chooser's reader),
  // installing it first when the registry does not know it; 0 when it was started.
  virtual int LaunchTool(const std::string& displayName, const std::string& toolId,
                         const std::string& exeName) = 0;

  // Bookshelf.
  // Opens a URL in a new page behind the current tab, makes it current and answers it,
  // or none when no page could be made.
  virtual IPanelHost* OpenPanelPage(const std::string& url) {
    (void)url;
    return nullptr;
  }
  // The folder the bookshelf browses and the running number of its temporary pages, both
  // kept in the window record (data\gconfig.dat).
  virtual std::string ShelfFolder() { return std::string(); }
  virtual void SetShelfFolder(const std::string& folder) { (void)folder; }
  // The number of the next temporary page; raises the stored number by one.
  virtual int TakeShelfPageNumber() { return 0; }
  // Adds a TXT file that the first scan found to the P2P share list (name, path, size in
  // bytes); 1 when the list is full.
  virtual int AddShareEntry(const std::string& name, const std::string& path, int size) {
    (void)name;
    (void)path;
    (void)size;
    return 0;
  }
  // Writes the P2P share list out (data\shlist.txt).
  virtual int SaveShareList() { return 0; }

  // Bookstore.
  // The reader's bookstore menu (32781 查看引用网址, 32782 删除本文, 32783 修改本文) on the
  // article the reader shows, given by its record and text; the bookstore panel of the
  // first bookstore page answers it.
  virtual int RunReaderArticleCommand(int command, const std::string& articleRecord,
                                      const std::string& articleText) = 0;
};

// The frame that is alive, or none (tests, shut-down).
inline IFrameHost*& FrameHostSlot() {
  static IFrameHost* host = nullptr;
  return host;
}
inline IFrameHost* FrameHost() { return FrameHostSlot(); }
inline void SetFrameHost(IFrameHost* host) { FrameHostSlot() = host; }

class IPanelHost {
 public:
  virtual ~IPanelHost() = default;

  // The page widget (a panel's parent).
  virtual QWidget* PageWidget() = 0;
  // The title a panel gives its page's tab (the page applies its caption rules).
  virtual int SetPanelTitle(const std::string& title) = 0;
  // Lays the browser and the panels out again.
  virtual int RelayoutPanels() = 0;
  // The frame of the page, or none.
  virtual IFrameHost* Frame() = 0;

  // Reading.
  virtual int OpenScrollView(int pageSizeKb, const std::string& title, const std::string& text) = 0;
  virtual int OpenBook(const std::string& name, const std::string& option) = 0;
  virtual int ReadArticle(const std::string& title, const std::string& record,
                          const std::string* text) = 0;
  // The page's browser, for the scroll-reading bar: focus, a script on the shown page
  // (ignored without a document), a page file to show.
  virtual int FocusBrowser() = 0;
  virtual int RunBrowserScript(const std::string& script) = 0;
  virtual int NavigateBrowser(const std::string& url) = 0;

  // Bookshelf.
  // The service's novel search for a keyword ("class|" marks a category) in this page.
  virtual int SearchKeyword(const std::string& keyword, const std::string& unused) {
    (void)keyword;
    (void)unused;
    return 0;
  }
  // This page's novel download panel with a novel record (forum threads: an empty name,
  // the URL, "v2", an empty fourth field) and a save folder.
  virtual int OpenNovelDownload(const std::string& record, const std::string& saveFolder) {
    (void)record;
    (void)saveFolder;
    return 0;
  }
};
