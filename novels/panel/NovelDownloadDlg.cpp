/*
 * Shows one novel's chapters and loads and downloads them on a single worker thread that the panel
 * owns. LoadChapterList stops any worker, resets the controls and starts ChapterListThread, which
 * fetches the list page through m_listClient, parses it and pushes the rows into the list through
 * calls sent to the UI thread. StartDownload copies the rows and settings into DownloadInputs and
 * starts DownloadThread, which hands them to CChapterDownloader; its marks and status come back
 * through CPanelDownloadView. The atomics m_bStop, m_bParsing, m_bDownloading and m_workerEnded
 * are the shared state. Both start paths and the destructor first end the previous worker through
 * StopWorker.
 */
#include "novels/panel/NovelDownloadDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/host/PanelHost.h"
#include "foundation/registry/RegistryKey.h"
#include "foundation/transfer/TransferDlg.h"
#include "foundation/transfer/TransferMode.h"
#include "novels/download/ChapterDownloader.h"
#include "novels/download/ChapterExtractor.h"
#include "novels/download/DownloadRecord.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "novels/panel/ResultViewers.h"
#include "novels/savepath/DownloadModeDlg.h"
#include "novels/savepath/SavePath.h"
#include "novels/savepath/SetDirDlg.h"
#include "novels/sites/ChapterListParser.h"
#include "novels/sites/ListUrlRewriter.h"
#include "novels/sites/SiteTable.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/ControlId.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtControlRef.h"
#include "res/NovelIds.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "foundation/widgets/ImageButton.h"
#include "platform/ui/DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace {

using platform::GbkToQString;

using platform::Control;

// Converts the UTF-8 format to GBK and fills in one int; snprintf truncates anything past 159
// bytes. For example, "章节 %d ..." with 12 gives the GBK text of "章节 12 ...".
std::string Format(const char* formatUtf8, int n) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, platform::Utf8ToGbk(formatUtf8).c_str(), n);
  return buffer;
}

// The download loop's reports, forwarded to the panel's controls on the UI thread.
class CPanelDownloadView : public IDownloadView {
 public:
  CPanelDownloadView(QObject* context, std::function<void(int, std::string)> mark,
                     std::function<void(std::string)> status)
      : m_context(context), m_mark(std::move(mark)), m_status(std::move(status)) {}
  // Captures row and mark by reference inside a sent call; this relies on the call waiting until
  // the UI thread has run it.
  void SetMark(int row, const std::string& mark) override {
    platform::SendToUi(m_context, [&] { m_mark(row, mark); });
  }
  void SetStatus(const std::string& text) override {
    platform::SendToUi(m_context, [&] { m_status(text); });
  }

 private:
  QObject* m_context;
  std::function<void(int, std::string)> m_mark;
  std::function<void(std::string)> m_status;
};

}  // namespace

// Filled on the UI thread by StartDownload, then moved out by DownloadThread, so the worker owns
// its own copy.
struct CNovelDownloadDlg::DownloadInputs {
  DownloadJob job;
  int pauseMs = 300;
};

CNovelDownloadDlg::CNovelDownloadDlg(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(IDD));
  // Default save folder until LoadChapterList supplies one.
  m_strSaveFolder = GBK("D:\\小说下载\\");
  OnInitDialog();
}

CNovelDownloadDlg::~CNovelDownloadDlg() {
  // The worker may be in the middle of a call sent to this panel: StopWorker lets such
  // calls through while it waits, and the controls still exist until this body ends.
  m_bClosing = true;
  StopWorker();
  // The clients are declared before m_statusRef and are destroyed after it; clearing their
  // pointers keeps them from holding the label ref once it is gone.
  m_listClient.m_pStatusWnd = nullptr;
  m_chapterClient.m_pStatusWnd = nullptr;
}

