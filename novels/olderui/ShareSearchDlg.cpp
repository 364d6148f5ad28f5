/*
 * Runs the shared-novel panel: a web search and a peer search for one keyword, shown side by side.
 * OnButtonSearch starts RunSearches on a worker thread. The worker runs WebSearch and then
 * P2PSearch, or only P2PSearch when m_strMode is "only_udp_search". It reaches widgets, members
 * and the modal transfer and receive dialogs through SendToUi. Actions that have to happen later
 * on the UI thread (focusing the keyword edit, navigating, opening a page, repeating the peer
 * search) are posted as one-shot timers 1–4 through StartTimerOnUi, and URLs are passed along in
 * m_strPendingUrl. Clicks on rows either download through CTransferDlg, or receive from peers
 * through m_receive.
 */
#include "novels/olderui/ShareSearchDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/host/PanelHost.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferDlg.h"
#include "novels/older/ReceivedFileName.h"
#include "novels/olderui/ArticleSummaryDlg.h"
#include "novels/olderui/SaveFolderButtons.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "novels/p2pui/P2PReceiveDlg.h"
#include "novels/savepath/SavePath.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidget>
#include <cstdio>

using namespace olderid;
using platform::Du;
namespace dialogs = platform::dialogs;


namespace {

QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }
std::string G(const QString& text) { return platform::QStringToGbk(text); }


// For a count of 3, the result is " 找到3个结果" in GBK. The GBK text is the format string, and output
// longer than 64 bytes is truncated.
std::string CountText(int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, GBK(" 找到%d个结果").c_str(), count);
  return buf;
}

// Both lists have seven columns. Web rows fill all seven; peer rows use column 0 for the record
// and column 3 for the size.
QTreeWidget* ResultList(QWidget* parent, int id) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(QString::number(id));
  list->setRootIsDecorated(false);
  list->setColumnCount(7);
  list->setHeaderHidden(true);
  return list;
}

QPlainTextEdit* StatusEdit(QWidget* parent, int id) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

CShareSearchDlg::CShareSearchDlg(IPanelHost* owner, CP2PClient& client, QWidget* parent)
    : QWidget(parent), m_strSaveFolder(ReadSavePath()), m_owner(owner), m_client(client) {
  setObjectName(QString::number(IDD));
  const SearchPanelTop top = BuildSearchPanelTop(this, IDC_SHARE_KEYWORD, IDC_SHARE_SEARCH, m_strSaveFolder);
  m_editKeyword = top.keyword;
  m_editFolder = top.folder;
  // The reset button is hidden, so this panel never changes its save folder through it.
  top.reset->setVisible(false);
  m_webList = ResultList(this, IDC_WEB_RESULTS);
  m_p2pList = ResultList(this, IDC_P2P_RESULTS);
  m_webStatus = StatusEdit(this, IDC_WEB_STATUS);
  m_p2pStatus = StatusEdit(this, IDC_P2P_STATUS);

  connect(top.search, &QPushButton::clicked, this, &CShareSearchDlg::OnButtonSearch);
  connect(top.reset, &QPushButton::clicked, this, &CShareSearchDlg::OnButtonResetFolder);
  connect(top.open, &QPushButton::clicked, this, &CShareSearchDlg::OnButtonOpenFolder);
  connect(m_webList, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int column) { OnWebClick(m_webList->indexOfTopLevelItem(item), column); });
  connect(m_webList, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { OnWebDoubleClick(m_webList->indexOfTopLevelItem(item)); });
  connect(m_p2pList, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int column) { OnP2PClick(m_p2pList->indexOfTopLevelItem(item), column); });

  // The default receive opens the modal peer receive dialog and copies the exchange's flags,
  // states and data into a ReceiveResult; tests can swap it out.
  m_receive = [this](const std::string& mode, const std::string& argument, const std::string& caption) {
    CP2PReceiveDlg dlg(m_client, this);
    dlg.m_strMode = mode;
    dlg.m_strArgument = argument;
    dlg.m_strCaption = caption;
    dlg.DoModal();
    const CP2PExchange& x = dlg.m_exchange;
    return ReceiveResult{x.m_bStop, x.m_bKeepData, x.m_bDone, x.m_nHoleState, x.m_nSearchState, x.Received(),
                         x.SearchResult()};
  };
}

