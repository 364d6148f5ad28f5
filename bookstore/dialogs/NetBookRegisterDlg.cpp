/*
 * A modal registration dialog with four edits: account, nickname, password and confirmation.
 * OnButtonRegister trims and length-checks all four, checks that the passwords match, and builds
 * the registration request. It then wipes the local password copies, sends the request through
 * SendNetBookRequest and wipes the request URL. On success it stores the returned account name in
 * m_strAccount and accepts; on failure it shows the message and stays open. Enter and Escape are
 * swallowed on the dialog and its children.
 */
#include "bookstore/dialogs/NetBookRegisterDlg.h"

#include "bookstore/dialogs/NetBookDialogSupport.h"
#include "bookstore/dialogs/NetBookTransferDlgRunner.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "bookstore/protocol/NetBookRequest.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/Dialogs.h"
#include "res/BookstoreIds.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace bookstoreid;

namespace {

// Each edit's object name is its control id; password edits echo as dots.
QLineEdit* MakeEdit(QWidget* parent, int id, bool password) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::number(id));
  if (password) e->setEchoMode(QLineEdit::Password);
  return e;
}


}  // namespace

CNetBookRegisterDlg::CNetBookRegisterDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("网上书城 - 账号注册"));
  setFont(QFont(QStringLiteral("宋体"), 9));

  m_editAccount = MakeEdit(this, IDC_REG_ACCOUNT, false);
  m_editNickname = MakeEdit(this, IDC_REG_NICKNAME, false);
  m_editPassword = MakeEdit(this, IDC_REG_PASSWORD, true);
  m_editConfirm = MakeEdit(this, IDC_REG_CONFIRM, true);
  QPushButton* reg = platform::MakeButton(this, IDC_REG_REGISTER, "注册账号");
  QPushButton* close = platform::MakeButton(this, IDC_REG_CLOSE, "关闭");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("账号"), this), 0, 0);
  grid->addWidget(m_editAccount, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("账号为邮箱地址（例如：reader@example.com）"), this), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("昵称"), this), 2, 0);
  grid->addWidget(m_editNickname, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("密码"), this), 3, 0);
  grid->addWidget(m_editPassword, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("确认密码"), this), 4, 0);
  grid->addWidget(m_editConfirm, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(reg);
  buttons->addWidget(close);
  auto* box = new QVBoxLayout(this);
  box->addLayout(grid);
  box->addLayout(buttons);
  resize(280, 219);  // 187 x 146 dialog units

  connect(reg, &QPushButton::clicked, this, &CNetBookRegisterDlg::OnButtonRegister);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // The filter goes on the children that exist now, so Enter in an edit never triggers a button
  // and Escape never closes the dialog.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

CNetBookRegisterDlg::~CNetBookRegisterDlg() = default;

int CNetBookRegisterDlg::DoModal() {
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

void CNetBookRegisterDlg::OnButtonRegister() {
  struct Field {
    QLineEdit* edit;
    std::string text;
  };
  // All four texts are trimmed, the passwords too, so leading and trailing spaces are never part
  // of what is checked or sent.
  Field account{m_editAccount, TrimWhite(platform::QStringToGbk(m_editAccount->text()))};
  Field nickname{m_editNickname, TrimWhite(platform::QStringToGbk(m_editNickname->text()))};
  Field password{m_editPassword, TrimWhite(platform::QStringToGbk(m_editPassword->text()))};
  Field confirm{m_editConfirm, TrimWhite(platform::QStringToGbk(m_editConfirm->text()))};

  struct Check {
    bool ok;
    const char* messageUtf8;
    QLineEdit* focus;
  };
  // Lengths are GBK bytes: a five-letter ASCII account passes, but two Chinese characters (4
  // bytes) fail the 5..30 rule.
  auto inRange = [](const std::string& s, size_t lo, size_t hi) { return s.size() >= lo && s.size() <= hi; };
  // Every check is computed up front; the loop reports only the first failing one, in this order,
  // so a too-short confirmation is reported before a mismatch.
  const Check checks[] = {
      {inRange(account.text, 5, 30), "账号名必须为5-30个字符之间", m_editAccount},
      {inRange(nickname.text, 5, 30), "昵称名必须为5-30个字符之间", m_editNickname},
      {inRange(password.text, 5, 16), "密码必须为5-16个字符之间", m_editPassword},
      {inRange(confirm.text, 5, 16), "确认密码必须为5-16个字符之间", m_editConfirm},
      {password.text == confirm.text, "两次输入的密码不一致", m_editConfirm},
  };
  for (const Check& c : checks) {
    if (c.ok) continue;
    // Both password copies are wiped before the early return, so no failed attempt leaves them in
    // freed memory.
    WipeSecret(password.text);
    WipeSecret(confirm.text);
    // Only the first failing check's message is shown, and the focus moves to its edit.
    platform::dialogs::MessageBox(this, platform::Utf8ToGbk(c.messageUtf8));
    c.focus->setFocus();
    return;
  }

  // The password goes to the request twice, once as itself and once as the confirmation.
  CNetBookRequest request = CNetBookRequest::Register(CNetBookEndpoints::GetServiceUrl(), account.text,
                                                      nickname.text, password.text, confirm.text);
  // The local copies are no longer needed once the request holds the query; the request's own copy
  // is wiped after sending.
  WipeSecret(password.text);
  WipeSecret(confirm.text);
  // The transfer's modal loop can destroy this dialog along with the panel, so alive is tested
  // before any member is used.
  QPointer<CNetBookRegisterDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(this, m_pRunner, request);
  WipeSecret(request.m_strUrl);  // the query carries the password
  if (!alive) return;  // gone with the panel that opened it

  std::string message = reply.Message();
  if (!message.empty()) platform::dialogs::MessageBox(this, message);
  // A failed registration leaves the dialog open with its fields for another try.
  if (!reply.IsOk()) return;
  // Field 1 of the reply is the account name the panel puts into its login edit.
  m_strAccount = reply.Field(1);
  accept();
}

// Swallows Escape and Enter key presses; every other event passes on.
bool CNetBookRegisterDlg::PreTranslateMessage(QEvent* event) { return IsNetBookKeyDown(event, true); }

bool CNetBookRegisterDlg::eventFilter(QObject* watched, QEvent* event) {
  if (PreTranslateMessage(event)) return true;
  return QDialog::eventFilter(watched, event);
}

void CNetBookRegisterDlg::keyPressEvent(QKeyEvent* event) {
  if (PreTranslateMessage(event)) return;
  QDialog::keyPressEvent(event);
}