void CNovelDownloadDlg::OnInitDialog() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 240, 240));
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(QFont(GbkToQString(GBK("宋体")), 9));
  resize(752, 594);  // 501 x 396 dialog units

  m_list = Control(this, novelid::IDC_CHAPTER_LIST, new CStyledListCtrl);
  m_list->InsertColumn(0, GBK("下载状态"), 90);
  m_list->InsertColumn(1, GBK("小说章节信息"), 400);
  m_list->InsertColumn(2, GBK("标记"), 40);
  m_list->InsertColumn(3, GBK("操作"), 80);
  m_list->m_columnCount = 4;
  m_list->m_rowStyle = 21;
  m_list->m_linkFlag = 1;
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every click is forwarded, but OnClickChapterList acts only on column 3 ("操作").
  connect(m_list, &CStyledListCtrl::RowClicked, this,
          [this](int row, int column) { OnClickChapterList(row, column); });

  m_filePerChapter = Control(this, novelid::IDC_FILE_PER_CHAPTER,
                             new QRadioButton(GbkToQString(GBK("每一章节保存为一个txt文件"))));
  m_oneFile = Control(this, novelid::IDC_ONE_FILE,
                      new QRadioButton(GbkToQString(GBK("所有章节保存在同一个txt文件中"))));
  // Both radio buttons stay disabled until ParseChapterListPage receives a list page.
  m_filePerChapter->setEnabled(false);
  m_oneFile->setEnabled(false);

  auto button = [this](int id, const char* text) {
    auto* b = Control(this, id, new CImageButton(GbkToQString(platform::Utf8ToGbk(text))));
    return b;
  };
  m_start = button(novelid::IDC_START, "开始下载小说");
  m_stop = button(novelid::IDC_STOP, "停止下载");
  m_viewResult = button(novelid::IDC_VIEW_RESULT, "查看下载结果");
  m_browsePage = button(novelid::IDC_BROWSE_PAGE, "浏览原网页");
  m_resetSaveDir = button(novelid::IDC_RESET_SAVE_DIR, "重新设置");
  m_openFolder = button(novelid::IDC_OPEN_FOLDER, "打开文件夹");
  // Start and view need a parsed list, and browse is shown only for forum URLs (see
  // LoadChapterList).
  m_start->setEnabled(false);
  m_stop->setEnabled(false);
  m_viewResult->setEnabled(false);
  m_browsePage->hide();
  connect(m_start, &QPushButton::clicked, this, [this] { OnButtonStartDownload(); });
  connect(m_stop, &QPushButton::clicked, this, [this] { OnButtonStopDownload(); });
  connect(m_viewResult, &QPushButton::clicked, this, [this] { OnButtonViewResult(); });
  connect(m_browsePage, &QPushButton::clicked, this, [this] { OnButtonBrowsePage(); });
  connect(m_resetSaveDir, &QPushButton::clicked, this, [this] { OnButtonResetSaveDir(); });
  connect(m_openFolder, &QPushButton::clicked, this, [this] { OnButtonOpenFolder(); });

  m_saveFolderEdit = Control(this, novelid::IDC_SAVE_FOLDER, new QLineEdit);
  m_saveFolderEdit->setReadOnly(true);
  m_listStatus = Control(this, novelid::IDC_LIST_STATUS,
                         new QLabel(GbkToQString(GBK("正在获取章节信息,请等待..."))));
  m_downloadStatus = Control(this, novelid::IDC_DOWNLOAD_STATUS, new QLineEdit);
  m_downloadStatus->setReadOnly(true);
  // The progress texts of both GET clients go to the list status line.
  m_statusRef = std::make_unique<platform::CLabelRef>(m_listStatus);
  m_listClient.m_pStatusWnd = m_statusRef.get();
  m_chapterClient.m_pStatusWnd = m_statusRef.get();

  // Enter and Escape pressed anywhere in the panel neither close it nor press a button.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  m_filePerChapter->setChecked(true);
  ShowSaveFolder();
  // Set only once every control exists, because the resize at the start of this method can trigger
  // LayoutControls while the pointers are still null.
  m_bLaidOut = true;
  LayoutControls();
}

void CNovelDownloadDlg::ShowSaveFolder() {
  m_saveFolderEdit->setText(GbkToQString(GBK("下载保存位置:") + platform::fs::DisplayPath(m_strSaveFolder)));
}

