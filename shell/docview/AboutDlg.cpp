/*
 * Builds the modal About box: the constructor lays out fixed widgets in dialog units and then
 * calls OnInitDialog, so the version line, program path and client ID are filled before the dialog
 * is first shown. The version line comes from VersionLine, using the catalogue's record count and
 * its new-source row count read from g_novelCatalogue at that moment. The home-page button hands
 * the maker's site setting to the main frame. ShowAboutBox runs the whole box modally over the
 * frame.
 */
#include "shell/docview/AboutDlg.h"
#include "platform/ui/DialogUnits.h"

#include "foundation/config/AppSettings.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "res/ShellIds.h"
#include "foundation/widgets/ShellBitmaps.h"
#include "shell/app/AppGlobals.h"
#include "shell/frame/MainFrame.h"

#include "novels/catalogue/NovelCatalogue.h"
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"
#include "novels/p2pui/UdpCommandDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace {

using platform::Du;

// Settings, paths and the version text are GBK byte strings; this turns them into QString for the
// widgets.
QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("关于 Novarel小说下载器"));
  // Du converts dialog units to pixels; only the size is used, and a fixed size means the box
  // cannot be resized.
  setFixedSize(Du(0, 0, 329, 200).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  auto* icon = new QLabel(this);
  icon->setPixmap(LoadShellBitmap(shellid::IDI_MAINFRAME));
  icon->setGeometry(Du(12, 12, 24, 24));

  m_staticVersion = new QLabel(this);
  m_staticVersion->setObjectName(QString::number(shellid::IDC_ABOUT_VERSION));
  m_staticVersion->setGeometry(Du(44, 12, 275, 12));

  // The maker's details.
  const char* keys[3] = {"[ABOUT_MAKER]", "[ABOUT_CONTACT]", "[ABOUT_COPYRIGHT]"};
  // Each line sits 13 dialog units below the previous one, at y = 28, 41 and 54.
  for (int i = 0; i < 3; ++i) {
    auto* line = new QLabel(Q(AppSettings::Get(keys[i])), this);
    line->setGeometry(Du(44, 28 + i * 13, 275, 12));
  }

  m_editPath = new QPlainTextEdit(this);
  m_editPath->setObjectName(QString::number(shellid::IDC_ABOUT_PATH));
  m_editPath->setReadOnly(true);
  m_editPath->setGeometry(Du(12, 72, 305, 36));

  m_editId = new QPlainTextEdit(this);
  m_editId->setObjectName(QString::number(shellid::IDC_ABOUT_ID));
  m_editId->setReadOnly(true);
  m_editId->setGeometry(Du(12, 114, 305, 36));

  m_btnUdp = new QPushButton(QString::fromUtf8("udp信息"), this);
  m_btnUdp->setObjectName(QString::number(shellid::IDC_ABOUT_UDP));
  m_btnUdp->setGeometry(Du(12, 174, 60, 16));
  // Created hidden; nothing in this file shows it, so its handler runs only once the button is
  // made visible.
  m_btnUdp->setVisible(false);
  connect(m_btnUdp, &QPushButton::clicked, this, &CAboutDlg::OnButtonUdpInfo);

  auto* homepage = new QPushButton(QString::fromUtf8("软件主页"), this);
  homepage->setObjectName(QString::number(shellid::IDC_ABOUT_HOMEPAGE));
  homepage->setGeometry(Du(180, 174, 64, 16));
  // Not auto-default, so Enter goes to the OK button, which is the default.
  homepage->setAutoDefault(false);
  connect(homepage, &QPushButton::clicked, this, &CAboutDlg::OnButtonHomepage);

  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName(QString::number(shellid::IDC_ABOUT_OK));
  ok->setGeometry(Du(253, 174, 64, 16));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Escape and the close box close the box (they reject), as "确定" does; only the
  // home-page button opens the page.
  OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

// The first snprintf fills the name's %s with an empty string and the version with "1.80"; the
// counts follow as " (records /newRows )". For example, 12 records and 3 new rows give " (12 /3
// )". snprintf truncates at the 512-byte buffer.
std::string CAboutDlg::VersionLine(int records, int newRows) {
  char buf[512];
  std::snprintf(buf, sizeof buf, GBK("Novarel小说下载器 %s 版本:Ver%s").c_str(), "", "1.80");
  std::string line = buf;
  line += GBK(" 正式版");
  std::snprintf(buf, sizeof buf, " (%d /%d )", records, newRows);
  return line + buf;
}

bool CAboutDlg::OnInitDialog() {
  // Shown as the user knows it here (a Linux path), not as the program's drive path.
  std::string path = platform::fs::DisplayPath(platform::fs::GetModulePath());
  // The displayed path is cut to at most 260 bytes.
  if (path.size() > 260) path.resize(260);
  m_editPath->setPlainText(Q(path));
  int records = 0, newRows = 0;
  // Both counts are read once, when the box opens; they do not change while it is shown.
  records = g_novelCatalogue.GetRecordCount();
  newRows = g_novelCatalogue.m_newSource.m_list.m_nCount;
  m_staticVersion->setText(Q(VersionLine(records, newRows)));
  std::string id;
  id = GetClientId();
  m_editId->setPlainText(Q("ID: " + id));
  return true;
}

void CAboutDlg::OnButtonHomepage() {
  // While g_mainFrame is null the button does nothing.
  if (g_mainFrame) g_mainFrame->OpenPage(AppSettings::Get("[MAKER_SITE]"), 1, 1);
}

void CAboutDlg::OnButtonUdpInfo() {
  // Runs the UDP command dialog modally over the About box, with the global P2P client and
  // catalogue.
  CUdpCommandDlg dlg(g_p2pClient, g_novelCatalogue, this);
  dlg.DoModal();
}

void ShowAboutBox() {
  // A stack object, so the dialog and its widgets are destroyed as soon as DoModal returns.
  CAboutDlg dlg(g_mainFrame);
  dlg.DoModal();
}
