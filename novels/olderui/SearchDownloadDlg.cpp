/*
 * Runs the book-search panel. OnButtonSearch checks the keyword and points the host browser at a
 * companion URL. It then starts RunSearch on a worker thread, which reads and writes the panel's
 * members only inside SendToUi calls, runs CBookSearch, and sends the resulting rows back to the
 * list. Clicking a row goes through m_openAction, which by default is RunAction and picks a web
 * page, a novel download page or the forum download dialog by the row's kind. Before a new search
 * starts, and in the destructor, WaitForWorker finishes any earlier worker.
 */
#include "novels/olderui/SearchDownloadDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/host/PanelHost.h"
#include "foundation/text/TextUtils.h"
#include "novels/olderui/ForumDownloadDlg.h"
#include "novels/olderui/SaveFolderButtons.h"
#include "novels/savepath/SavePath.h"
#include "novels/search/BookSearchConfig.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidget>

using namespace olderid;
using platform::Du;

namespace {
QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }
}  // namespace

CSearchDownloadDlg::CSearchDownloadDlg(IPanelHost* owner, BookSearchSources sources, QWidget* parent)
    : QWidget(parent), m_strSaveFolder(ReadSavePath()), m_owner(owner), m_sources(sources) {
  setObjectName(QString::number(IDD));
  const SearchPanelTop top = BuildSearchPanelTop(this, IDC_BOOK_KEYWORD, IDC_BOOK_SEARCH, m_strSaveFolder);
  m_editKeyword = top.keyword;
  m_editFolder = top.folder;
  auto* disclaimer = new QLabel(QString::fromUtf8("搜索结果由程序自动收集,与本软件无关。联系: ") +
                                    QString::fromStdString(AppSettings::Get("[ABOUT_CONTACT]")),
                                this);
  disclaimer->setObjectName(QString::number(IDC_DISCLAIMER));
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QString::number(IDC_BOOK_RESULTS));
  m_list->setRootIsDecorated(false);
  m_list->setColumnCount(3);
  m_list->setHeaderHidden(true);

  disclaimer->setGeometry(Du(125, 40, 430, 10));

  connect(top.search, &QPushButton::clicked, this, &CSearchDownloadDlg::OnButtonSearch);
  connect(top.reset, &QPushButton::clicked, this, &CSearchDownloadDlg::OnButtonResetFolder);
  connect(top.open, &QPushButton::clicked, this, &CSearchDownloadDlg::OnButtonOpenFolder);
  connect(m_list, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int column) { OnResultClick(m_list->indexOfTopLevelItem(item), column); });
  connect(m_list, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { OpenRow(m_list->indexOfTopLevelItem(item)); });
  // The default open action; a test can replace it to see the RowAction without opening any dialog
  // or page.
  m_openAction = [this](const CBookSearch::RowAction& action) { RunAction(action); };
}

// Joining here keeps the worker from reaching members or the list after they are destroyed.
CSearchDownloadDlg::~CSearchDownloadDlg() { WaitForWorker(); }

std::string CSearchDownloadDlg::GetPageTitle() const { return GBK("[搜索小说]") + m_strKeyword; }

std::string CSearchDownloadDlg::GetBookSearchUrl() { return ::GetBookSearchUrl(); }

void CSearchDownloadDlg::OnButtonSearch() {
  const std::string keyword = TrimWhite(platform::QStringToGbk(m_editKeyword->text()));
  if (keyword.empty()) {
    platform::dialogs::MessageBox(this, GBK("请输入搜索关键字"));
    return;
  }
  const std::string base = GetBookSearchUrl();
  const std::string companion =
      base + (base.find('?') == std::string::npos ? "?c=" : "&c=") + UrlEncodeStrict(keyword);
  if (m_owner) m_owner->NavigateBrowser(companion);
  m_list->clear();
  // A running search ends before the next one starts.
  WaitForWorker();
  // The flag is set before the thread exists, so a WaitForWorker called right after this sees a
  // running search.
  m_bRunning = true;
  m_worker = std::thread([this, keyword] { RunSearch(keyword); });
}

void CSearchDownloadDlg::SetSearchTimer(int milliseconds) {
  // Starting the timer again replaces the pending one, so only the latest delay ever fires.
  if (m_searchTimer != 0) killTimer(m_searchTimer);
  m_searchTimer = startTimer(milliseconds);
}

void CSearchDownloadDlg::timerEvent(QTimerEvent* event) {
  // Only timer 1 is handled here; every other timer goes to QWidget.
  if (m_searchTimer != 0 && event->timerId() == m_searchTimer) {
    OnTimer(1);
    return;
  }
  QWidget::timerEvent(event);
}

