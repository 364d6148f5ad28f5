/*
 * Runs at most one worker thread per dialog and gives the older download dialogs their shared
 * widgets and key handling. StartWorker joins any earlier worker, clears both stop flags and sets
 * m_bWorking; the thread clears m_bWorking when its work returns. WaitForWorker waits on that flag
 * while still handling the calls the worker sends to the UI thread, and then joins. OnButtonStop
 * only raises flags, so a stop takes effect only when the work reads m_bStop or the client acts on
 * its own flag.
 */
#include "novels/olderui/DownloadDialogBase.h"

#include "foundation/net/HttpGetClient.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DialogKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

COlderDownloadDialog::COlderDownloadDialog(QWidget* parent)
    : QDialog(parent), m_client(std::make_shared<CHttpGetClient>()) {
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);
}

// Nothing left to do: each derived dialog stops its worker in its own destructor, since
// by now the derived part of the object, which the worker uses, is gone.
COlderDownloadDialog::~COlderDownloadDialog() { StopWorker(); }

void COlderDownloadDialog::OnButtonStop() {
  m_bStop = 1;
  m_client->SetStop(1);
}

void COlderDownloadDialog::StopWorker() {
  // Raising the flags before waiting lets a worker that checks them end sooner.
  OnButtonStop();
  WaitForWorker();
}

void COlderDownloadDialog::StartWorker(std::function<void()> work) {
  // Joining first keeps to one thread: assigning to a std::thread that is still joinable ends the
  // program.
  WaitForWorker();
  // The flags are cleared only after the join, so a Stop from the last run does not stop the new
  // one.
  m_bStop = 0;
  m_client->SetStop(0);
  m_bWorking = true;
  m_worker = std::thread([this, work = std::move(work)] {
    work();
    // Cleared only after the work returns; this is the condition WaitForWorker waits for.
    m_bWorking = false;
  });
}

void COlderDownloadDialog::WaitForWorker() {
  if (!m_worker.joinable()) return;
  // A plain join could hang while the worker is blocked sending a call to the UI thread. Handling
  // sent messages while waiting lets that call run first.
  platform::WaitHandlingSentMessages([this] { return !m_bWorking; });
  m_worker.join();
}

QPushButton* COlderDownloadDialog::MakeButton(int id, const char* text, QRect rect) {
  auto* button = new QPushButton(QString::fromUtf8(text), this);
  button->setObjectName(QString::number(id));
  button->setGeometry(rect);
  // The button is not auto-default and its keys are filtered, so Enter on it neither presses it
  // nor closes the dialog.
  button->setAutoDefault(false);
  button->installEventFilter(this);
  return button;
}

void COlderDownloadDialog::MakeSaveModeChecks(int perItemId, const char* perItemText, QRect perItemRect,
                                              int oneFileId, const char* oneFileText, QRect oneFileRect) {
  m_checkPerItem = new QCheckBox(QString::fromUtf8(perItemText), this);
  m_checkPerItem->setObjectName(QString::number(perItemId));
  m_checkPerItem->setGeometry(perItemRect);
  m_checkOneFile = new QCheckBox(QString::fromUtf8(oneFileText), this);
  m_checkOneFile->setObjectName(QString::number(oneFileId));
  m_checkOneFile->setGeometry(oneFileRect);
  // Clicking one box sets the other to the opposite state, except that a disabled per-item box is
  // left as it is.
  connect(m_checkPerItem, &QCheckBox::clicked, this, [this](bool on) { m_checkOneFile->setChecked(!on); });
  connect(m_checkOneFile, &QCheckBox::clicked, this, [this](bool on) {
    if (m_checkPerItem->isEnabled()) m_checkPerItem->setChecked(!on);
  });
}

bool COlderDownloadDialog::eventFilter(QObject* watched, QEvent* event) {
  // Returning true swallows the key before the watched widget sees it.
  if (platform::IsEnterOrEscapeKey(event)) return true;
  return QDialog::eventFilter(watched, event);
}

void COlderDownloadDialog::keyPressEvent(QKeyEvent* event) {
  if (platform::IsEnterOrEscapeKey(event)) return;
  QDialog::keyPressEvent(event);
}

void COlderDownloadDialog::CloseUnlessBusy(QCloseEvent* event, std::initializer_list<BusyState> states) {
  for (const BusyState& state : states) {
    if (!state.busy) continue;
    platform::dialogs::MessageBox(this, platform::Utf8ToGbk(state.textUtf8));
    event->ignore();
    return;
  }
  // Reached only when nothing is busy: any finished worker is joined before the dialog closes.
  WaitForWorker();
  QDialog::closeEvent(event);
}