CShareSearchDlg::~CShareSearchDlg() { WaitForWorker(); }

void CShareSearchDlg::Message(const std::string& textGbk) { dialogs::MessageBox(this, textGbk); }

void CShareSearchDlg::StartTimerOnUi(int id) {
  platform::PostToUi(this, [this, id] {
    // A slot value of 0 means that timer is not pending. Asking again while it is pending does not
    // start a second one, and the request is posted, so the worker never starts timers itself.
    if (m_timers[id] == 0) m_timers[id] = startTimer(100);
  });
}

void CShareSearchDlg::timerEvent(QTimerEvent* event) {
  // Timers 1–4 are one-shot: each is killed, and its slot set to 0, before OnTimer runs.
  for (int id = 1; id <= 4; ++id) {
    if (m_timers[id] != event->timerId()) continue;
    killTimer(m_timers[id]);
    m_timers[id] = 0;
    OnTimer(id);
    return;
  }
  QWidget::timerEvent(event);
}

void CShareSearchDlg::OnTimer(int id) {
  switch (id) {
    case kFocusKeyword:
      m_editKeyword->setFocus();
      break;
    case kOpenPendingInNewPage:
      if (FrameHost() && !m_strPendingUrl.empty()) FrameHost()->OpenUrlInNewPage(m_strPendingUrl);
      // The pending URL is cleared whether or not it was opened, so one stored URL is used by at
      // most one timer.
      m_strPendingUrl.clear();
      break;
    case kNavigatePending:
      if (m_owner && !m_strPendingUrl.empty()) m_owner->NavigateBrowser(m_strPendingUrl);
      m_strPendingUrl.clear();
      break;
    case kRepeatP2PSearch:
      // Setting the mode makes the next RunSearches skip the web search; RunSearches clears it
      // once it finishes.
      m_strMode = "only_udp_search";
      OnButtonSearch();
      break;
  }
}

void CShareSearchDlg::OnButtonSearch() {
  // The keyword is taken as typed; WebSearch and P2PSearch trim it themselves.
  const std::string keyword = G(m_editKeyword->text());
  if (m_owner) m_owner->SetPanelTitle(GBK("小说搜索_") + keyword);
  WaitForWorker();
  m_bRunning = true;
  m_worker = std::thread([this, keyword] { RunSearches(keyword); });
}

void CShareSearchDlg::WaitForWorker() {
  if (!m_worker.joinable()) return;
  platform::WaitHandlingSentMessages([this] { return !m_bRunning; });
  m_worker.join();
}

void CShareSearchDlg::RunSearches(const std::string& keyword) {
  std::string mode;
  // The mode is read once on the UI thread and decides whether this run includes the web search.
  platform::SendToUi(this, [&] { mode = m_strMode; });
  if (mode != "only_udp_search") WebSearch(keyword);
  P2PSearch(keyword);
  // Clearing the mode means that a later click on the button runs both searches again.
  platform::SendToUi(this, [this] { m_strMode.clear(); });
  m_bRunning = false;
}

// Runs the transfer dialog modally in text mode and returns whatever it wrote into reply, which is
// empty if nothing came back. It must run on the UI thread: WebSearch calls it through SendToUi,
// and DownloadWebRow calls it from a click.
std::string CShareSearchDlg::FetchText(const std::string& url, const std::string& captionGbk) {
  std::string source = url, reply;
  CTransferDlg transfer(this);
  transfer.m_nMode = kTransferText;
  transfer.m_strCaption = captionGbk;
  transfer.m_pUrl = &source;
  transfer.m_pResult = &reply;
  transfer.DoModal();
  return reply;
}