void CSearchDownloadDlg::OnTimer(int id) {
  if (id != 1) return;
  // Killing the timer makes it fire once; m_searchTimer is back to 0 before the search runs, so
  // the search can set it again.
  if (m_searchTimer != 0) killTimer(m_searchTimer);
  m_searchTimer = 0;
  OnButtonSearch();
}

void CSearchDownloadDlg::RunSearch(const std::string& rawKeyword) {
  // The keyword is trimmed again because RunSearch can receive a keyword that did not come through
  // OnButtonSearch's trim.
  const std::string keyword = TrimWhite(rawKeyword);
  // The UI thread owns m_strKeyword, m_strSaveFolder and the panel title, so the worker touches
  // them only inside SendToUi.
  platform::SendToUi(this, [this, keyword] {
    m_strKeyword = keyword;
    if (m_owner) m_owner->SetPanelTitle(GetPageTitle());
  });
  std::string folder;
  platform::SendToUi(this, [this, &folder] { folder = m_strSaveFolder; });
  // Whether the save folder exists is passed to CBookSearch as the listable flag.
  const bool listable = platform::fs::IsFolder(folder);
  CBookSearch search(m_sources);
  const CBookSearch::Result result = search.Search(keyword, listable);
  platform::SendToUi(this, [this, &result] { ShowRows(result.rows); });
  if (!result.message.empty()) platform::dialogs::MessageBox(this, result.message);
  // The flag is cleared last, after the worker's final UI call, so that WaitForWorker's join does
  // not block on a worker that still needs the UI thread.
  m_bRunning = false;
}

void CSearchDownloadDlg::ShowRows(const CSearchRowList& rows) {
  m_list->clear();
  for (int i = 0; i < rows.GetRowCount(); ++i) {
    const CSearchRowList::Row& row = rows.GetRow(i);
    // The columns are text, action and category; single clicks on column 1 (the action) open the
    // row.
    new QTreeWidgetItem(m_list, {Q(row.text), Q(row.action), Q(row.category)});
  }
}

void CSearchDownloadDlg::WaitForWorker() {
  if (!m_worker.joinable()) return;
  // The wait handles sent messages, so the worker's pending SendToUi calls can still run on this
  // thread before the join.
  platform::WaitHandlingSentMessages([this] { return !m_bRunning; });
  m_worker.join();
}

void CSearchDownloadDlg::OnResultClick(int row, int column) {
  if (column == 1) OpenRow(row);
}

void CSearchDownloadDlg::OpenRow(int row) {
  QTreeWidgetItem* item = m_list->topLevelItem(row);
  if (!item || !m_openAction) return;
  // Clicks outside a row give index -1 and a null item, so they do nothing. Only columns 0 and 2
  // are used to rebuild the action.
  m_openAction(CBookSearch::OpenRow(platform::QStringToGbk(item->text(0)), platform::QStringToGbk(item->text(2))));
}

void CSearchDownloadDlg::RunAction(const CBookSearch::RowAction& action) {
  switch (action.kind) {
    case CBookSearch::RowAction::kWebSearch:
      // Without a frame host, a web-search row does nothing.
      if (FrameHost()) FrameHost()->OpenUrlInNewPage(action.url);
      break;
    case CBookSearch::RowAction::kNovelDownload:
      // A blank panel page is opened first, and that page then starts the novel download into this
      // panel's save folder.
      if (IPanelHost* page = FrameHost() ? FrameHost()->OpenPanelPage("about:blank") : nullptr)
        page->OpenNovelDownload(action.record, m_strSaveFolder);
      break;
    case CBookSearch::RowAction::kForumDownload: {
      // The forum dialog is modal, so this click handler returns only after the download ends.
      CForumDownloadDlg dlg(this);
      dlg.m_strName = action.name;
      dlg.m_strUrl = action.url;
      dlg.m_strFolder = m_strSaveFolder;
      dlg.m_strCategory = action.category;
      dlg.DoModal();
      break;
    }
    case CBookSearch::RowAction::kNone:
      break;
  }
}

void CSearchDownloadDlg::OnButtonResetFolder() {
  m_strSaveFolder = ChooseSaveFolder(this, m_strSaveFolder, m_editFolder);
}

void CSearchDownloadDlg::OnButtonOpenFolder() { OpenSaveFolder(this, m_strSaveFolder); }

void CSearchDownloadDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The result list fills the panel below the top strip: 54 dialog units down, the full width, and
  // the remaining height.
  m_list->setGeometry(0, Du(0, 54, 0, 0).y(), width(), height() - Du(0, 54, 0, 0).y());
}
