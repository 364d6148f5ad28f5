#include "novels/olderui/ForumDownloadDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/MainConfig.h"
#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferDlg.h"
#include "novels/olderui/DownloadResult.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidget>

using namespace olderid;
using platform::Du;

namespace {

QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }



// An empty [FORUM_A] setting matches no URL at all.
bool HoldsForumA(const std::string& url) {
  const std::string host = AppSettings::Get("[FORUM_A]");
  return !host.empty() && url.find(host) != std::string::npos;
}

}  // namespace

CForumDownloadDlg::CForumDownloadDlg(QWidget* parent)
    : COlderDownloadDialog(parent), m_strFolder(GBK("d:\\小说下载\\")) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("论坛A小说下载"));
  setFixedSize(Du(0, 0, 501, 395).size());
  m_banner = new QLabel(this);
  m_banner->setObjectName(QString::number(IDC_BANNER));
  m_banner->setGeometry(Du(0, 0, 501, 60));
  m_banner->setOpenExternalLinks(false);
  MakeSaveModeChecks(IDC_FILE_PER_CHAPTER, "每一页保存为一个txt文件", Du(7, 66, 150, 10), IDC_ONE_FILE,
                     "所有页保存在同一个txt文件中", Du(160, 66, 150, 10));
  m_editFolder = new QLineEdit(this);
  m_editFolder->setObjectName(QString::number(IDC_SAVE_FOLDER));
  m_editFolder->setReadOnly(true);
  m_editFolder->setGeometry(Du(7, 80, 487, 13));
  m_btnStart = MakeButton(IDC_START_FORUM, "开始下载小说", Du(7, 98, 70, 16));
  m_btnStop = MakeButton(IDC_STOP, "停止下载", Du(82, 98, 60, 16));
  // Stop is enabled only while a download runs.
  m_btnStop->setEnabled(false);
  auto* view = MakeButton(IDC_VIEW_RESULT, "查看下载结果", Du(147, 98, 70, 16));
  auto* more = MakeButton(IDC_CONTINUE, "继续下载小说", Du(222, 98, 70, 16));
  // The continue button is created but kept hidden and is connected to nothing.
  more->setVisible(false);
  m_staticLine = new QLabel(QString::fromUtf8("点击 开始下载小说"), this);
  m_staticLine->setObjectName(QString::number(IDC_STATUS_LINE));
  m_staticLine->setGeometry(Du(300, 101, 194, 10));
  m_log = new QTreeWidget(this);
  m_log->setObjectName(QString::number(IDC_LIST));
  m_log->setRootIsDecorated(false);
  m_log->setIconSize(QSize(18, 18));
  m_log->setGeometry(Du(7, 118, 487, 250));
  m_editStatus = new QLineEdit(this);
  m_editStatus->setObjectName(QString::number(IDC_STATUS));
  m_editStatus->setReadOnly(true);
  m_editStatus->setGeometry(Du(7, 373, 487, 14));

  // Every child gets the filter, including the buttons MakeButton already filtered, so Enter and
  // Escape are swallowed whatever has focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  connect(m_btnStart, &QPushButton::clicked, this, &CForumDownloadDlg::OnButtonStart);
  connect(m_btnStop, &QPushButton::clicked, this, &CForumDownloadDlg::OnButtonStop);
  connect(view, &QPushButton::clicked, this, &CForumDownloadDlg::OnButtonViewResult);
  // By default, file transfers go through TransferFile. The function object is copied into each
  // worker at Start.
  m_transfer = [this](const std::string& url, const std::string& path, const std::string& caption) {
    return TransferFile(url, path, caption);
  };
}

CForumDownloadDlg::~CForumDownloadDlg() { StopWorker(); }

int CForumDownloadDlg::DoModal() {
  OnInitDialog();
  exec();
  return platform::dialogs::IDCANCEL;
}

bool CForumDownloadDlg::OnInitDialog() {
  m_log->setHeaderLabels({QString::fromUtf8("下载日志")});
  m_log->header()->resizeSection(0, 500);
  m_editFolder->setText(Q(GBK("小说保存位置:") + m_strFolder));
  // Forum A defaults to one file per page.
  m_checkPerItem->setChecked(true);
  m_checkOneFile->setChecked(false);
  // For any other site, per-page saving is not offered: the box is disabled and all pages go to
  // one file. MakeSaveModeChecks then leaves the disabled box alone.
  if (!HoldsForumA(m_strUrl)) {
    setWindowTitle(QString::fromUtf8("小说下载"));
    m_checkPerItem->setEnabled(false);
    m_checkPerItem->setChecked(false);
    m_checkOneFile->setChecked(true);
  }
  return true;
}

