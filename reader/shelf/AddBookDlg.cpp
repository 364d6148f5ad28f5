/*
 * Runs the add-book dialog. The user picks a TXT source and a name, and the add button hands a
 * copy of those inputs, as a CAddBookJob, to a worker thread while the dialog stays up. The worker
 * reports back through View: caption changes are posted to the UI thread, and messages go through
 * platform::dialogs. OnWorkerDone is posted when the job ends; it joins the thread, re-enables the
 * buttons and closes with 1 on success. While m_working is set, the quit button, Escape and the
 * close box are all refused, and the destructor waits for the worker.
 */
#include "reader/shelf/AddBookDlg.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/shelf/AddBookJob.h"
#include "reader/shelf/BookFiles.h"
#include "res/ShelfIds.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Du;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// The worker's side of the dialog: every call reaches the dialog on the UI thread.
class CAddBookDlg::View : public IAddBookView {
 public:
  explicit View(CAddBookDlg* dlg) : m_dlg(dlg) {}
  // Only the newest caption is kept. A burst of calls overwrites the pending text but posts a
  // single ShowPendingCaption until that call has taken the text, so the UI queue holds at most
  // one caption call. Example: 1000 progress lines reported before the UI runs give one post that
  // shows the last caption.
  void SetCaption(const std::string& caption) override {
    std::lock_guard<std::mutex> lock(m_dlg->m_captionLock);
    m_dlg->m_pendingCaption = caption;
    if (m_dlg->m_captionQueued) return;
    m_dlg->m_captionQueued = true;
    platform::PostToUi(m_dlg, [dlg = m_dlg] { dlg->ShowPendingCaption(); });
  }
  void ShowMessage(const std::string& text) override { platform::dialogs::MessageBox(m_dlg, text); }
  // Any answer other than Yes, including closing the box, counts as No.
  bool AskYesNo(const std::string& text) override {
    return platform::dialogs::MessageBox(m_dlg, text, "", platform::dialogs::MB_YESNO) == platform::dialogs::IDYES;
  }

 private:
  CAddBookDlg* m_dlg;
};

CAddBookDlg::CAddBookDlg(QWidget* parent) : QDialog(parent), m_appFolder(GetAppFolder()) {
  using namespace shelfid;
  setObjectName(QString::number(IDD_ADD_BOOK));
  setWindowTitle(Q("加入书籍"));
  setFixedSize(Du(0, 0, 300, 130).size());

  (new QLabel(Q("原书目录："), this))->setGeometry(Du(7, 9, 45, 8));
  m_source = new QLineEdit(this);
  m_source->setObjectName(QString::number(IDC_ADD_SOURCE));
  m_source->setGeometry(Du(55, 7, 238, 13));
  auto* one = new QPushButton(Q("加入单个文件"), this);
  one->setObjectName(QString::number(IDC_ADD_ONE_FILE));
  one->setGeometry(Du(55, 24, 70, 14));
  connect(one, &QPushButton::clicked, this, &CAddBookDlg::OnButtonAddOneFile);
  auto* many = new QPushButton(Q("加入多个文件"), this);
  many->setObjectName(QString::number(IDC_ADD_MANY_FILES));
  many->setGeometry(Du(130, 24, 70, 14));
  connect(many, &QPushButton::clicked, this, &CAddBookDlg::OnButtonAddManyFiles);

  m_reformat = new QCheckBox(Q("格式化原书籍（删除空行，每行头部加入空格）"), this);
  m_reformat->setObjectName(QString::number(IDC_ADD_REFORMAT));
  m_reformat->setGeometry(Du(7, 44, 286, 10));
  m_reformat->setChecked(true);

  (new QLabel(Q("书籍名字(4-255个字符 数字,字母或汉字)："), this))->setGeometry(Du(7, 62, 286, 8));
  m_name = new QLineEdit(this);
  m_name->setObjectName(QString::number(IDC_ADD_NAME));
  m_name->setGeometry(Du(7, 73, 286, 13));

  m_add = new QPushButton(Q("加入书籍"), this);
  m_add->setObjectName(QString::number(IDC_ADD_START));
  m_add->setGeometry(Du(170, 105, 58, 16));
  // As the default button, the add button is pressed by Enter in either edit.
  m_add->setDefault(true);
  connect(m_add, &QPushButton::clicked, this, &CAddBookDlg::OnButtonAddBook);
  m_quit = new QPushButton(Q("退出"), this);
  m_quit->setObjectName(QString::number(IDC_ADD_QUIT));
  m_quit->setGeometry(Du(235, 105, 58, 16));
  // This goes to the overridden reject, so while a job runs the quit button is refused just as
  // Escape is.
  connect(m_quit, &QPushButton::clicked, this, &CAddBookDlg::reject);
}