void CShareSearchDlg::WebSearch(const std::string& rawKeyword) {
  platform::SendToUi(this, [this] {
    m_webList->clear();
    m_webRows.clear();
  });
  const std::string keyword = TrimWhite(rawKeyword);
  if (keyword.empty()) {
    Message(GBK("请输入要搜索的内容"));
    StartTimerOnUi(kFocusKeyword);
    return;
  }
  // The URL template comes from the key in brackets, with "KEY" replaced by the encoded keyword;
  // an empty result means the template is not available.
  const std::string submit = CShareSearch::FillKeyUrl("[SEARCH_BOOK_SUBMIT_KEY_URL]", "KEY", UrlEncode(keyword));
  if (submit.empty()) {
    Message(GBK("软件中的部分数据未更新(可能是网络连接问题),暂不能使用此功能.\r\n请过5分钟后重启软件,若多次重试仍不能解决此问题,请从官网下载最新版本.\r\n官网: ") +
            AppSettings::Get("[MAKER_SITE]"));
    return;
  }
  // The submit URL is opened in the host browser when timer kNavigatePending fires, while the
  // search request below carries on.
  platform::SendToUi(this, [this, &submit] { m_strPendingUrl = submit; });
  StartTimerOnUi(kNavigatePending);

  const std::string url = CShareSearch::FillKeyUrl("[SEARCH_BOOK_SEARCH_URL]", "KEY", UrlEncode(keyword));
  std::string reply;
  platform::SendToUi(this, [&] { reply = FetchText(url, GBK("共享小说搜索")); });
  // The reply is checked in this order: failure, an alert with a link (the user is asked), a
  // message, a redirect URL, and only then the rows. Only that last case fills the list.
  const CShareSearch::WebReply answer = CShareSearch::ParseWebReply(reply);
  if (!answer.ok) {
    Message(GBK("取数据失败,可能是网络连接出错,请稍候再试."));
    return;
  }
  if (!answer.alertText.empty() && !answer.alertUrl.empty()) {
    // If the user answers No, the alert ends the search without opening anything.
    if (dialogs::MessageBox(this, answer.alertText, "", dialogs::MB_YESNO) == dialogs::IDYES) {
      platform::SendToUi(this, [this, &answer] { m_strPendingUrl = answer.alertUrl; });
      StartTimerOnUi(kOpenPendingInNewPage);
    }
    return;
  }
  if (!answer.message.empty()) {
    Message(answer.message);
    return;
  }
  if (!answer.url.empty()) {
    platform::SendToUi(this, [this, &answer] { m_strPendingUrl = answer.url; });
    StartTimerOnUi(kOpenPendingInNewPage);
    return;
  }
  platform::SendToUi(this, [this, &answer] {
    // m_webRows is kept in the same order as the list items, so a clicked row index also indexes
    // m_webRows.
    m_webRows = answer.rows;
    for (const CShareSearch::WebRow& row : m_webRows)
      new QTreeWidgetItem(m_webList, {Q(row.title), QString::fromUtf8("下载小说"), QString::fromUtf8("更多操作"),
                                      QString::fromUtf8("举报本文"), Q(row.size), Q(row.description), Q(row.id)});
    m_webCountText = CountText(static_cast<int>(m_webRows.size()));
    m_webStatus->setPlainText(Q(m_webCountText + GBK("\r\n WEB搜索完成")));
  });
}

void CShareSearchDlg::P2PSearch(const std::string& rawKeyword) {
  platform::SendToUi(this, [this] { m_p2pList->clear(); });
  const std::string keyword = TrimWhite(rawKeyword);
  if (keyword.empty()) {
    Message(GBK("请输入要搜索的内容"));
    StartTimerOnUi(kFocusKeyword);
    return;
  }
  ReceiveResult result;
  // The receive dialog runs modally on the UI thread while the worker waits for its result.
  platform::SendToUi(this, [&] { result = m_receive("SearchBook", keyword, GBK("小说搜索(PP搜索)") + keyword); });
  const std::vector<CShareSearch::PeerRow> rows = CShareSearch::ParsePeerRows(result.searchResult);
  platform::SendToUi(this, [this, &rows] {
    for (const CShareSearch::PeerRow& row : rows)
      new QTreeWidgetItem(m_p2pList, {Q(row.record), "", "", Q(row.size)});
    m_p2pStatus->setPlainText(Q(CountText(CShareSearch::CountPeerResults(rows)) + GBK("\r\n PP搜索完成")));
  });
}

