/*
 * Shows m_nSeconds in an edit and parses it back when the start button is pressed, then accepts.
 * The stop button, Escape and the close box all go through OnCancel, which writes 0 into the edit
 * and runs the same OK path, so the caller always reads a fresh m_nSeconds.
 */
#include "reader/window/AutoPageDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "reader/settings/SettingsText.h"
#include "res/ReaderIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Du;

CAutoPageDlg::CAutoPageDlg(QWidget* parent) : CReaderModalDlg(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("自动翻页参数设置"));
  setFixedSize(Du(0, 0, 245, 98).size());
  auto* label = new QLabel(QString::fromUtf8("翻页时间："), this);
  label->setObjectName(QString::number(readerid::IDC_AUTO_LABEL));
  label->setGeometry(Du(20, 18, 50, 12));
  m_editSeconds = new QLineEdit(this);
  m_editSeconds->setObjectName(QString::number(readerid::IDC_AUTO_SECONDS));
  m_editSeconds->setGeometry(Du(72, 16, 60, 14));
  auto* unit = new QLabel(QString::fromUtf8("秒"), this);
  unit->setObjectName(QString::number(readerid::IDC_AUTO_UNIT));
  unit->setGeometry(Du(136, 18, 20, 12));
  (new QLabel(QString::fromUtf8("说明：翻页时间<=0表示取消自动翻页功能。"), this))->setGeometry(Du(20, 40, 210, 12));
  auto* start = new QPushButton(QString::fromUtf8("启动自动翻页"), this);
  start->setObjectName("1");
  start->setGeometry(Du(40, 70, 70, 16));
  start->setDefault(true);
  auto* stop = new QPushButton(QString::fromUtf8("取消自动翻页"), this);
  stop->setObjectName("2");
  stop->setGeometry(Du(135, 70, 70, 16));
  connect(start, &QPushButton::clicked, this, &CAutoPageDlg::OnOK);
  connect(stop, &QPushButton::clicked, this, &CAutoPageDlg::OnCancel);
}

CAutoPageDlg::~CAutoPageDlg() = default;

bool CAutoPageDlg::OnInitDialog() {
  // A negative interval from the caller is shown as 0.
  if (m_nSeconds <= 0) m_nSeconds = 0;
  m_editSeconds->setText(QString::number(m_nSeconds));
  return true;
}

void CAutoPageDlg::OnOK() {
  // The edit text is converted to GBK for ParseLeadingInt. Any result is stored, negative ones
  // included, and then the dialog accepts.
  m_nSeconds = ParseLeadingInt(platform::QStringToGbk(m_editSeconds->text()));
  accept();
}

void CAutoPageDlg::OnCancel() {
  // No way out keeps the old interval: cancelling switches automatic turning off.
  m_editSeconds->setText("0");
  // OnCancel therefore ends in accept too, with m_nSeconds set to 0.
  OnOK();
}