// Joining here stops the worker from touching m_working, m_captionLock or the View's dialog
// pointer after the members are gone.
CAddBookDlg::~CAddBookDlg() { JoinWorker(); }

void CAddBookDlg::SetSource(const std::string& path) {
  m_source->setText(platform::GbkToQString(path));
  m_source->setReadOnly(true);
}

void CAddBookDlg::OnButtonAddOneFile() {
  const std::string path = platform::dialogs::GetOpenFileName(this, "", GBK("TxT文件 (*.txt)"));
  // A cancelled file dialog returns empty and leaves the source as it was. setText also works on a
  // read-only edit, so a chosen file replaces even a source given through SetSource.
  if (!path.empty()) m_source->setText(platform::GbkToQString(path));
}

void CAddBookDlg::OnButtonAddManyFiles() {
  const std::string folder = CBookFiles(m_appFolder).BookFolder();
  platform::dialogs::MessageBox(this, GBK("你可以用资源管理器直接将txt文件复制到系统目录即可。") +
                                          GBK("\r\n\r\n系统目录为: ") + folder +
                                          GBK("\r\n\r\n复制完成后重启软件。"));
  CreatePathFolders(folder);
  platform::shell::Execute(folder);
}

void CAddBookDlg::OnButtonAddBook() {
  // This refuses a second click while a job runs. JoinWorker then reaps a finished worker whose
  // OnWorkerDone has not run yet; assigning to a joinable std::thread would terminate the program.
  if (m_working.load()) return;
  JoinWorker();
  m_add->setEnabled(false);
  m_quit->setEnabled(false);
  // The flag is set on the UI thread before the thread starts, so reject and closeEvent refuse
  // from this point on, not only once the worker is running.
  m_working = true;
  CAddBookJob job;
  job.m_source = platform::QStringToGbk(m_source->text());
  job.m_name = platform::QStringToGbk(m_name->text());
  job.m_reformat = m_reformat->isChecked();
  job.m_appFolder = m_appFolder;
  // The job is moved into the thread, so the worker never reads the widgets.
  m_worker = std::thread(&CAddBookDlg::AddBookThread, this, std::move(job));
}

void CAddBookDlg::AddBookThread(CAddBookJob job) {
  View view(this);
  const int result = job.Run(view);
  // The flag clears before OnWorkerDone is posted. JoinWorker's wait ends on it, and the join that
  // follows only waits for the thread to return.
  m_working = false;
  platform::PostToUi(this, [this, result] { OnWorkerDone(result); });
}

// Swapping the text out under the lock leaves m_pendingCaption empty and clears m_captionQueued,
// so the next SetCaption posts again. An empty caption means nothing was pending, as when the
// queued call already ran before OnWorkerDone calls this.
void CAddBookDlg::ShowPendingCaption() {
  std::string caption;
  {
    std::lock_guard<std::mutex> lock(m_captionLock);
    caption.swap(m_pendingCaption);
    m_captionQueued = false;
  }
  if (!caption.empty()) setWindowTitle(platform::GbkToQString(caption));
}

void CAddBookDlg::OnWorkerDone(int result) {
  JoinWorker();
  // Shows any caption still pending, so the title ends on the job's last caption.
  ShowPendingCaption();
  m_add->setEnabled(true);
  m_quit->setEnabled(true);
  // On failure the dialog stays open with the inputs for another try; the job has already shown
  // the reason, or the user declined to overwrite.
  if (result == 1) done(1);
}

void CAddBookDlg::JoinWorker() {
  // There is nothing to wait for when no worker was started or it was already joined.
  if (!m_worker.joinable()) return;
  // The worker may still be showing a message box on the UI thread: keep handling what it
  // sends until it has ended.
  platform::WaitHandlingSentMessages([this] { return !m_working.load(); });
  m_worker.join();
}

void CAddBookDlg::reject() {
  // Escape and the quit button arrive here; while a job runs they do nothing.
  if (m_working.load()) return;
  QDialog::reject();
}

void CAddBookDlg::closeEvent(QCloseEvent* event) {
  if (m_working.load()) {
    // ignore keeps the window open; the close box works again once the job has ended.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