void CShareSearchDlg::OnWebClick(int row, int column) {
  // A click outside a row gives index -1, and this check ignores it.
  if (row < 0 || row >= static_cast<int>(m_webRows.size())) return;
  const CShareSearch::WebRow& web = m_webRows[static_cast<size_t>(row)];
  m_webStatus->setPlainText(Q(m_webCountText + GBK(" 【") + web.title + GBK("】") + GBK(" 文件大小:") + web.size +
                              " ID:" + web.id + "\r\n " + web.description));
  // Column 1 downloads the row; columns 2 and 3 open the more-information and report pages for its
  // id.
  if (column == 1) {
    DownloadWebRow(row);
  } else if (column == 2 || column == 3) {
    const std::string url = CShareSearch::FillKeyUrl(
        column == 2 ? "[SEARCH_BOOK_MORE_INFO_URL]" : "[SEARCH_BOOK_REPORT_URL]", "ID", web.id);
    if (!url.empty() && FrameHost()) FrameHost()->OpenUrlInNewPage(url);
  }
}

void CShareSearchDlg::OnWebDoubleClick(int row) { DownloadWebRow(row); }

void CShareSearchDlg::DownloadWebRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_webRows.size())) return;
  const std::string url = CShareSearch::FillKeyUrl("[SEARCH_BOOK_DOWN_FILE_URL]", "ID", m_webRows[row].id);
  if (url.empty()) return;
  // The folder chain is created first; IsFolder then confirms that it really exists before
  // anything is fetched.
  CreatePathFolders(m_strSaveFolder);
  if (!platform::fs::IsFolder(m_strSaveFolder)) {
    Message(GBK("保存目录设置出错,请重新设置一个目录"));
    return;
  }
  const CShareSearch::DownloadReply reply =
      CShareSearch::ParseDownloadReply(FetchText(url, GBK("共享小说下载 取文件信息")), m_strSaveFolder);
  if (!reply.ok) {
    Message(GBK("取数据失败,可能是网络连接出错,请稍候再试."));
    return;
  }
  if (!reply.message.empty()) Message(reply.message);
  if (!reply.url.empty() && FrameHost()) FrameHost()->OpenUrlInNewPage(reply.url);
  // A reply with no archive ends here, after any message or page it carried.
  if (reply.archiveUrl.empty()) return;
  // If the target exists and the user answers No, the old file is kept and nothing is downloaded.
  if (platform::fs::Exists(reply.target) &&
      dialogs::MessageBox(this, GBK("该文件己存在,是否覆盖原文件?"), "", dialogs::MB_YESNO) != dialogs::IDYES)
    return;
  std::string archive = reply.archiveUrl;
  CTransferDlg transfer(this);
  transfer.m_nMode = kTransferZipUnchecked;
  transfer.m_strCaption = GBK("WEB共享小说下载 下载文件");
  transfer.m_pUrl = &archive;
  transfer.m_strDestPath = reply.target;
  transfer.DoModal();
  // The old file may still be there: only the transfer's own result tells.
  if (transfer.m_nMode != kTransferZipDone) {
    Message(GBK("下载失败,可能是网络连接出错,请稍候再试."));
    return;
  }
  if (dialogs::MessageBox(this, GBK("下载完成,是否打开下载文件夹?"), "", dialogs::MB_YESNO) == dialogs::IDYES)
    platform::shell::Execute("explorer.exe", "/select," + reply.target);
}

