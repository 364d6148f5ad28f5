/*
 * Builds the fixed-size receive dialog, starts the exchange on a worker thread when DoModal runs,
 * and posts the exchange's view calls to the UI thread. The close follows one order. The worker
 * returns from RunTransfer, clears m_bWorkerRunning and posts OnWorkerEnded. OnWorkerEnded starts
 * a 100 ms timer, and that timer's tick joins the thread and ends the dialog as Rejected. Close
 * events and the destructor only raise the stop flag and then wait for that path, or join.
 */
#include "novels/p2pui/P2PReceiveDlg.h"

#include "novels/p2p/P2PClient.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/P2PIds.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimerEvent>

using namespace p2pid;
using platform::Du;

namespace {

// The handlers' id for the close timer; timerEvent maps Qt's real id, kept in m_closeTimer, to
// this value.
constexpr int kCloseTimer = 2;
constexpr int kCloseDelayMs = 100;

QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }


}  // namespace

CP2PReceiveDlg::CP2PReceiveDlg(CP2PClient& client, QWidget* parent)
    : QDialog(parent), m_exchange(client, *this), m_client(client) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("数据接收中(P2P)...."));
  // A modal frame without a close box; a close request of the window manager still
  // comes as a close event and stops the exchange.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(Du(0, 0, 225, 104).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  m_staticWait = new QLabel(QString::fromUtf8("数据传送中"), this);
  m_staticWait->setObjectName(QString::number(IDC_P2P_WAIT_LINE));
  m_staticWait->setGeometry(Du(7, 7, 211, 10));
  m_progress = new QProgressBar(this);
  m_progress->setObjectName(QString::number(IDC_P2P_PROGRESS));
  m_progress->setGeometry(Du(7, 20, 211, 10));
  m_progress->setTextVisible(false);
  m_staticPhase = new QLabel(QString::fromUtf8("数据传送中"), this);
  m_staticPhase->setObjectName(QString::number(IDC_P2P_PHASE));
  m_staticPhase->setAlignment(Qt::AlignCenter);
  m_staticPhase->setGeometry(Du(7, 36, 211, 10));
  auto* stop = new QPushButton(QString::fromUtf8("停止接收并退出"), this);
  stop->setObjectName(QString::number(IDC_P2P_STOP));
  stop->setGeometry(Du(120, 80, 98, 16));
  stop->setAutoDefault(false);
  m_btnStopKeep = new QPushButton(QString::fromUtf8("停止接收并保存以接收数据"), this);
  m_btnStopKeep->setObjectName(QString::number(IDC_P2P_STOP_KEEP));
  m_btnStopKeep->setGeometry(Du(7, 80, 108, 16));
  m_btnStopKeep->setAutoDefault(false);
  // Stays disabled until the exchange calls EnableKeepButton.
  m_btnStopKeep->setEnabled(false);
  m_editLine = new QLineEdit(this);
  m_editLine->setObjectName(QString::number(IDC_P2P_LINE_VIEW));
  // The edit and the list stay hidden, though a change of the list's row still fills the edit.
  m_editLine->setVisible(false);
  m_listLines = new QListWidget(this);
  m_listLines->setObjectName(QString::number(IDC_P2P_LINES));
  m_listLines->setVisible(false);

  // Every child gets the filter, so Enter and Escape are swallowed wherever the focus is.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  connect(stop, &QPushButton::clicked, this, &CP2PReceiveDlg::OnButtonStop);
  connect(m_btnStopKeep, &QPushButton::clicked, this, &CP2PReceiveDlg::OnButtonStopAndSave);
  connect(m_listLines, &QListWidget::currentRowChanged, this, &CP2PReceiveDlg::OnSelchangeList);
}

CP2PReceiveDlg::~CP2PReceiveDlg() {
  // Raising stop first lets a worker that is still polling leave; otherwise the join would wait
  // out the whole exchange.
  m_exchange.Stop();
  JoinWorker();
}

int CP2PReceiveDlg::DoModal() {
  // The worker starts before exec, so its posted updates are handled by the modal loop. The return
  // is always IDCANCEL, and the caller reads m_exchange for the outcome.
  OnInitDialog();
  exec();
  JoinWorker();
  return platform::dialogs::IDCANCEL;
}