void CForumDownloadDlg::OnButtonStart() {
  // Start is refused while a download runs. m_bDownloading is set before the worker starts and
  // cleared by the worker when it ends.
  if (m_bDownloading) return;
  m_btnStop->setEnabled(true);
  m_btnStart->setEnabled(false);
  m_bDownloading = true;
  SetStatus(GBK("开始下载小说..."));
  OldForumJob job{m_strCategory, m_strName, m_strUrl, m_strFolder, m_checkOneFile->isChecked()};
  // The job is a snapshot of the members taken at Start. The client pointer and the transfer
  // function are copied in as well, and the dialog itself is passed as the download's last
  // argument.
  StartWorker([this, job, client = m_client, transfer = m_transfer] {
    COldForumDownload download(
        job, [client](const std::string& url, std::string& page) { return client->GetText(url, page); }, transfer,
        m_bStop, *this);
    download.Run();
    const std::string result = download.ResultPath();
    // The result path goes back to the UI thread by value, and m_strResultPath changes only there.
    platform::PostToUi(this, [this, result] { OnDownloadEnded(result); });
    m_bDownloading = false;
  });
}

void CForumDownloadDlg::OnDownloadEnded(const std::string& resultPath) {
  m_strResultPath = resultPath;
  m_btnStop->setEnabled(false);
  m_btnStart->setEnabled(true);
}



void CForumDownloadDlg::OnButtonViewResult() {
  // For this one category, the result is shown selected in Explorer instead of being opened.
  if (m_strCategory == GBK("其 它2")) {
    platform::shell::Execute("explorer.exe", "/select," + m_strResultPath);
    return;
  }
  ViewDownloadResult(this, m_strResultPath);
}

bool CForumDownloadDlg::TransferFile(const std::string& url, const std::string& path, const std::string& caption) {
  // The transfer dialog is a window: it runs on the UI thread while the worker waits.
  bool done = false;
  // done and the arguments are captured by reference, so SendToUi must run this call before
  // TransferFile returns for done to hold the outcome.
  platform::SendToUi(this, [&] {
    std::string source = url;
    CTransferDlg transfer(this);
    transfer.m_nMode = kTransferFile;
    transfer.m_strCaption = caption;
    transfer.m_pUrl = &source;
    transfer.m_strDestPath = path;
    transfer.DoModal();
    // Counts as done only when the file finished and the transfer did not end by stop.
    done = transfer.m_bFileDone && transfer.m_strStatus != "stop";
  });
  return done;
}

void CForumDownloadDlg::AddLog(const std::string& textGbk) {
  platform::PostToUi(this, [this, text = Q(textGbk)] {
    auto* row = new QTreeWidgetItem(m_log, {text});
    // Each log line is appended and scrolled into view.
    m_log->scrollToItem(row);
  });
}

void CForumDownloadDlg::SetStatus(const std::string& textGbk) {
  platform::PostToUi(this, [this, text = Q(textGbk)] { m_editStatus->setText(text); });
}

void CForumDownloadDlg::FirstPageLoaded(const std::string& name) {
  platform::PostToUi(this, [this, name] {
    m_strName = name;
    // Only the first call starts the 100 ms timer: m_bannerTimer is never reset to 0, so later
    // calls only update the name.
    if (m_bannerTimer == 0) m_bannerTimer = startTimer(100);
  });
}

void CForumDownloadDlg::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_bannerTimer) return QDialog::timerEvent(event);
  // The timer fires once: it is killed before the banner is built.
  killTimer(m_bannerTimer);
  ShowBanner();
}

void CForumDownloadDlg::ShowBanner() {
  // Without [DOWN_URL], the banner shows an about: text holding the novel name.
  std::string address = ReadMainConfigValue("[DOWN_URL]");
  if (address.empty()) {
    address = GBK("about:下载小说:") + m_strName;
  } else {
    // Filled by replacement in one pass: the name and the URL are data, never a format,
    // and a name holding "URL" is not filled again.
    std::string filled;
    // At each position "NAME" is tested before "URL", and any other byte is copied as it stands.
    // Example: "q=NAME&u=URL" becomes "q=" + encoded name + "&u=" + encoded URL.
    for (size_t i = 0; i < address.size();) {
      if (address.compare(i, 4, "NAME") == 0) {
        filled += UrlEncodeStrict(m_strName);
        i += 4;
      } else if (address.compare(i, 3, "URL") == 0) {
        filled += UrlEncodeStrict(m_strUrl);
        i += 3;
      } else {
        filled += address[i++];
      }
    }
    address = filled;
  }
  // The banner is a link line here: the novels' dialogs hold no browser of their own.
  m_banner->setText(Q(address));
}

void CForumDownloadDlg::closeEvent(QCloseEvent* event) {
  // Only a running download blocks closing.
  CloseUnlessBusy(event, {{m_bDownloading, "正在下载,不能关闭,请先停止下载"}});
}


