/*
 * A popup chapter downloader built on the shared older download dialog. OnInitDialog starts a
 * worker that fetches and parses the chapter list; the worker then fills the list on the UI thread
 * and enables Start and View. Start asks for a mode, builds a DownloadJob from the list rows and
 * hands it to a second worker that runs CChapterDownloader. The workers touch widgets only through
 * PostToUi or SendToUi. m_bLoading and m_bDownloading keep Start and closing refused while either
 * worker runs.
 */
#include "novels/olderui/ChapterDownloadDlg.h"

#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferDlg.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "novels/older/OldChapterDownload.h"
#include "novels/olderui/DownloadResult.h"
#include "novels/panel/ResultViewers.h"
#include "novels/savepath/DownloadModeDlg.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdio>

using namespace olderid;
using platform::Du;

namespace {

// Q and G convert between GBK strings and QString, one in each direction.
QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }
std::string G(const QString& text) { return platform::QStringToGbk(text); }

// Marks and status texts of the worker, shown on the UI thread.
class DialogDownloadView : public IDownloadView {
 public:
  // The dialog is the target of the posted calls; the list and the status line are the widgets
  // those calls change.
  DialogDownloadView(QWidget* dialog, QTreeWidget* list, QLineEdit* status)
      : m_dialog(dialog), m_list(list), m_status(status) {}
  void SetMark(int row, const std::string& mark) override {
    // The mark is converted on the worker and captured by value, so the posted call uses no worker
    // data. A row that is not in the list is ignored.
    platform::PostToUi(m_dialog, [list = m_list, row, text = Q(mark)] {
      if (QTreeWidgetItem* item = list->topLevelItem(row)) item->setText(0, text);
    });
  }
  void SetStatus(const std::string& text) override {
    platform::PostToUi(m_dialog, [status = m_status, line = Q(text)] { status->setText(line); });
  }

 private:
  QWidget* m_dialog;
  QTreeWidget* m_list;
  QLineEdit* m_status;
};

}  // namespace

CChapterDownloadDlg::CChapterDownloadDlg(QWidget* parent)
    : COlderDownloadDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("下载指定小说"));
  // Du converts dialog units to pixels, and the dialog size is fixed.
  setFixedSize(Du(0, 0, 501, 396).size());
  auto* banner = new QLabel(this);
  banner->setObjectName(QString::number(IDC_BANNER));
  banner->setGeometry(Du(0, 0, 501, 60));
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QString::number(IDC_LIST));
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({QString::fromUtf8("状态"), QString::fromUtf8("章节"), QString::fromUtf8("网址"),
                           QString::fromUtf8("预览")});
  m_list->setGeometry(Du(7, 64, 487, 250));
  MakeSaveModeChecks(IDC_FILE_PER_CHAPTER, "每一章节保存为一个txt文件", Du(7, 318, 150, 10), IDC_ONE_FILE,
                     "所有章节保存在同一个txt文件中", Du(160, 318, 160, 10));
  // All chapters in one file is the default save mode.
  m_checkOneFile->setChecked(true);
  m_editFolder = new QLineEdit(this);
  m_editFolder->setObjectName(QString::number(IDC_SAVE_FOLDER));
  m_editFolder->setReadOnly(true);
  m_editFolder->setGeometry(Du(7, 332, 487, 13));
  const auto button = [this](int id, const char* text, QRect rect) {
    QPushButton* b = MakeButton(id, text, rect);
    b->setEnabled(false);  // until the list stands
    return b;
  };
  m_btnStart = button(IDC_START_CHAPTERS, "开始下载小说", Du(7, 350, 70, 16));
  m_btnStop = button(IDC_STOP, "停止下载", Du(82, 350, 60, 16));
  m_btnView = button(IDC_VIEW_RESULT, "查看下载结果", Du(147, 350, 70, 16));
  m_staticLine = new QLabel(QString::fromUtf8("正在加载章节信息,请等待..."), this);
  m_staticLine->setObjectName(QString::number(IDC_STATUS_LINE));
  m_staticLine->setGeometry(Du(222, 353, 272, 10));
  m_editStatus = new QLineEdit(this);
  m_editStatus->setObjectName(QString::number(IDC_STATUS));
  m_editStatus->setReadOnly(true);
  m_editStatus->setGeometry(Du(7, 372, 487, 14));

  connect(m_btnStart, &QPushButton::clicked, this, &CChapterDownloadDlg::OnButtonStart);
  connect(m_btnStop, &QPushButton::clicked, this, &CChapterDownloadDlg::OnButtonStop);
  connect(m_btnView, &QPushButton::clicked, this, &CChapterDownloadDlg::OnButtonViewResult);
  connect(m_list, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int column) { OnListClick(m_list->indexOfTopLevelItem(item), column); });
  // The default mode chooser: a modal mode dialog over the list, whose m_strResult becomes the
  // mode.
  m_chooseMode = [this] {
    CDownloadModeDlg mode(this);
    mode.m_pList = m_list;
    mode.DoModal();
    return mode.m_strResult;
  };
}

CChapterDownloadDlg::~CChapterDownloadDlg() { StopWorker(); }

int CChapterDownloadDlg::DoModal() {
  OnInitDialog();
  // The result of exec is ignored, and the dialog always reports IDCANCEL.
  exec();
  return platform::dialogs::IDCANCEL;
}

bool CChapterDownloadDlg::OnInitDialog() {
  m_editFolder->setText(Q(m_strFolder));
  // Set before the worker starts, so Start and close are refused from this point on.
  m_bLoading = true;
  StartWorker([this] { LoadList(); });
  return true;
}



