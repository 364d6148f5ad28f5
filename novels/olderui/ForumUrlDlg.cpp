/*
 * Builds dialog 1146 in code and round-trips one GBK address through it. DoModal copies
 * m_strAddress into the edit and runs the dialog; OnOK reads the edit back, trims it and accepts;
 * exec's result comes back as IDOK or IDCANCEL. The two host names in the hint text are read from
 * the settings when the dialog is built.
 */
#include "novels/olderui/ForumUrlDlg.h"

#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/OlderIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Du;

CForumUrlDlg::CForumUrlDlg(QWidget* parent) : QDialog(parent) {
  // Each control's object name is its numeric id, so code can find a control by the same number
  // the header gives it.
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("论坛A/论坛B 文章下载"));
  setFixedSize(Du(0, 0, 275, 123).size());
  auto* label = new QLabel(QString::fromUtf8("文章首页地址："), this);
  label->setObjectName(QString::number(olderid::IDC_ADDRESS_LABEL));
  label->setGeometry(Du(7, 10, 60, 10));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QString::number(olderid::IDC_ADDRESS));
  m_edit->setGeometry(Du(68, 8, 200, 13));
  // The expected address forms name the forums' hosts, which are settings.
  const QString note = QString::fromUtf8("论坛A: http://%1/post-...-1.shtml\n论坛B: http://%2/thread/.../....shtml")
                           .arg(QString::fromStdString(AppSettings::Get("[FORUM_A]")),
                                QString::fromStdString(AppSettings::Get("[FORUM_B]")));
  auto* hint = new QLabel(note, this);
  hint->setGeometry(Du(7, 28, 261, 60));
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName("1");
  ok->setGeometry(Du(150, 100, 55, 16));
  // As the default button, OK is what Enter presses, so Enter also goes through OnOK and its
  // trimming.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
  cancel->setObjectName("2");
  cancel->setGeometry(Du(213, 100, 55, 16));
  connect(ok, &QPushButton::clicked, this, &CForumUrlDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CForumUrlDlg::DoModal() {
  // The edit is refilled on every call, so an address the caller set beforehand shows up ready to
  // edit.
  m_edit->setText(platform::GbkToQString(m_strAddress));
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

void CForumUrlDlg::OnOK() {
  // An all-blank entry trims to an empty string and is still accepted with IDOK, so the caller has
  // to check for empty.
  m_strAddress = TrimWhite(platform::QStringToGbk(m_edit->text()));
  accept();
}