bool CP2PReceiveDlg::OnInitDialog() {
  setWindowTitle(Q(m_strCaption));
  m_progress->setRange(0, 100);
  // The inputs are copied here, so m_strMode and m_strArgument must be set before DoModal.
  m_exchange.m_strMode = m_strMode;
  m_exchange.m_strArgument = m_strArgument;
  m_client.StartReceiving();
  // Set before the thread starts, so JoinWorker cannot see false before the worker has run.
  m_bWorkerRunning = true;
  m_pThread = std::thread(P2PReceiveThread, this);
  return true;
}

int P2PReceiveThread(CP2PReceiveDlg* dialog) {
  dialog->m_exchange.RunTransfer();
  // Cleared before the post, so a JoinWorker that is already waiting can return.
  dialog->m_bWorkerRunning = false;
  // Timer 2 belongs to the UI thread; a queued call to a dialog that is gone is dropped.
  platform::PostToUi(dialog, [dialog] { dialog->OnWorkerEnded(); });
  return 1;
}

void CP2PReceiveDlg::OnWorkerEnded() {
  // A second call does not start a second timer.
  if (m_closeTimer == 0) m_closeTimer = startTimer(kCloseDelayMs);
}

void CP2PReceiveDlg::JoinWorker() {
  if (!m_pThread.joinable()) return;
  // The worker may be showing a message box or waiting for a control to change on this
  // thread: keep handling what it sends until it has ended.
  platform::WaitHandlingSentMessages([this] { return !m_bWorkerRunning; });
  m_pThread.join();
}

void CP2PReceiveDlg::OnButtonStop() { m_exchange.Stop(); }

void CP2PReceiveDlg::OnButtonStopAndSave() {
  if (!m_exchange.StopAndKeep())
    platform::dialogs::MessageBox(this, GBK("还未接收有数据,只退出接收,不保存数据"));
}

void CP2PReceiveDlg::OnSelchangeList() {
  QListWidgetItem* item = m_listLines->currentItem();
  // With no current item the edit is cleared.
  m_editLine->setText(item ? item->text() : QString());
}

void CP2PReceiveDlg::OnTimer(int nIDEvent) {
  if (nIDEvent != kCloseTimer) return;
  // The timer is killed first, so it does not keep ticking while JoinWorker waits and handles
  // events.
  if (m_closeTimer != 0) killTimer(m_closeTimer);
  m_closeTimer = 0;
  JoinWorker();
  // done ends exec in DoModal, and DoModal's own JoinWorker then returns at once because the
  // thread is already joined.
  done(QDialog::Rejected);
}

void CP2PReceiveDlg::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_closeTimer)
    OnTimer(kCloseTimer);
  else
    QDialog::timerEvent(event);
}

void CP2PReceiveDlg::closeEvent(QCloseEvent* event) {
  // The dialog ends through timer 2 once the worker has seen the stop.
  if (m_pThread.joinable()) {
    m_exchange.Stop();
    event->ignore();
    return;
  }
  // Once the worker has been joined, the close goes ahead normally.
  QDialog::closeEvent(event);
}

bool CP2PReceiveDlg::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the key, so QDialog never accepts or rejects the dialog on Enter or
  // Escape.
  if (platform::IsEnterOrEscapeKey(event)) return true;
  return QDialog::eventFilter(watched, event);
}

void CP2PReceiveDlg::keyPressEvent(QKeyEvent* event) {
  if (platform::IsEnterOrEscapeKey(event)) return;
  QDialog::keyPressEvent(event);
}

void CP2PReceiveDlg::SetPhase(const std::string& textGbk) {
  // The text is converted on the worker thread and captured by value; only setText runs on the UI
  // thread.
  platform::PostToUi(this, [this, text = Q(textGbk)] { m_staticPhase->setText(text); });
}

void CP2PReceiveDlg::SetWaitLine(const std::string& textGbk) {
  platform::PostToUi(this, [this, text = Q(textGbk)] { m_staticWait->setText(text); });
}

void CP2PReceiveDlg::EnableKeepButton() {
  platform::PostToUi(this, [this] { m_btnStopKeep->setEnabled(true); });
}

void CP2PReceiveDlg::ShowMessage(const std::string& textGbk) {
  // Shown on the UI thread while the worker waits.
  platform::dialogs::MessageBox(this, textGbk);
}
