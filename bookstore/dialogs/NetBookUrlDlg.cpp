/*
 * A small modal dialog that shows an article's source URL in an edit and, from its button, hands
 * m_strUrl to the caller's page opener and closes with IDOK. OnInitDialog, run by DoModal, fills
 * the edit from m_strUrl.
 */
#include "bookstore/dialogs/NetBookUrlDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/BookstoreIds.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace bookstoreid;

CNetBookUrlDlg::CNetBookUrlDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("网上书城 - 显示网址"));
  setFont(QFont(QStringLiteral("宋体"), 9));

  auto* label = new QLabel(QStringLiteral("本文网址："), this);
  m_editUrl = new QLineEdit(this);
  m_editUrl->setObjectName(QString::number(IDC_URL_EDIT));
  auto* open = new QPushButton(QStringLiteral("打开网址"), this);
  open->setObjectName(QString::number(IDC_URL_OPEN));
  // Not auto-default, so Enter in the edit does not open the page.
  open->setAutoDefault(false);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(m_editUrl, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(open);
  auto* box = new QVBoxLayout(this);
  box->addLayout(row);
  box->addLayout(buttons);
  resize(405, 90);  // 270 x 60 dialog units

  connect(open, &QPushButton::clicked, this, &CNetBookUrlDlg::OnButtonOpenUrl);
}

CNetBookUrlDlg::~CNetBookUrlDlg() = default;

int CNetBookUrlDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

bool CNetBookUrlDlg::OnInitDialog() {
  // The GBK URL is converted for display; the edit can be changed, but its text is never read
  // back.
  m_editUrl->setText(platform::GbkToQString(m_strUrl));
  return true;
}

void CNetBookUrlDlg::OnButtonOpenUrl() {
  // With no opener set, the button just closes the dialog.
  if (m_openPage) m_openPage(m_strUrl);
  accept();
}
