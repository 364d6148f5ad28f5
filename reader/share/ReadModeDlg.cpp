/*
 * Builds the dialog that asks whether to read a novel directly or to read it and share it, fills
 * it from the share settings on first show and leaves the choice in its members. Each button saves
 * the sharer name and the no-show flag through CShareSettings. The dialog then closes with reject,
 * with m_chosen set to mark that a button closed it. m_result is 1 for direct reading and 0 for
 * reading and sharing.
 */
#include "reader/share/ReadModeDlg.h"
#include "platform/ui/DialogUnits.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "reader/share/ShareSettings.h"
#include "res/ReaderIds.h"

#include <QCheckBox>
#include <QEvent>
#include "foundation/widgets/GroupBox.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::Du;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

CReadModeDlg::CReadModeDlg(QWidget* parent) : QDialog(parent) {
  using namespace shareid;
  setObjectName(QString::number(IDD_READ_MODE));
  setWindowTitle(Q("阅读小说-选择阅读方式"));
  setFixedSize(Du(0, 0, 330, 150).size());

  m_checkNoShow = new QCheckBox(Q("不再显示对话框,阅读时直接分享给别人(可通过 菜单->参数设置 修改本设置)"), this);
  m_checkNoShow->setObjectName(QString::number(IDC_SHARE_NO_SHOW));
  m_checkNoShow->setGeometry(Du(7, 130, 316, 10));

  (new CGroupBox(Q("直接阅读小说"), this))->setGeometry(Du(7, 7, 110, 115));
  auto* direct = new QPushButton(Q("直接阅读小说"), this);
  direct->setObjectName(QString::number(IDC_READ_DIRECT));
  direct->setGeometry(Du(22, 55, 80, 20));
  connect(direct, &QPushButton::clicked, this, &CReadModeDlg::OnButtonReadDirect);

  (new CGroupBox(Q("阅读小说并分享给别人"), this))->setGeometry(Du(123, 7, 200, 115));
  (new QLabel(Q("小说名:"), this))->setGeometry(Du(131, 24, 35, 8));
  m_editTitle = new QLineEdit(this);
  m_editTitle->setObjectName(QString::number(IDC_SHARE_TITLE));
  m_editTitle->setGeometry(Du(168, 21, 148, 14));
  (new QLabel(Q("分享者:"), this))->setGeometry(Du(131, 44, 35, 8));
  m_editSharer = new QLineEdit(this);
  m_editSharer->setObjectName(QString::number(IDC_SHARE_SHARER));
  m_editSharer->setGeometry(Du(168, 41, 90, 14));
  auto* reg = new QPushButton(Q("注册收藏夹账号"), this);
  reg->setObjectName(QString::number(IDC_SHARE_REGISTER));
  reg->setGeometry(Du(261, 41, 55, 14));
  connect(reg, &QPushButton::clicked, this, &CReadModeDlg::OnButtonRegister);
  (new QLabel(Q("输入网络收藏夹账号分享文章后可获积分"), this))->setGeometry(Du(131, 62, 185, 8));
  auto* share = new QPushButton(Q("阅读小说并分享给别人"), this);
  share->setObjectName(QString::number(IDC_READ_AND_SHARE));
  share->setGeometry(Du(168, 82, 100, 20));
  share->setDefault(true);
  connect(share, &QPushButton::clicked, this, &CReadModeDlg::OnButtonReadAndShare);

  installEventFilter(this);
  // The filter goes on the dialog and on every control made above; a control added later would not
  // get it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

CReadModeDlg::~CReadModeDlg() = default;

void CReadModeDlg::showEvent(QShowEvent* event) {
  // This runs on the first show only, so a title placed in m_title before showing reaches the
  // edit, and later shows keep what was typed.
  if (!m_initialised) {
    m_initialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

bool CReadModeDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      event->accept();
      // Accepting the shortcut override keeps Enter, Return and Escape from acting as shortcuts,
      // and returning true for the key press itself stops it. So neither the default button nor
      // Escape fires, and the dialog closes through its buttons.
      return event->type() == QEvent::KeyPress;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool CReadModeDlg::OnInitDialog() {
  m_editTitle->setText(platform::GbkToQString(m_title));
  std::string name;
  int flag = 0;
  CShareSettings::ReadShareSettings(name, flag);
  m_editSharer->setText(platform::GbkToQString(name));
  // Only a stored flag of exactly 1 ticks the box.
  m_checkNoShow->setChecked(flag == 1);
  return true;
}

void CReadModeDlg::SaveSettings() {
  const std::string shown = CShareSettings::SaveFromDialog(platform::QStringToGbk(m_editSharer->text()),
                                                           m_checkNoShow->isChecked());
  m_editSharer->setText(platform::GbkToQString(shown));
}

void CReadModeDlg::OnButtonReadDirect() {
  m_result = 1;
  m_chosen = true;
  SaveSettings();
  reject();
}

void CReadModeDlg::OnButtonReadAndShare() {
  // The settings are saved before the title is checked, so the sharer name and flag are kept even
  // when an empty title keeps the dialog open.
  SaveSettings();
  const std::string title =
      CShareSettings::TrimAndCut(platform::QStringToGbk(m_editTitle->text()), CShareSettings::kMaxTitleBytes);
  if (title.empty()) {
    platform::dialogs::MessageBox(this, GBK("标题不能为空"));
    // The previous title is put back and the dialog stays open, with m_chosen and m_result
    // unchanged.
    m_editTitle->setText(platform::GbkToQString(m_title));
    return;
  }
  m_title = title;
  // The trimmed and cut values are kept in the members; the text in the edits is not rewritten.
  m_sharer = CShareSettings::TrimAndCut(platform::QStringToGbk(m_editSharer->text()), CShareSettings::kMaxNameBytes);
  m_result = 0;
  m_chosen = true;
  reject();
}

void CReadModeDlg::OnButtonRegister() { CShareSettings::OpenRegistrationPage(); }