void CChapterDownloadDlg::LoadList() {
  std::string page;
  // The result of GetText is not checked. Whatever page came goes to ParseList as it stands,
  // together with the stop flag.
  m_client->GetText(m_strListUrl, page);
  const std::vector<ChapterRow> rows = oldchapters::ParseList(m_strListUrl, m_strName, page, &m_bStop);
  // rows lives on this worker's stack and is captured by reference, so this call must run before
  // LoadList returns.
  platform::SendToUi(this, [this, &rows] {
    m_list->clear();
    for (const ChapterRow& row : rows)
      new QTreeWidgetItem(m_list, {Q(row.mark), Q(row.title), Q(row.url), QString::fromUtf8("预览")});
    char line[96];
    // Example: 120 rows give " 加载完成(120章节) , 点击 开始下载小说". The GBK text is the format string, and
    // the buffer bounds the result at 96 bytes.
    std::snprintf(line, sizeof line, GBK(" 加载完成(%d章节) , 点击 开始下载小说").c_str(), static_cast<int>(rows.size()));
    m_staticLine->setText(Q(line));
    m_btnStart->setEnabled(true);
    m_btnView->setEnabled(true);
    // Cleared on the UI thread only after the list stands, so a Start click never sees a
    // half-filled list.
    m_bLoading = false;
  });
}

void CChapterDownloadDlg::OnButtonStart() {
  // One download at a time: Start stays disabled while one runs.
  if (m_bDownloading || m_bLoading) return;
  // m_strMode is "" when no chooser is set or the mode dialog was closed, and MakeJob then refuses
  // the job.
  m_strMode = m_chooseMode ? m_chooseMode() : "";
  DownloadJob job;
  for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = m_list->topLevelItem(i);
    // Each row takes its mark, title and URL from columns 0, 1 and 2; the last value starts at 0.
    job.rows.push_back({G(item->text(0)), G(item->text(1)), G(item->text(2)), 0});
  }
  job.listUrl = m_strListUrl;
  job.folder = m_strFolder;
  // The name is made file-safe here in the same way as in ResultPath, so the download and the
  // viewer point at the same files.
  job.name = MakeSafeFileName(m_strName);
  job.oneFile = m_checkOneFile->isChecked();
  if (!oldchapters::MakeJob(m_strMode, job)) return;  // the mode dialog was closed
  // MakeJob may rewrite the marks, so the new marks are shown before the job is moved into the
  // worker.
  for (int i = 0; i < static_cast<int>(job.rows.size()); ++i)
    m_list->topLevelItem(i)->setText(0, Q(job.rows[static_cast<size_t>(i)].mark));
  m_bDownloading = true;
  m_btnStart->setEnabled(false);
  m_btnStop->setEnabled(true);
  // The job is moved into the worker lambda, and mutable lets it be moved again into Download.
  StartWorker([this, job = std::move(job)]() mutable { Download(std::move(job)); });
}

void CChapterDownloadDlg::Download(DownloadJob job) {
  // The view posts marks and status back to the UI thread, which lets the downloader run on this
  // worker.
  DialogDownloadView view(this, m_list, m_editStatus);
  CChapterDownloader downloader(std::move(job), *m_client, m_bStop, view);
  downloader.m_pauseMs = m_pauseMs;
  downloader.m_extract = oldchapters::ExtractChapter;
  downloader.DownloadChapters();
  // The buttons are reset on the UI thread, since this code runs on the worker.
  platform::PostToUi(this, [this] {
    m_btnStop->setEnabled(false);
    m_btnStart->setEnabled(true);
  });
  m_bDownloading = false;
}


std::string CChapterDownloadDlg::ResultPath() const {
  const std::string name = MakeSafeFileName(m_strName);
  // ViewDownloadResult opens a path ending in '\' as a folder and any other path as a file, so the
  // checked box decides which viewer is used.
  return m_checkOneFile->isChecked() ? CNovelFiles::NovelFilePath(m_strFolder, name)
                                     : CNovelFiles::ChapterFolder(m_strFolder, name);
}

void CChapterDownloadDlg::OnButtonViewResult() { ViewDownloadResult(this, ResultPath()); }

void CChapterDownloadDlg::OnListClick(int row, int column) {
  QTreeWidgetItem* item = m_list->topLevelItem(row);
  // Only the preview column, 3, fetches anything; other columns and rows outside the list do
  // nothing.
  if (!item || column != 3) return;
  const std::string title = G(item->text(1));
  std::string url = G(item->text(2)), page;
  CTransferDlg transfer(this);
  transfer.m_nMode = kTransferText;
  transfer.m_strCaption = GBK("下载小说 ...");
  transfer.m_pUrl = &url;
  transfer.m_pResult = &page;
  // The transfer dialog runs modally and fills page through m_pResult. It holds url by pointer, so
  // ExtractText gets url as it stands after the transfer.
  transfer.DoModal();
  const std::string text = page.empty() ? "" : oldchapters::ExtractText(url, page);
  // An empty page, an empty extract or the VIP marker each show "无数据" and open no view.
  if (text.empty() || text == noveltexts::kVipMarker) {
    platform::dialogs::MessageBox(this, GBK("无数据"));
    return;
  }
  novelpanel::ChapterViewRequest request;
  request.caption = m_strName + "_" + title + "_" + GBK("显示章节内容");
  request.rect = frameGeometry();
  request.text = text;
  request.owner = this;
  // The row index is passed along with the text as chapterIndex.
  request.chapterIndex = row;
  novelpanel::ShowChapterView(request);
}

void CChapterDownloadDlg::closeEvent(QCloseEvent* event) {
  // Loading is tested before downloading, so its message wins if both hold.
  CloseUnlessBusy(event, {{m_bLoading, "正在加载章节信息,不能关闭,请加载完成再关闭"},
                          {m_bDownloading, "正在下载,不能关闭,请先停止下载"}});
}
