// The page's side of the command URLs: the navigation test and what the commands do to
// this page (see shell/page/PageCommand.h for the protocol itself).
#include "novels/panel/NovelDownloadDlg.h"
#include "novels/savepath/SavePath.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "shell/app/AppConfig.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/PageCommand.h"
#include "shell/tools/ToolLauncher.h"

#include <QPointer>


namespace {

// What the commands of one page do to the program.
class PageSink : public CPageCommandSink {
 public:
  explicit PageSink(CBrowserPageDlg* page) : m_page(page) {}

  bool IsClosing() const override { return g_appConfig.m_closing != 0; }

  std::string PageUrl() const override {
    return m_page->m_browser ? m_page->m_browser->GetLocationURL() : std::string();
  }

  void OpenRecommendedNovel(const std::string& url, bool inNewPage) override {
    if (!inNewPage) {
      m_page->OpenRecommendedNovel(url);
      return;
    }
    if (!g_mainFrame) return;
    if (CBrowserPageDlg* page = g_mainFrame->OpenPage("about:blank", 1, 1)) page->OpenRecommendedNovel(url);
  }

  void LaunchTool(const std::string& displayName, const std::string& toolId,
                  const std::string& exeName) override {
    CToolLauncher launcher;
    launcher.Launch(displayName, toolId, exeName);
  }

  void ShowMessage(const std::string& text) override { platform::dialogs::MessageBox(m_page, text); }

  int RunSearchCommand(const std::string& url) override {
    return g_mainFrame ? g_mainFrame->RunPageSearchCommand(url) : 1;
  }

  int RunDownloadCommand(const std::string& url) override {
    return g_mainFrame ? g_mainFrame->RunPageDownloadCommand(url) : 1;
  }

 private:
  CBrowserPageDlg* m_page;
};

}  // namespace

void CBrowserPageDlg::OnBeforeNavigate2(const std::string& url, bool* cancel) {
  PageSink sink(this);
  if (!CPageCommand::Cancels(url, sink.IsClosing())) return;
  if (cancel) *cancel = true;
  if (sink.IsClosing()) return;
  // The engine waits for this answer, and a command may open modal dialogs (transfers,
  // messages): it runs once the navigation request has been answered.
  QPointer<CBrowserPageDlg> self(this);
  platform::PostToUi(this, [self, url] {
    if (!self || self->m_destroyed) return;
    PageSink later(self);
    CPageCommand::Dispatch(url, later);
  });
}

int CBrowserPageDlg::OpenRecommendedNovel(const std::string& url) {
  std::string record;
  if (!CPageCommand::RecommendedNovelRecord(url, record)) return 1;
  OpenNovelDownload(record, ReadSavePath());
  return 0;
}

int CBrowserPageDlg::RunToolCommand(const std::string& url) {
  PageSink sink(this);
  CPageCommand::RunToolCommand(url, sink.PageUrl(), sink);
  return 0;
}

int CBrowserPageDlg::SearchKeyword(const std::string& keyword, const std::string&) {
  if (m_browser) m_browser->Navigate(CPageCommand::SearchPageUrl(keyword));
  return 0;
}

int CBrowserPageDlg::OpenNovelDownload(const std::string& record, const std::string& saveFolder) {
  if (!m_downloadPanel) {
    m_downloadPanel = new CNovelDownloadDlg(this);
    m_downloadPanel->show();
  }
  m_downloadPanel->m_pPage = this;
  m_downloadPanel->LoadChapterList(record, saveFolder);
  // The panel is placed by the next layout pass, which the companion page's document
  // completion causes.
  NavigateBrowser(m_downloadPanel->GetCompanionUrl());
  return 0;
}
