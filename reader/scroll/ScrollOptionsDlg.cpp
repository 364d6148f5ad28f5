#include "reader/scroll/ScrollOptionsDlg.h"

#include "platform/GbkText.h"
#include "reader/scroll/ScrollBarLogic.h"
#include "res/ReaderIds.h"
#include "reader/scroll/ScrollGlobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CScrollOptionsDlg::CScrollOptionsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("显示参数设置"));
  m_editPause = new QLineEdit(this);
  m_editPause->setObjectName(QString::number(scrollid::IDC_PAUSE_MS));
  m_editStep = new QLineEdit(this);
  m_editStep->setObjectName(QString::number(scrollid::IDC_STEP_PX));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QString::fromUtf8("暂停时间:"), this), 0, 0);
  grid->addWidget(m_editPause, 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("单位:毫秒(1秒等于1000毫秒)"), this), 0, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("滚动间距:"), this), 1, 0);
  grid->addWidget(m_editStep, 1, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("象素"), this), 1, 2);

  m_btnSave = new QPushButton(QString::fromUtf8("保存参数"), this);
  m_btnSave->setObjectName("1");
  m_btnSave->setDefault(true);
  m_btnApply = new QPushButton(QString::fromUtf8("应用"), this);
  m_btnApply->setObjectName("3");
  m_btnApply->hide();
  m_btnClose = new QPushButton(QString::fromUtf8("关闭"), this);
  m_btnClose->setObjectName("2");
  connect(m_btnSave, &QPushButton::clicked, this, &CScrollOptionsDlg::OnOK);
  connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnSave);
  buttons->addWidget(m_btnApply);
  buttons->addWidget(m_btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  OnInitDialog();
}

CScrollOptionsDlg::~CScrollOptionsDlg() = default;

bool CScrollOptionsDlg::OnInitDialog() {
  m_editPause->setText(QString::number(g_scrollPauseMs));
  m_editStep->setText(QString::number(g_scrollStepPx));
  return true;
}

void CScrollOptionsDlg::OnOK() {
  g_scrollPauseMs = CScrollBarLogic::IntegerValue(platform::QStringToGbk(m_editPause->text()));
  g_scrollStepPx = CScrollBarLogic::IntegerValue(platform::QStringToGbk(m_editStep->text()));
  accept();
}
