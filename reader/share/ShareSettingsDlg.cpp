/*
 * Builds the share settings dialog in dialog units and fills its controls from data\share.ini on
 * the first show. On Save it writes them back through CShareSettings and closes. Loading waits for
 * showEvent, so it happens once and after whatever the caller does between construction and
 * showing. Every way out, Save included, ends in reject, so the result of exec never tells whether
 * anything was saved. The register button opens the page through CShareSettings' page opener and
 * leaves the dialog open.
 */
#include "reader/share/ShareSettingsDlg.h"
#include "platform/ui/DialogUnits.h"

#include "platform/GbkText.h"
#include "reader/share/ShareSettings.h"
#include "res/ReaderIds.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::Du;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

CShareSettingsDlg::CShareSettingsDlg(QWidget* parent) : QDialog(parent) {
  using namespace shareid;
  setObjectName(QString::number(IDD_SHARE_SETTINGS));
  setWindowTitle(Q("参数设置"));
  setFixedSize(Du(0, 0, 250, 110).size());

  m_checkNoShow = new QCheckBox(Q("阅读时不显示选择对话框,直接将文章分享给别人"), this);
  m_checkNoShow->setObjectName(QString::number(IDC_SHARE_NO_SHOW));
  m_checkNoShow->setGeometry(Du(10, 10, 230, 10));
  (new QLabel(Q("分享者:"), this))->setGeometry(Du(10, 32, 35, 8));
  m_editSharer = new QLineEdit(this);
  m_editSharer->setObjectName(QString::number(IDC_SHARE_SHARER));
  m_editSharer->setGeometry(Du(47, 29, 110, 14));
  auto* reg = new QPushButton(Q("注册收藏夹账号"), this);
  reg->setObjectName(QString::number(IDC_SHARE_REGISTER));
  reg->setGeometry(Du(162, 29, 78, 14));
  // With autoDefault off, neither button becomes a default that Enter would press, so Enter goes
  // on to keyPressEvent.
  reg->setAutoDefault(false);
  connect(reg, &QPushButton::clicked, this, [] { CShareSettings::OpenRegistrationPage(); });
  (new QLabel(Q("输入网络收藏夹账号分享文章后可获积分"), this))->setGeometry(Du(10, 52, 230, 8));
  auto* save = new QPushButton(Q("保存参数"), this);
  save->setObjectName(QString::number(IDC_SHARE_SAVE));
  save->setGeometry(Du(95, 80, 60, 18));
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &CShareSettingsDlg::OnButtonSave);
}

CShareSettingsDlg::~CShareSettingsDlg() = default;

void CShareSettingsDlg::showEvent(QShowEvent* event) {
  // m_initialised limits the load to the first show; a later show keeps whatever the controls
  // hold.
  if (!m_initialised) {
    m_initialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

void CShareSettingsDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool CShareSettingsDlg::OnInitDialog() {
  std::string name;
  int flag = 0;
  CShareSettings::ReadShareSettings(name, flag);
  m_editSharer->setText(platform::GbkToQString(name));
  // ReadShareSettings gives only 0 or 1, so the box mirrors the stored flag exactly.
  m_checkNoShow->setChecked(flag == 1);
  return true;
}

void CShareSettingsDlg::OnButtonSave() {
  const std::string shown = CShareSettings::SaveFromDialog(platform::QStringToGbk(m_editSharer->text()),
                                                           m_checkNoShow->isChecked());
  // The edit shows the normalised result before closing: for example, blanks become the default
  // name and a long name is cut to 50 bytes.
  m_editSharer->setText(platform::GbkToQString(shown));
  reject();
}