void CShareSearchDlg::OnP2PClick(int row, int column) {
  QTreeWidgetItem* item = m_p2pList->topLevelItem(row);
  // A row counts only if its size parses as a positive number: "12" passes, while "0" or an empty
  // size ignores the click.
  if (!item || std::atoi(G(item->text(3)).c_str()) <= 0) return;
  const std::string record = G(item->text(0));
  if (column == 1) DownloadPeerFile(record);
  if (column == 2) ShowPeerSummary(record);
}

void CShareSearchDlg::DownloadPeerFile(const std::string& peerRecord) {
  const ReceiveResult result = m_receive("GetBook", peerRecord, GBK("下载小说(PP搜索)"));
  // A transfer the user stopped without keeping its data is thrown away.
  if (result.stopped && !result.keepData) return;
  if (!result.done) {
    // A hole state of 2 may start a repeat of the peer search; see AfterHoleFailure.
    if (result.holeState == 2) AfterHoleFailure(peerRecord);
    // A transfer that timed out holds part of the file at most: only what came whole or
    // what the user chose to keep is saved.
    if (!CShareSearch::ShouldSaveReceived(result.stopped, result.keepData, result.done) || result.received.empty())
      return;
  } else {
    // Only a complete receive is reported back to the client.
    m_client.ReportBookReceived(peerRecord, result.received);
  }
  std::string saved;
  if (CShareSearch::SaveReceived(m_strSaveFolder, peerRecord, result.received, saved) != CShareSearch::kSaved) {
    Message(GBK("保存文件出错,请检查保存目录是否正确"));
    return;
  }
  if (dialogs::MessageBox(this, GBK("下载完成,是否打开下载文件夹?"), "", dialogs::MB_YESNO) == dialogs::IDYES)
    platform::shell::Execute("explorer.exe", "/select," + saved);
}

void CShareSearchDlg::ShowPeerSummary(const std::string& peerRecord) {
  // The short prefix turns the book request into a request for the article's summary.
  const std::string record = P2PPeerRecord::kShortPrefix + peerRecord;
  const ReceiveResult result = m_receive("GetBook", record, GBK("取文章摘要(PP搜索)"));
  if (result.done) {
    m_client.ReportBookReceived(record, result.received);
    CArticleSummaryDlg summary(this);
    summary.m_strText = result.received;
    summary.DoModal();
  } else if (result.holeState == 2) {
    AfterHoleFailure(record);
  }
}

void CShareSearchDlg::AfterHoleFailure(const std::string& peerRecord) {
  // Nothing happens unless the main configuration value is exactly "research".
  if (ReadMainConfigValue("[PPSEARCH_GETBOOK_HOLE_ERROR]") != "research") return;
  m_client.ReportHoleFailure(peerRecord);
  // The repeat runs on the UI thread through timer kRepeatP2PSearch, which sets the peer-only mode
  // first.
  StartTimerOnUi(kRepeatP2PSearch);
}

void CShareSearchDlg::OnButtonResetFolder() {
  m_strSaveFolder = ChooseSaveFolder(this, m_strSaveFolder, m_editFolder);
}

void CShareSearchDlg::OnButtonOpenFolder() { OpenSaveFolder(this, m_strSaveFolder); }

void CShareSearchDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The two lists share the width: at a width of 601, the web side gets 300 and the peer side 301.
  // Each status edit sits under its list.
  const int top = Du(0, 44, 0, 0).y();
  const int half = width() / 2;
  const int statusHeight = Du(0, 0, 0, 30).height();
  // The list height is clamped at 0, so a short panel does not get negative heights.
  const int listHeight = std::max(0, height() - top - statusHeight);
  m_webList->setGeometry(0, top, half, listHeight);
  m_p2pList->setGeometry(half, top, width() - half, listHeight);
  m_webStatus->setGeometry(0, top + listHeight, half, statusHeight);
  m_p2pStatus->setGeometry(half, top + listHeight, width() - half, statusHeight);
}