void CNovelDownloadDlg::LayoutControls() {
  if (!m_bLaidOut) return;
  const int W = width(), H = height();
  // Everything except the list is anchored to the bottom edge. At 752x594 the list is 736x430 and
  // the row of action buttons sits at y = 516.
  m_list->setGeometry(8, 8, W - 16, H - 164);
  m_saveFolderEdit->setGeometry(8, H - 151, W - 236, 22);
  m_resetSaveDir->setGeometry(W - 218, H - 151, 100, 22);
  m_openFolder->setGeometry(W - 108, H - 151, 100, 22);
  m_filePerChapter->setGeometry(8, H - 124, W - 16, 18);
  m_oneFile->setGeometry(8, H - 101, W - 16, 18);
  m_start->setGeometry(8, H - 78, 100, 22);
  m_stop->setGeometry(118, H - 78, 100, 22);
  m_viewResult->setGeometry(228, H - 78, 100, 22);
  m_browsePage->setGeometry(338, H - 78, 100, 22);
  m_listStatus->setGeometry(8, H - 51, W - 16, 18);
  m_downloadStatus->setGeometry(8, H - 28, W - 16, 20);
  update();
}

void CNovelDownloadDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void CNovelDownloadDlg::keyPressEvent(QKeyEvent* event) {
  // Swallowed so Enter and Escape do nothing on the panel itself.
  if (platform::IsEnterOrEscapeKey(event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool CNovelDownloadDlg::eventFilter(QObject* watched, QEvent* event) {
  // Returning true drops the key for the child that would have received it.
  if (platform::IsEnterOrEscapeKey(event)) return true;
  return QWidget::eventFilter(watched, event);
}

// ---- questions of the page ----

int CNovelDownloadDlg::GetPageWidth() {
  // strtol reads leading digits only, so "640" gives 640 and "12px" gives 12; "" and "abc" give 0,
  // and any negative value gives 10.
  const std::string value = ReadMainConfigValue("[KADRON_WIDTH_V3]");
  char* end = nullptr;
  long width = std::strtol(value.c_str(), &end, 10);
  if (value.empty() || end == value.c_str()) return 0;
  return width < 0 ? 10 : static_cast<int>(width);
}

std::string CNovelDownloadDlg::GetPageTitle() const {
  // A record with only the name and extra text is enough for PageTitle.
  DownloadRecord record;
  record.name = m_strName;
  record.extra = m_strField4;
  return record.PageTitle();
}

std::string CNovelDownloadDlg::GetCompanionUrl() const {
  CConfigTemplate config;
  // data\main.htm is reloaded on every call.
  config.Load("data\\main.htm");
  DownloadRecord record;
  record.name = m_strName;
  record.extra = m_strField4;
  record.listUrl = m_strListUrl;
  return record.CompanionUrl(config.GetValue("[KADRON_URL]"), IsForumUrl());
}

int CNovelDownloadDlg::CanClose(int ask) {
  // A refusal returns 0 whether or not ask is set. Parsing is stopped here, but a running download
  // is not: the user has to stop it.
  if (m_bParsing) {
    m_bStop = 1;
    if (ask) platform::dialogs::MessageBox(this, GBK("正在加载章节信息,请稍候关闭"));
    return 0;
  }
  if (m_bDownloading) {
    if (ask) platform::dialogs::MessageBox(this, GBK("正在下载章节,请停止下载后再关闭"));
    return 0;
  }
  return 1;
}

bool CNovelDownloadDlg::IsForumUrl() const { return sites::IsForumUrl(m_strListUrl); }

// ---- workers ----

bool CNovelDownloadDlg::IsWorkerRunning() const { return m_pWorker && !m_workerEnded; }

void CNovelDownloadDlg::WaitForWorker() {
  // m_workerEnded starts true, so this returns at once when there is no worker. It does not join;
  // the next StopWorker does.
  platform::WaitHandlingSentMessages([this] { return m_workerEnded.load(); });
}

void CNovelDownloadDlg::StartWorker(void (CNovelDownloadDlg::*body)()) {
  // Cleared before the thread exists so a stale true is never seen. Callers must stop the previous
  // worker first, because resetting m_pWorker over a joinable std::thread terminates the program.
  m_workerEnded = false;
  m_pWorker = std::make_unique<std::thread>([this, body] {
    (this->*body)();
    // Set only after the body has returned, including its last sent calls.
    m_workerEnded = true;
  });
}

void CNovelDownloadDlg::StopWorker() {
  if (!m_pWorker) return;
  if (!m_workerEnded) {
    m_bStop = 1;
    // A client resets its stop flag when a transfer begins, so a stop raised just before
    // the worker's next fetch would be lost: the flags are raised again on every turn of
    // the wait, which handles the worker's sent calls and no user input.
    platform::WaitHandlingSentMessages([this] {
      if (m_workerEnded) return true;
      m_chapterClient.SetStop(1);
      m_listClient.SetStop(1);
      return false;
    });
  }
  // Reached only once the body has ended, so the join is short. The reset lets StartWorker run
  // again.
  m_pWorker->join();
  m_pWorker.reset();
}

int CNovelDownloadDlg::LoadChapterList(const std::string& record, const std::string& saveFolder) {
  // The old worker must be finished before the fields it reads (list URL, name, page) are
  // overwritten below.
  StopWorker();
  m_strRecord = record;
  m_strSaveFolder = saveFolder;
  ShowSaveFolder();
  // Cleared after the stop, or the new worker would stop at once.
  m_bStop = 0;

  DownloadRecord fields = DownloadRecord::Parse(record);
  m_strName = fields.name;
  m_strField4 = fields.extra;
  CListUrlRewriter rewriter;
  // Rewrite runs on the UI thread and is bounded by m_bookPageTimeoutMs.
  rewriter.m_timeoutMs = m_bookPageTimeoutMs;
  m_strListUrl = rewriter.Rewrite(fields.listUrl);

  m_list->DeleteAllItems();
  // A placeholder row stays in place until the parser replaces the list.
  m_list->InsertItem(0, "....");
  m_list->SetItemText(0, 1, GBK("正在加载章节信息,请等待..."));

  // Forum threads default to one file per chapter and offer the browse button; other sites default
  // to one file.
  if (IsForumUrl()) {
    m_filePerChapter->setChecked(true);
    m_browsePage->show();
  } else {
    m_oneFile->setChecked(true);
    m_browsePage->hide();
  }
  // The rows of the previous novel are gone: nothing to start or view until the new list
  // stands.
  m_start->setEnabled(false);
  m_viewResult->setEnabled(false);
  // The last download's outcome ("下载小说完成", a failed save) was the previous novel's.
  m_downloadStatus->clear();

  StartWorker(&CNovelDownloadDlg::ChapterListThread);
  return 0;
}

void CNovelDownloadDlg::ChapterListThread() {
  std::string page;
  m_listClient.GetText(m_strListUrl, page);
  // A stop raised during the fetch skips parsing, leaving only the placeholder row.
  if (!m_bStop) ParseChapterListPage(page);
}

void CNovelDownloadDlg::ParseChapterListPage(const std::string& page) {
  // The radio buttons are enabled before the site check, so they become usable even for an
  // unsupported site.
  platform::SendToUi(this, [this] {
    m_filePerChapter->setEnabled(true);
    m_oneFile->setEnabled(true);
  });
  const std::string converted = CChapterListParser::ConvertPage(page);
  const SiteId site = sites::FindSite(m_strListUrl);
  // forum hook: the forum threads have list builders of their own (NovelDownloadForum.cpp).
  if (site == SiteId::ForumA || site == SiteId::ForumB) {
    // The forum builders run on this same worker and read the page from m_strPage.
    m_strPage = converted;
    if (site == SiteId::ForumA)
      LoadForumThreadA();
    else
      LoadForumThreadB();
    return;
  }
  // For an unsupported site the placeholder row stays and start remains disabled.
  if (site == SiteId::None) {
    if (!m_bStop)
      platform::dialogs::MessageBox(this, GBK("当前版本不支持下载本小说,请去官网下载最新版软件 ") +
                                              AppSettings::Get("[MAKER_SITE]"));
    return;
  }
  // While this is set, CanClose refuses and raises m_bStop, which the parser below watches.
  m_bParsing = 1;
  platform::SendToUi(this, [this] { m_list->DeleteAllItems(); });
  CChapterListParser parser(m_strListUrl, m_strName, &m_bStop);
  parser.m_strPage = converted;
  const int count = parser.Run(site);
  // The by-reference capture of parser and count relies on this call waiting. For count 120 the
  // final status reads " 加载完成(120章节) , 点击 开始下载小说".
  platform::SendToUi(this, [&] {
    ShowRows(parser.m_list.Rows());
    m_listStatus->setText(GbkToQString(Format("章节 %d ...", count)));
    m_start->setEnabled(true);
    m_viewResult->setEnabled(true);
    m_listStatus->setText(GbkToQString(Format(" 加载完成(%d章节) , 点击 开始下载小说", count)));
  });
  m_bParsing = 0;
}

void CNovelDownloadDlg::DownloadThread() {
  // Takes the inputs StartDownload prepared just before starting this worker.
  std::unique_ptr<DownloadInputs> inputs = std::move(m_downloadInputs);
  CPanelDownloadView view(
      this, [this](int row, const std::string& mark) { SetMark(row, mark); },
      [this](const std::string& text) { m_downloadStatus->setText(GbkToQString(text)); });
  CChapterDownloader downloader(std::move(inputs->job), m_chapterClient, m_bStop, view);
  downloader.m_pauseMs = inputs->pauseMs;
  downloader.DownloadChapters();
  // Runs whether the loop finished or was stopped; clearing m_bDownloading lets CanClose allow
  // closing again.
  platform::SendToUi(this, [this] {
    m_stop->setEnabled(false);
    m_start->setEnabled(true);
    m_bDownloading = 0;
  });
  if (const std::string failed = downloader.FailedPath(); !failed.empty()) {
    // Posted, so the worker ends without waiting for the user.
    platform::PostToUi(this, [this, failed] {
      // Once the destructor has begun, the failed-save box is skipped.
      if (m_bClosing) return;
      platform::dialogs::MessageBox(this, GBK("无法保存文件:") + "\r\n" + platform::fs::DisplayPath(failed) + "\r\n" +
                                              GBK("请检查保存目录是否可写,磁盘空间是否足够."));
    });
  }
}

// ---- rows ----

std::vector<ChapterRow> CNovelDownloadDlg::ReadRows() const {
  // Columns 0–2 map to mark, title and url; column 3 ("操作") is not read back.
  std::vector<ChapterRow> rows;
  const int n = m_list->GetItemCount();
  rows.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    ChapterRow r;
    r.mark = m_list->GetItemText(i, 0);
    r.title = m_list->GetItemText(i, 1);
    r.url = m_list->GetItemText(i, 2);
    r.itemData = m_list->GetItemData(i);
    rows.push_back(std::move(r));
  }
  return rows;
}

void CNovelDownloadDlg::ShowRows(const std::vector<ChapterRow>& rows) {
  // Repaints are paused during the bulk insert, and each row gets "0" in column 3.
  m_list->setUpdatesEnabled(false);
  m_list->DeleteAllItems();
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = m_list->InsertItem(static_cast<int>(i), rows[i].mark);
    m_list->SetItemText(row, 1, rows[i].title);
    m_list->SetItemText(row, 2, rows[i].url);
    m_list->SetItemText(row, 3, "0");
    m_list->SetItemData(row, rows[i].itemData);
  }
  m_list->setUpdatesEnabled(true);
}

void CNovelDownloadDlg::SetMark(int row, const std::string& mark) { m_list->SetItemText(row, 0, mark); }

int CNovelDownloadDlg::GetChapterCount() const { return m_list->GetItemCount(); }

void CNovelDownloadDlg::ClearChapterMarks() {
  // Every row goes back to the to-do mark before a download; the chosen mode then pre-marks rows
  // as done.
  for (int i = 0; i < m_list->GetItemCount(); ++i) SetMark(i, CNovelFiles::MarkTodo());
}

void CNovelDownloadDlg::MarkChaptersBefore(int count) {
  // Bounded by the row count. A selectRow of 5 marks rows 0–4 as done; -1 or 0 marks none.
  for (int i = 0; i < count && i < m_list->GetItemCount(); ++i) SetMark(i, CNovelFiles::MarkDone());
}

void CNovelDownloadDlg::MarkDownloadedChapters() {
  std::vector<ChapterRow> rows = ReadRows();
  // CNovelFiles sets each row's mark from what is already on disk for the chosen storage mode; the
  // marks are then written back to the list.
  CNovelFiles::MarkDownloadedChapters(rows, m_strSaveFolder, m_strName, m_oneFile->isChecked());
  for (size_t i = 0; i < rows.size(); ++i) SetMark(static_cast<int>(i), rows[i].mark);
}

// ---- buttons ----

void CNovelDownloadDlg::OnButtonStartDownload() {
  CDownloadModeDlg dialog(this);
  dialog.m_pList = m_list;
  dialog.DoModal();
  // An empty result means the mode dialog was cancelled.
  if (dialog.m_strResult.empty()) return;
  StartDownload(dialog.m_strResult, dialog.m_nSelect);
}

void CNovelDownloadDlg::StartDownload(const std::string& mode, int selectRow) {
  StopWorker();
  m_strMode = "";
  // m_strMode is non-empty only for "down_all". An unknown mode leaves every row to do, with an
  // empty mode.
  ClearChapterMarks();
  if (mode == "down_all")
    m_strMode = "down_all";
  else if (mode == "down_new")
    MarkDownloadedChapters();
  else if (mode == "down_select")
    MarkChaptersBefore(selectRow);

  m_stop->setEnabled(true);
  m_start->setEnabled(false);
  // Set before the worker starts so CanClose refuses from this moment on.
  m_bDownloading = 1;
  m_bStop = 0;
  m_downloadStatus->setText(GbkToQString(GBK("开始下载小说...")));

  m_downloadInputs = std::make_unique<DownloadInputs>();
  // Rows, marks and the radio choice are captured now on the UI thread; the worker never reads
  // these controls.
  m_downloadInputs->job = DownloadJob{ReadRows(), m_strListUrl, m_strSaveFolder, m_strName, m_strMode,
                                      m_oneFile->isChecked()};
  m_downloadInputs->pauseMs = m_pauseMs;
  StartWorker(&CNovelDownloadDlg::DownloadThread);
}

void CNovelDownloadDlg::OnButtonStopDownload() {
  m_bStop = 1;
  // Also stops the current transfer. This does not wait: DownloadThread restores the buttons when
  // it ends.
  m_chapterClient.SetStop(1);
}

void CNovelDownloadDlg::OnButtonViewResult() {
  // Follows the radio button's current state, not the one in effect when the download ran.
  if (m_oneFile->isChecked()) {
    const std::string path = CNovelFiles::NovelFilePath(m_strSaveFolder, m_strName);
    if (platform::fs::IsFile(path))
      novelpanel::OpenArticle(this, path);
    else
      platform::dialogs::MessageBox(this, GBK("未找到下载的文件"));
    return;
  }
  const std::string folder = CNovelFiles::ChapterFolder(m_strSaveFolder, m_strName);
  if (!platform::fs::ListFolder(folder, "*.txt").empty())
    platform::dialogs::StartOrTell(this, folder);
  else
    platform::dialogs::MessageBox(this, GBK("未找到下载的文件"));
}

void CNovelDownloadDlg::OnClickChapterList(int row, int column) {
  // Only column-3 clicks with a selected row open a preview, and the preview uses the selected
  // row, not the clicked one.
  if (row < 0 || m_list->GetSelectedRow() < 0 || column != 3) return;
  const int selected = m_list->GetSelectedRow();
  ShowChapterPreview(m_list->GetItemText(selected, 1), m_list->GetItemText(selected, 2));
}

void CNovelDownloadDlg::OnButtonBrowsePage() {
  const int selected = m_list->GetSelectedRow();
  // With no selection, the list page's own URL is used.
  const std::string url = selected >= 0 ? m_list->GetItemText(selected, 2) : m_strListUrl;
  const std::string browser = GetSiblingBrowserPath();
  if (!browser.empty()) {
    platform::dialogs::StartOrTell(this, browser, url);
    return;
  }
  // Without a sibling browser, the URL opens in a new page of the frame host, if there is one.
  if (IFrameHost* frame = FrameHost()) frame->OpenUrlInNewPage(url);
}

std::string CNovelDownloadDlg::AskSaveDir() {
  CSetDirDlg dialog(this);
  dialog.m_strFolder = m_strSaveFolder;
  // "" means cancelled; callers treat it as no change.
  if (dialog.DoModal() != QDialog::Accepted) return "";
  return dialog.m_strFolder;
}

void CNovelDownloadDlg::OnButtonResetSaveDir() {
  std::string folder = AskSaveDir();
  if (folder.empty()) return;
  // Paths are built by appending to this folder, so "E:\books" becomes "E:\books\". WriteSavePath
  // then stores it.
  if (folder.back() != '\\') folder += '\\';
  m_strSaveFolder = folder;
  ShowSaveFolder();
  WriteSavePath(folder);
}

void CNovelDownloadDlg::OnButtonOpenFolder() {
  // Opens the folder only when the listing finds at least one entry.
  if (!platform::fs::ListFolder(m_strSaveFolder, "*.*", true).empty())
    platform::dialogs::StartOrTell(this, m_strSaveFolder);
  else
    platform::dialogs::MessageBox(this, GBK("该文件夹中还没有文件,不能打开"));
}

void CNovelDownloadDlg::OnThreadName(const std::string& name) {
  m_strName = name;
  // The tab title stays unchanged after a stop or when no page is set.
  if (!m_bStop && m_pPage) m_pPage->SetPanelTitle(GetPageTitle());
}

// ---- preview ----

std::string CNovelDownloadDlg::GetChapterText(int row) {
  const std::string title = m_list->GetItemText(row, 1);
  const std::string url = m_list->GetItemText(row, 2);
  std::string result;
  {
    // The transfer dialog runs modally and is destroyed at the end of this block, before result is
    // used.
    CTransferDlg transfer(this);
    transfer.m_nMode = 3;  // text GET
    transfer.m_strCaption = GBK("获取小说内容 ...");
    transfer.m_pUrl = &url;
    transfer.m_pResult = &result;
    transfer.DoModal();
  }
  if (result.empty()) {
    platform::dialogs::MessageBox(this, GBK("无数据"));
    return "";
  }
  // Checked only after the fetch, so the download still happens when nothing is selected.
  if (m_list->GetSelectedRow() < 0) {
    platform::dialogs::MessageBox(this, GBK("请选择要显示的章节"));
    return "";
  }
  const std::string block = CChapterExtractor(m_strListUrl).ExtractChapterContent(title, url, result);
  // A chapter carrying the VIP marker is treated as having no data.
  if (block.find(noveltexts::kVipMarker) != std::string::npos) {
    platform::dialogs::MessageBox(this, GBK("无数据"));
    return "";
  }
  // The reader advert is prefixed to every preview that is returned.
  return noveltexts::ReaderAdvert() + block;
}

void CNovelDownloadDlg::ShowChapterPreview(const std::string& title, const std::string&) {
  const int selected = m_list->GetSelectedRow();
  if (selected < 0) {
    platform::dialogs::MessageBox(this, GBK("请选择要显示的章节"));
    return;
  }
  const std::string text = GetChapterText(selected);
  if (text.empty()) return;
  // Falls back to 800x600 when there is no primary screen. An area of 0,0–1919,1079 gives a view
  // of 20,10–1899,1069.
  QRect area = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 800, 600);
  novelpanel::ChapterViewRequest request;
  // The caption is name_title_ followed by the suffix.
  request.caption = m_strName + "_" + title + "_" + GBK("显示章节内容");
  request.rect = QRect(QPoint(area.left() + 20, area.top() + 10), QPoint(area.right() - 20, area.bottom() - 10));
  request.text = text;
  request.owner = this;
  request.chapterIndex = selected;
  novelpanel::ShowChapterView(request);
}
