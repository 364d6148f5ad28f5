#include "foundation/transfer/TransferDlg.h"
#include "platform/ui/DialogUnits.h"

#include "foundation/html/PictureNameMap.h"
#include "foundation/net/HttpGetClient.h"
#include "foundation/net/HttpPostClient.h"
#include "foundation/transfer/TransferJob.h"
#include "foundation/transfer/TransferThread.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/QtControlRef.h"
#include "res/TransferIds.h"
#include "platform/ui/DialogKeys.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

namespace {

constexpr int kDotsTimer = 1;
constexpr int kDotsIntervalMs = 500;

using platform::Du;

template <class W>
W* MakeControl(QWidget* parent, int id, QRect rect) {
  W* w = new W(parent);
  w->setObjectName(QString::number(id));
  w->setGeometry(rect);
  return w;
}

// The worker gets its own copy of the caller's map, which need not outlive DoModal.
std::vector<CTransferJob::PictureEntry> CopyPictures(const CPictureNameMap* map) {
  std::vector<CTransferJob::PictureEntry> entries;
  if (!map) return entries;
  for (int i = 0; i < map->GetCount(); ++i) {
    const CPictureName& entry = map->GetEntry(i);
    entries.push_back({entry.m_strSource, entry.m_strLocalName});
  }
  return entries;
}

}  // namespace

CTransferDlg::CTransferDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QString::number(res::IDD_TRANSFER));
  setWindowTitle(platform::GbkToQString(GBK("数据处理中....")));
  setFont(QFont(QStringLiteral("宋体"), 9));
  setFixedSize(Du(0, 0, 188, 105).size());

  const QString busy = platform::GbkToQString(GBK("数据传送中"));
  m_busyLine = MakeControl<QLabel>(this, res::IDC_TRANSFER_BUSY, Du(7, 6, 174, 10));
  m_busyLine->setText(busy);
  m_textRead = MakeControl<QLabel>(this, res::IDC_TRANSFER_TEXTREAD, Du(7, 21, 174, 10));
  m_textRead->hide();
  m_progress = MakeControl<QProgressBar>(this, res::IDC_TRANSFER_PROGRESS, Du(7, 42, 174, 11));
  m_progress->setTextVisible(false);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_byteCounts = MakeControl<QLabel>(this, res::IDC_TRANSFER_BYTES, Du(7, 62, 174, 10));
  m_byteCounts->setAlignment(Qt::AlignCenter);
  m_byteCounts->setText(busy);
  m_stopButton = MakeControl<QPushButton>(this, res::IDC_TRANSFER_STOP, Du(58, 82, 72, 16));
  m_stopButton->setText(platform::GbkToQString(GBK("停止传送数据")));
  m_stopButton->setAutoDefault(false);
  connect(m_stopButton, &QPushButton::clicked, this, [this]() { OnButtonStop(); });

  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

CTransferDlg::~CTransferDlg() {
  // A worker that is still running finds its dialog gone and leaves it alone.
  if (m_job) m_job->DialogGone();
  if (m_link) m_link->dialog = nullptr;
}

int CTransferDlg::DoModal() {
  if (!OnInitDialog()) return QDialog::Rejected;
  return exec();
}

