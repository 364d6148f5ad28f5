/*
 * Shows six maintenance buttons and hands each one to a CListPrepTool built from the client and
 * catalogue. Five commands run straight on the UI thread and report through message boxes. The
 * hot-list build runs on a std::thread that posts its progress into the window title and posts
 * OnHotListEnded when it finishes, which joins the thread. The atomics m_bRunning and m_bStop are
 * shared with that thread. StopWorker raises the stop flag and waits for m_bRunning to drop; done,
 * DoModal and the destructor all call it, so the thread never outlives the dialog.
 */
#include "novels/p2pui/UdpCommandDlg.h"

#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/P2PIds.h"

#include <QPushButton>
#include <cstdio>

using namespace p2pid;
using platform::Du;

namespace {

// Tells the user the named input file is missing and that nothing was written.
void ShowMissing(QWidget* parent, const char* path) {
  platform::dialogs::MessageBox(parent, GBK("找不到文件 ") + path + GBK(",未写入任何文件"));
}

}  // namespace

CUdpCommandDlg::CUdpCommandDlg(CP2PClient& client, const CNovelCatalogue& catalogue, QWidget* parent)
    : QDialog(parent), m_tool(client, catalogue) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("UDP COMMAND"));
  setFixedSize(Du(0, 0, 270, 202).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  struct Button {
    int id;
    const char* text;
    void (CUdpCommandDlg::*handler)();
  };
  // Each row of this table becomes one button. The buttons are stacked 28 units apart from y = 12,
  // so the sixth lands at 12 + 5 * 28 = 152.
  const Button buttons[] = {
      {IDC_UDP_SYSINFO, "系统信息", &CUdpCommandDlg::OnButtonSysInfo},
      {IDC_UDP_SAVE_LIST, "保存文章列表", &CUdpCommandDlg::OnButtonSaveList},
      {IDC_UDP_SCRAMBLE_FILTER, "加密data\\filter.ini->fil.ini", &CUdpCommandDlg::OnButtonScrambleFilter},
      {IDC_UDP_SCRAMBLE_NOVELS, "加密小说列表 data\\xs1.ini->xs2.ini", &CUdpCommandDlg::OnButtonScrambleNovelList},
      {IDC_UDP_WRITE_CATEGORIES, "取小说列表 xsclass.ini", &CUdpCommandDlg::OnButtonWriteCategories},
      {IDC_UDP_BUILD_HOT_LIST, "推荐小说对应列表hotxs.ini", &CUdpCommandDlg::OnButtonBuildHotList},
  };
  int y = 12;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), this);
    button->setObjectName(QString::number(b.id));
    button->setGeometry(Du(20, y, 230, 18));
    // Turned off so that Enter does not press whichever button has focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, b.handler);
    // Kept so the build can disable its own button while it runs and re-enable it afterwards.
    if (b.id == IDC_UDP_BUILD_HOT_LIST) m_btnHotList = button;
    y += 28;
  }
}

CUdpCommandDlg::~CUdpCommandDlg() { StopWorker(); }

// Always returns IDCANCEL, however the dialog was closed; the worker is stopped before returning.
int CUdpCommandDlg::DoModal() {
  exec();
  StopWorker();
  return platform::dialogs::IDCANCEL;
}

void CUdpCommandDlg::done(int result) {
  // Whatever closes the dialog (the close box, Escape) ends the worker first.
  StopWorker();
  QDialog::done(result);
}

void CUdpCommandDlg::OnButtonSysInfo() { m_tool.SendSysInfo(); }

void CUdpCommandDlg::OnButtonSaveList() { m_tool.SendSaveList(); }

void CUdpCommandDlg::OnButtonScrambleFilter() {
  // Only a missing input is reported; success is silent, unlike the novel-list command.
  if (m_tool.ScrambleFilter() == CListPrepTool::kInputMissing) ShowMissing(this, "data\\filter.ini");
}

void CUdpCommandDlg::OnButtonScrambleNovelList() {
  if (m_tool.ScrambleNovelList() == CListPrepTool::kInputMissing)
    ShowMissing(this, "data\\xs1.ini");
  else
    platform::dialogs::MessageBox(this, GBK("完成"));
}

void CUdpCommandDlg::OnButtonWriteCategories() { m_tool.WriteCategories(); }

void CUdpCommandDlg::OnButtonBuildHotList() {
  // One build at a time: a second start while one runs is refused.
  if (m_bRunning || m_worker.joinable()) return;
  // Both flags are set and the button is disabled before the thread starts, so the worker never
  // sees a stale stop request and StopWorker already sees it as running.
  m_bStop = false;
  m_bRunning = true;
  m_btnHotList->setEnabled(false);
  m_worker = std::thread(&CUdpCommandDlg::BuildHotListThread, this);
}

// Static trampoline that runs the build on the worker with the dialog as its object.
void CUdpCommandDlg::BuildHotListThread(CUdpCommandDlg* dlg) { dlg->BuildHotList(); }

void CUdpCommandDlg::BuildHotList() {
  const CListPrepTool::Result result = m_tool.BuildHotList(
      [this](int index, const std::string& name) {
        char number[16];
        std::snprintf(number, sizeof number, "%d ", index);
        platform::PostToUi(this, [this, caption = platform::GbkToQString(number + name)] { setWindowTitle(caption); });
      },
      m_bStop);
  if (result == CListPrepTool::kInputMissing) ShowMissing(this, "data\\hot_xs_src.ini");
  if (result == CListPrepTool::kTooMany) platform::dialogs::MessageBox(this, GBK("数量太大"));
  if (result == CListPrepTool::kDone) platform::dialogs::MessageBox(this, GBK("完成"));
  // Cleared before the end notice is posted: OnHotListEnded joins only once it is false, and
  // StopWorker's wait ends on it.
  m_bRunning = false;
  platform::PostToUi(this, [this] { OnHotListEnded(); });
}

void CUdpCommandDlg::OnHotListEnded() {
  // The worker has already cleared m_bRunning, so joining here waits only for the thread's last
  // few steps.
  if (m_worker.joinable() && !m_bRunning) m_worker.join();
  m_btnHotList->setEnabled(true);
}

void CUdpCommandDlg::StopWorker() {
  if (!m_worker.joinable()) return;
  m_bStop = true;
  // Messages are handled during the wait, so the worker's posted title updates and end notice can
  // still run.
  platform::WaitHandlingSentMessages([this] { return !m_bRunning; });
  // The worker's end notice may have been handled during the wait and joined it already.
  if (m_worker.joinable()) m_worker.join();
  // Re-enabled so a later build can start.
  m_btnHotList->setEnabled(true);
}
