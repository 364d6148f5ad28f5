#include "reader/scroll/ScrollPagingDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "reader/scroll/ScrollBarLogic.h"
#include "res/ReaderIds.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CScrollPagingDlg::CScrollPagingDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("滚动显示文章-分页参数设置"));
  m_info = new QLabel(QString::fromUtf8("文章信息"), this);
  m_info->setObjectName(QString::number(scrollid::IDC_PAGING_INFO));
  m_editSize = new QLineEdit(this);
  m_editSize->setObjectName(QString::number(scrollid::IDC_PAGE_SIZE));
  m_btnStart = new QPushButton(QString::fromUtf8("开始滚动阅读"), this);
  m_btnStart->setObjectName("1");
  m_btnStart->setDefault(true);
  connect(m_btnStart, &QPushButton::clicked, this, &CScrollPagingDlg::OnOK);

  auto* grid = new QGridLayout(this);
  grid->addWidget(m_info, 0, 0, 1, 3);
  grid->addWidget(new QLabel(QString::fromUtf8("将文章分解为每页"), this), 1, 0);
  grid->addWidget(m_editSize, 1, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("KB(千字节)"), this), 1, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("***每页大小为10K-1024K之间***"), this), 2, 0, 1, 3);
  grid->addWidget(m_btnStart, 3, 2);
}

CScrollPagingDlg::~CScrollPagingDlg() = default;

bool CScrollPagingDlg::OnInitDialog() {
  m_info->setText(platform::GbkToQString(CScrollBarLogic::PagingInfoText(m_title, m_sizeBytes)));
  m_editSize->setText("100");
  return true;
}

int CScrollPagingDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CScrollPagingDlg::OnOK() {
  const int size = CScrollBarLogic::IntegerValue(platform::QStringToGbk(m_editSize->text()));
  if (!CScrollBarLogic::IsPageSizeAllowed(size)) {
    platform::dialogs::MessageBox(this, GBK("页面的大小必须为10-1024之间"));
    return;
  }
  m_pageSizeKb = size;
  accept();
}