bool CTransferDlg::OnInitDialog() {
  setWindowTitle(platform::GbkToQString(m_strCaption));
  m_pGetClient = std::make_shared<CHttpGetClient>();
  m_pPostClient = std::make_shared<CHttpPostClient>();
  m_pPostClient->SetStop(0);
  m_timerId = startTimer(kDotsIntervalMs);

  auto job = std::make_shared<CTransferJob>();
  job->mode = m_nMode;
  if (m_pUrl) job->url = *m_pUrl;
  job->postUrl = m_strPostUrl;
  job->expectedMd5 = m_strExpectedMd5;
  job->destPath = m_strDestPath;
  if (m_nMode == kTransferPictures) job->pictures = CopyPictures(m_pPictureMap);
  job->getClient = m_pGetClient;
  job->postClient = m_pPostClient;
  job->SetControls(std::make_unique<platform::CLabelRef>(m_textRead),
                   std::make_unique<platform::CLabelRef>(m_byteCounts),
                   std::make_unique<platform::CProgressBarRef>(m_progress));
  if (m_nMode == kTransferText || m_nMode == kTransferTextAlt) m_textRead->show();

  // The worker's calls come back as queued calls on the UI thread. They reach the
  // dialog through a link that the dialog cuts when it goes; the link is read and
  // written on the UI thread only, the worker merely carries it.
  m_link = std::make_shared<DialogLink>();
  m_link->dialog = this;
  std::shared_ptr<DialogLink> link = m_link;
  job->dialog.setTitle = [link](const std::string& titleGbk) {
    platform::PostToUi(QCoreApplication::instance(), [link, titleGbk]() {
      if (link->dialog) link->dialog->SetDialogTitle(titleGbk);
    });
  };
  job->dialog.finished = [link](TransferOutcome outcome) {
    platform::PostToUi(QCoreApplication::instance(), [link, outcome = std::move(outcome)]() {
      if (link->dialog) link->dialog->OnTransferDone(outcome);
    });
  };

  m_job = job;
  m_bOpen = true;
  StartTransferThread(std::move(job));
  return true;
}

void CTransferDlg::OnTimer(int nIDEvent) {
  if (nIDEvent != kDotsTimer) return;
  if (m_nTick > 5) m_nTick = 0;
  if (m_nTick == 0)
    m_strDots = ".";
  else
    m_strDots += ".";
  ++m_nTick;
  m_busyLine->setText(platform::GbkToQString(GBK("数据传送中") + m_strDots));
}

void CTransferDlg::OnButtonStop() {
  // Raise the flag only on a client the dialog still shares, then let go of it; the
  // worker frees it if it holds it last.
  if (m_pGetClient) {
    m_pGetClient->SetStop(1);
    m_pGetClient.reset();
  }
  if (m_pPostClient) {
    m_pPostClient->SetStop(1);
    m_pPostClient.reset();
  }
  if (m_job) m_job->RequestStop();
  m_stopButton->setEnabled(false);
  m_stopButton->setText(platform::GbkToQString(GBK("正在停止")));
  m_strStatus = "stop";
  CloseDialog();
}

void CTransferDlg::OnTransferDone(const TransferOutcome& outcome) {
  if (!m_bOpen || m_strStatus == "stop") return;
  if (outcome.hasResult) {
    if (m_pResult) *m_pResult = outcome.result;
    m_nHttpStatus = outcome.httpStatus;
  }
  if (outcome.zipCopied) m_nMode = kTransferZipDone;
  m_bFileDone = outcome.fileDone;
  m_pGetClient.reset();
  m_pPostClient.reset();
  CloseDialog();
}

void CTransferDlg::SetDialogTitle(const std::string& titleGbk) {
  if (m_bOpen) setWindowTitle(platform::GbkToQString(titleGbk));
}

void CTransferDlg::CloseDialog() { done(QDialog::Rejected); }

void CTransferDlg::done(int result) {
  // Every way out of the modal loop passes here: from now on the worker leaves the
  // dialog alone and the caller may read what it left.
  m_bOpen = false;
  if (m_job) m_job->DialogGone();
  if (m_timerId) {
    killTimer(m_timerId);
    m_timerId = 0;
  }
  QDialog::done(result);
}

bool CTransferDlg::PreTranslateMessage(QEvent* event) { return platform::IsEnterOrEscapeKey(event); }

bool CTransferDlg::eventFilter(QObject* watched, QEvent* event) {
  if (PreTranslateMessage(event)) return true;
  return QDialog::eventFilter(watched, event);
}

void CTransferDlg::timerEvent(QTimerEvent* event) {
  if (m_timerId && event->timerId() == m_timerId)
    OnTimer(kDotsTimer);
  else
    QDialog::timerEvent(event);
}

void CTransferDlg::closeEvent(QCloseEvent* event) {
  // No close box: only the stop button and the end of the worker close the dialog.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
