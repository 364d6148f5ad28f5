#include "launcher/LauncherDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "launcher/LauncherAboutDlg.h"
#include "launcher/LauncherApp.h"
#include "res/launcher/LauncherArt.h"
#include "launcher/UpdatePass.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "res/LauncherIds.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <chrono>

namespace {

constexpr int kSplashWidth = 400;
constexpr int kSplashHeight = 300;
std::atomic<int> g_closeDelayMs{2666};

QString IdName(int id) { return QString::number(id); }

}  // namespace

CLauncherDlg::CLauncherDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(IdName(res::IDD_LAUNCHER));
  setFont(QFont(QStringLiteral("宋体"), 9));
  m_icon = DrawLauncherIcon();

  m_picture = new QLabel(this);
  m_picture->setPixmap(QPixmap::fromImage(DrawSplashPicture()));
  m_picture->setGeometry(0, 0, kSplashWidth, kSplashHeight);

  m_status = new QLabel(QStringLiteral("Static"), this);
  m_status->setObjectName(IdName(res::IDC_LAUNCHER_STATUS));
  m_progress = new QProgressBar(this);
  m_progress->setObjectName(IdName(res::IDC_LAUNCHER_PROGRESS));
  m_progress->setTextVisible(false);
  m_progress->setRange(0, 100);
  m_progress->setValue(0);

  // DoDataExchange: the worker reaches the two controls only through these.
  m_statusRef = std::make_unique<platform::CLabelRef>(m_status);
  m_progressRef = std::make_unique<platform::CProgressBarRef>(m_progress);
}

CLauncherDlg::~CLauncherDlg() {
  // The splash may have been closed before the worker sent its own close: let the
  // worker finish its pass (it may still report to the controls) before they go.
  if (m_thread.joinable()) {
    platform::WaitHandlingSentMessages([this]() { return m_workerDone.load(); });
    m_thread.join();
  }
}

int CLauncherDlg::DoModal() {
  OnInitDialog();
  return exec();
}

void CLauncherDlg::OnInitDialog() {
  setWindowIcon(m_icon);
  // Window placed at the top, 400 x 300, the picture filling it; the status line and
  // the progress bar lie over the picture's lower edge.
  setFixedSize(kSplashWidth, kSplashHeight);
  raise();
  const int w = width(), h = height();
  m_progress->setGeometry(5, h - 17, w - 10, 12);
  m_status->setGeometry(5, h - 36, w - 10, 14);
  setWindowTitle(platform::GbkToQString(GBK("Novarel小说下载器 v1.2")));
  m_thread = std::thread([this]() { UpdateThread(); });
}

void CLauncherDlg::UpdateThread() {
  CheckAndStart();
  m_workerDone = true;
}

int CLauncherDlg::CheckAndStart() {
  EnterAppFolder();
  m_statusRef->SetWindowText(GBK("启动 Novarel小说下载器....正在检查文件,请等待...."));
  UpdateFiles();
  m_statusRef->SetWindowText(GBK("检查结束,启动程序."));
  StartMainProgram();
  return 0;
}

int CLauncherDlg::UpdateFiles() {
  CUpdatePass pass(GetAppFolder(), m_statusRef.get(), m_progressRef.get());
  return pass.UpdateFiles();
}

int CLauncherDlg::StartMainProgram() {
  platform::SendToUi(this, [this]() {
    bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides a shown window
    if (shown) show();
  });
  std::string mainProgram = GetAppFolder() + "kadromain.exe";
  if (platform::fs::IsFile(mainProgram)) {
    platform::shell::Execute(mainProgram, MainProgramParameter(g_commandLineArg), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(g_closeDelayMs.load()));
    CloseFromWorker();
    return 0;
  }
  platform::dialogs::MessageBox(this, GBK("执行文件未找到,请从官网下载最新版本软件,谢谢 ") + "\r\n" +
                                          GBK("官网 ") + AppSettings::Get("[MAKER_SITE]"));
  CloseFromWorker();
  return 1;
}

void CLauncherDlg::CloseFromWorker() {
  platform::SendToUi(this, [this]() { close(); });
}

std::string CLauncherDlg::MainProgramParameter(const std::string& argument) {
  size_t start = argument.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  size_t end = argument.find_first_of(" \t", start);
  return argument.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CLauncherDlg::SetCloseDelayForTests(int milliseconds) { g_closeDelayMs = milliseconds; }

void CLauncherDlg::OnSysCommand(int command) {
  if ((command & 0xFFF0) == res::IDM_LAUNCHER_ABOUTBOX) {
    CLauncherAboutDlg about(this);
    about.DoModal();
  }
}

bool CLauncherDlg::PreTranslateMessage(QEvent* e) {
  // Escape must not end the splash while the update pass runs.
  return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
}

bool CLauncherDlg::event(QEvent* e) {
  if (PreTranslateMessage(e)) return true;
  return QDialog::event(e);
}

void CLauncherDlg::contextMenuEvent(QContextMenuEvent* e) {
  // The splash has no title bar: its window menu's about entry is offered here.
  QMenu menu(this);
  QAction* about = menu.addAction(platform::GbkToQString(GBK("关于 ZQ(&A)...")));
  if (menu.exec(e->globalPos()) == about) OnSysCommand(res::IDM_LAUNCHER_ABOUTBOX);
}
