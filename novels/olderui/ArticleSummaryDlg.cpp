/*
 * A modal dialog whose only widget is a plain text box. The box fills the dialog with no margins
 * and shows the GBK text the caller put in m_strText.
 */
#include "novels/olderui/ArticleSummaryDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CArticleSummaryDlg::CArticleSummaryDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("查看文章简要说明"));
  resize(platform::Du(0, 0, 485, 358).size());
  m_edit = new QPlainTextEdit(this);
  m_edit->setObjectName(QString::number(olderid::IDC_SUMMARY_TEXT));
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(m_edit);
}

int CArticleSummaryDlg::DoModal() {
  // The text is copied into the box here, so m_strText must be set before DoModal; changes made to
  // it later are not shown.
  OnInitDialog();
  // Any close other than an accept maps to IDCANCEL.
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

bool CArticleSummaryDlg::OnInitDialog() {
  m_edit->setPlainText(platform::GbkToQString(m_strText));
  return true;
}
