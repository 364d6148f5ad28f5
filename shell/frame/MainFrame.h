#pragma once
// The one main window of kadromain: the tool bar with the command buttons, the URL box
// with its go button, the page tab strip that owns the browser pages, and the view in
// which the pages live. It opens pages, decides which one shows, keeps the window title,
// runs the frame timers, starts the new-data worker, takes the keyword hand-over through
// key.txt and saves the window record when it closes.
#include "foundation/host/PanelHost.h"
#include "platform/Instances.h"

#include <QBasicTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

class CBrowserPageDlg;
class CFolivoView;
class CImageButton;
class CMainToolBar;
class CNetBookDlg;
class CNewDataThread;
class CPageTabBar;
class QLineEdit;
class QMenu;

class CMainFrame : public QWidget, public IFrameHost {
  Q_OBJECT
 public:
  CMainFrame();
  ~CMainFrame() override;

  // IFrameHost: what the panels and dialogs of the lower areas may ask of the frame.
  QWidget* MainWindow() override { return this; }
  int OpenUrlInNewPage(const std::string& url) override;
  IPanelHost* OpenPanelPage(const std::string& url) override;
  std::string ShelfFolder() override;
  void SetShelfFolder(const std::string& folder) override;
  int TakeShelfPageNumber() override;
  // The bookshelf's TXT files go into g_p2pClient's share list.
  int AddShareEntry(const std::string& name, const std::string& path, int size) override;
  int SaveShareList() override;
  bool IsFullScreen() const override { return m_fullScreen == 1; }

  // Builds every control; 0, or -1 when creation fails.
  int OnCreate();
  // The view is made after the frame (the pages' parent).
  void SetView(CFolivoView* view);
  CFolivoView* GetActiveView() const { return m_view; }

  CBrowserPageDlg* OpenPage(const std::string& url, int unused, int select);
  CBrowserPageDlg* OpenNewWindowPage();
  int ActivatePage();
  int LayoutPages();
  int UpdatePageTitle();
  int OpenStartupPages();
  int OpenDefaultPage(int unused);
  int OpenArticlePage(const std::string& title, const std::string& record, const std::string* text) override;
  int OpenBookstoreInPage(CBrowserPageDlg* page);
  CNetBookDlg* GetNetBookDlg();
  int RunReaderArticleCommand(int command, const std::string& articleRecord,
                              const std::string& articleText) override;
  int SearchFromNavBar(const std::string& keyword) override;
  int LaunchTool(const std::string& displayName, const std::string& toolId,
                 const std::string& exeName) override;
  int RunPageSearchCommand(const std::string& url);
  int RunPageDownloadCommand(const std::string& url);
  int SetFullScreen(int mode) override;
  int UpdateBars();
  int FindPageIndex(CBrowserPageDlg* page);
  CBrowserPageDlg* GetMainPage();
  int ShowToolsMenu();
  void ShowMainWindow();
  int DownloadWholeSite();
  int NotifyShelfPanel(int type);
  static void LoadHotLists();
  void OnButtonGo();
  // Closing the main window: flag, pages, rectangle, record; then the window goes.
  bool DestroyWindow();
  int SaveAppConfig();
  // The URL a page command opens (热搜, 建议, ...): its key of data\main.htm, else the
  // built-in default; "" for other commands and keys without a default.
  static std::string CommandUrl(int id);

  // A command of the buttons, menus and the tab-list popup (view commands included).
  void OnCommand(int id);
  // A message posted by another process (WM_CLOSE, the keyword hand-over WM_USER+6).
  void OnPostedMessage(int message);
  // The keyword hand-over through key.txt.
  void OnKeyHandOver();
  void OnTimer(int timerId);
  void SetFrameTimer(int timerId, int ms);
  void KillFrameTimer(int timerId);
  bool IsTimerActive(int timerId) const;
  int TimerInterval(int timerId) const { return m_timerMs.count(timerId) ? m_timerMs.at(timerId) : 0; }
  QMenu* ToolsMenu() const { return m_toolsMenu; }
  // The message of a notification-area icon (WM_USER+5) with the mouse message it reports.
  // The program adds no such icon, so nothing sends it: a left button down shows the
  // window, a right button down the icon's menu at the cursor.
  static constexpr int kWmLButtonDown = 0x0201;
  static constexpr int kWmRButtonDown = 0x0204;
  void OnTrayIconMessage(int mouseMessage);
  QMenu* TrayMenu() const { return m_trayMenu; }

  // Members.
  CImageButton* m_spacer = nullptr;                 // 1001
  std::map<int, CImageButton*> m_toolButtons;       // by command id
  CImageButton* m_urlLeft = nullptr;                // "L"
  CImageButton* m_urlTop = nullptr;                 // "T"
  CImageButton* m_urlBottom = nullptr;              // "B"
  CImageButton* m_goButton = nullptr;               // 1003
  QLineEdit* m_urlEdit = nullptr;                   // 1004
  int m_layoutReady = 0;
  int m_fullScreen = 0;
  CPageTabBar* m_tabBar = nullptr;                  // 1000
  QWidget* m_statusBar = nullptr;                   // never shown
  CMainToolBar* m_toolBar = nullptr;
  CFolivoView* m_view = nullptr;
  QMenu* m_toolsMenu = nullptr;
  QMenu* m_trayMenu = nullptr;  // menu 133, the icon's menu
  platform::instances::CInstanceServer m_instanceServer;
  std::unique_ptr<CNewDataThread> m_newData;
  bool m_destroyed = false;

 signals:
  // The window has gone (after DestroyWindow): the application ends its loop.
  void WindowDestroyed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A new page in a tab behind the current one, shown at `url` when `navigate`; none when
  // the strip refuses it.
  CBrowserPageDlg* AddPage(const std::string& url, bool navigate, int select);
  void OpenNewUrlPages();
  void SetWindowTitleGbk(const std::string& title);

  QBasicTimer m_timer1, m_timer3;
  std::map<int, int> m_timerMs;
};

extern CMainFrame* g_mainFrame;

// Opens the URL in a new page behind the current tab and makes it current; 0.
int OpenUrlInNewPage(const std::string& url);
