/*
 * Carries out the chooser's three buttons. The reader button looks up two tool folders in the
 * registry in turn and hands the file to the first reader found; if neither is found, it calls
 * m_launchTool. The file-manager button starts explorer with the file selected. Both of these then
 * close the chooser with accept. The direct view loads the file, cuts it to 1 MiB and shows it in
 * an ownerless CChapterViewDlg sized from the main window by ContentViewRect.
 */
#include "novels/openarticle/OpenArticleDlg.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/registry/RegistryKey.h"
#include "novels/openarticle/ChapterViewDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFrame.h"
#include "res/OpenArticleIds.h"
#include "foundation/host/PanelHost.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using platform::GbkToQString;

// The direct view shows at most this much of a file.
constexpr size_t kMaxShownBytes = 1048576;

// Uses the main window's frame, else the primary screen's work area, else an all-zero rectangle.
// Right and bottom are left plus width and top plus height, so they lie just outside, as Rect
// expects.
COpenArticleDlg::Rect MainWindowRect() {
  QRect r;
  if (IFrameHost* frame = FrameHost(); frame && frame->MainWindow()) r = platform::WindowFrameRect(frame->MainWindow());
  if (r.isEmpty() && QApplication::primaryScreen()) r = QApplication::primaryScreen()->availableGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

COpenArticleDlg::COpenArticleDlg(QWidget* parent) : QDialog(parent) {
  // The default launcher does nothing when there is no frame host.
  m_launchTool = [](const std::string& displayName, const std::string& toolId, const std::string& exeName) {
    if (IFrameHost* frame = FrameHost()) frame->LaunchTool(displayName, toolId, exeName);
  };
  setObjectName(QString::number(IDD));
  setWindowTitle(GbkToQString(GBK("打开TXT文章")));
  setFont(QFont(GbkToQString(GBK("宋体")), 9));
  m_openInReader = platform::MakeButton(this, openarticleid::IDC_OPEN_IN_READER, "用Tarvik软件《 Folivo阅读器》打开");
  m_showInExplorer = platform::MakeButton(this, openarticleid::IDC_SHOW_IN_EXPLORER, "用资源管理器打开");
  m_showContent = platform::MakeButton(this, openarticleid::IDC_SHOW_CONTENT, "直接显示内容");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_openInReader);
  layout->addWidget(m_showInExplorer);
  layout->addWidget(m_showContent);
  connect(m_openInReader, &QPushButton::clicked, this, [this] { OnButtonOpenInReader(); });
  connect(m_showInExplorer, &QPushButton::clicked, this, [this] { OnButtonShowInExplorer(); });
  connect(m_showContent, &QPushButton::clicked, this, [this] { OnButtonShowContent(); });
}

COpenArticleDlg::~COpenArticleDlg() = default;

int COpenArticleDlg::TryOpenWith(const std::string& toolId, const std::string& exeName) {
  CRegistryKey key;
  key.SetRootKey(HKEY_LOCAL_MACHINE);
  std::string folder;
  // The stored folder is joined to the exe name with no separator added, so the file is found only
  // when the folder ends in one.
  if (key.OpenKey("software\\quenmoor\\" + toolId, 1) == 1) folder = key.ReadString("path", "");
  if (folder.empty() || !platform::fs::IsFile(folder + exeName)) return 1;
  // The path is one parameter text, blanks and all, as the reader expects it.
  platform::dialogs::StartOrTell(this, folder + exeName, m_strFile);
  return 0;
}

int COpenArticleDlg::TryOpenWithScribo() { return TryOpenWith("scribo", "scribo.exe"); }

int COpenArticleDlg::TryOpenWithFolivo() { return TryOpenWith("folivo", "folivo.exe"); }

void COpenArticleDlg::OnButtonOpenInReader() {
  // && stops at the first reader that starts. The second tool id is tried only when the first
  // returns 1, and the launcher runs only when both return 1.
  if (TryOpenWithScribo() == 1 && TryOpenWithFolivo() == 1) {
    // Not installed: the sibling-tool launcher runs or installs the reader, with the
    // checks of its installer (digests, the tool's own folder).
    m_launchTool(GBK("Folivo阅读器"), "folivo", "folivo.exe");
  }
  accept();
}

void COpenArticleDlg::OnButtonShowInExplorer() {
  // The /select, switch makes the file manager open the file's folder with the file highlighted.
  platform::dialogs::StartOrTell(this, "explorer.exe", "/select," + m_strFile);
  accept();
}

COpenArticleDlg::Rect COpenArticleDlg::ContentViewRect(const Rect& main) {
  Rect r = main;
  // For a 1280 x 720 main window the view spans 100..1180 across and 50..670 down. A width of
  // exactly 800 is left unchanged.
  if (r.right - r.left > 800) {
    r.left += 100;
    r.right -= 100;
  }
  if (r.bottom - r.top > 450) {
    r.top += 50;
    r.bottom -= 50;
  }
  return r;
}

void COpenArticleDlg::OnButtonShowContent() {
  CTextLineReader reader;
  reader.LoadFile(m_strFile, "");  // a missing file shows an empty text
  const Rect rect = ContentViewRect(MainWindowRect());

  // With no m_pOwner, the view shows no chapter buttons, and OnInitDialog centres it on the main
  // window, where ContentViewRect already placed it.
  CChapterViewDlg view;
  view.m_strCaption = GBK("下载内容查看");
  view.m_rcWindow = {rect.left, rect.top, rect.right, rect.bottom};
  // The cut may split a double-byte character; the conversion shows it as '?'.
  view.m_strText = reader.m_text.substr(0, kMaxShownBytes);
  view.DoModal();
}
