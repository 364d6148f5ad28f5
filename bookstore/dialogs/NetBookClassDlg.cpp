/*
 * A modal dialog that adds, renames or deletes one category on the bookstore service, chosen by
 * m_nMode. The caller sets the mode, owner, record, user id and runner, then calls DoModal, which
 * runs OnInitDialog to set the caption, the save caption and which edits may be typed in. The save
 * button sends exactly one request for the mode through SendNetBookRequest. On success it updates
 * the owner panel's category list before ReportNetBookReply shows the message and closes with
 * IDOK. Escape and Enter are swallowed on the dialog and its children, so only the buttons act.
 */
#include "bookstore/dialogs/NetBookClassDlg.h"

#include "bookstore/dialogs/NetBookDialogSupport.h"
#include "bookstore/dialogs/NetBookTransferDlgRunner.h"
#include "bookstore/panel/NetBookDlg.h"
#include "bookstore/protocol/NetBookClassRecord.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "bookstore/protocol/NetBookRequest.h"
#include "foundation/text/TextUtils.h"
#include "foundation/widgets/ImageButton.h"
#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/BookstoreIds.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace bookstoreid;
using platform::Du;

CNetBookClassDlg::CNetBookClassDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("网上书城 - 增加分类"));
  setFont(QFont(QStringLiteral("宋体"), 9));
  setFixedSize(Du(0, 0, 233, 103).size());

  (new QLabel(QStringLiteral("原分类名："), this))->setGeometry(Du(10, 14, 48, 10));
  m_editOldName = new QLineEdit(this);
  m_editOldName->setObjectName(QString::number(IDC_CLS_OLD_NAME));
  m_editOldName->setGeometry(Du(60, 12, 160, 14));
  (new QLabel(QStringLiteral("新分类名："), this))->setGeometry(Du(10, 38, 48, 10));
  m_editNewName = new QLineEdit(this);
  m_editNewName->setObjectName(QString::number(IDC_CLS_NEW_NAME));
  m_editNewName->setGeometry(Du(60, 36, 160, 14));
  m_btnSave = MakeNetBookButton(this, IDC_CLS_SAVE, "保存", Du(60, 72, 70, 18));
  CImageButton* close = MakeNetBookButton(this, IDC_CLOSE, "关闭", Du(150, 72, 70, 18));

  connect(m_btnSave, &QPushButton::clicked, this, &CNetBookClassDlg::OnButtonSave);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Only the children that exist at this point get the filter; a widget added later would still
  // see Enter and Escape.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

CNetBookClassDlg::~CNetBookClassDlg() = default;

int CNetBookClassDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

bool CNetBookClassDlg::OnInitDialog() {
  static const char* const kCaptions[] = {"网上书城 - 增加分类", "网上书城 - 修改分类", "网上书城 - 删除分类"};
  static const char* const kSaveTexts[] = {"保存增加", "保存修改", "保存删除"};
  // Only the caption and button tables use this fallback; OnButtonSave tests m_nMode itself.
  const int mode = m_nMode >= 0 && m_nMode <= 2 ? m_nMode : 0;
  setWindowTitle(QString::fromUtf8(kCaptions[mode]));
  m_btnSave->setText(QString::fromUtf8(kSaveTexts[mode]));
  m_editOldName->setEnabled(false);
  // The old-name edit shows the whole record text as the panel passed it, converted from GBK, and
  // is never editable.
  m_editOldName->setText(mode == 0 ? QString() : platform::GbkToQString(m_strRecord));
  // Deleting reads no new name, so the edit is locked in mode 2.
  m_editNewName->setEnabled(mode != 2);
  return true;
}

std::string CNetBookClassDlg::GetServiceUrl() { return CNetBookEndpoints::GetServiceUrl(); }

void CNetBookClassDlg::OnButtonSave() {
  if (m_nMode == 0)
    RequestAddClass();
  else if (m_nMode == 1)
    RequestEditClass();
  else if (m_nMode == 2)
    RequestDeleteClass();
}

bool CNetBookClassDlg::ReadNewName(std::string& name) {
  name = TrimWhite(platform::QStringToGbk(m_editNewName->text()));
  // The size counts GBK bytes, not characters: one Chinese character is 2 bytes and passes, while
  // 26 Chinese characters make 52 bytes and fail.
  if (name.size() >= 2 && name.size() <= 50) return true;
  platform::dialogs::MessageBox(this, platform::Utf8ToGbk("分类名长度在2-50之间"));
  m_editNewName->setFocus();
  return false;
}

void CNetBookClassDlg::RequestAddClass() {
  std::string name;
  if (!ReadNewName(name)) return;
  // The request runs a modal transfer loop, during which this dialog can be destroyed with its
  // parent; nothing may touch members once alive is null.
  QPointer<CNetBookClassDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(this, m_pRunner, CNetBookRequest::AddClass(GetServiceUrl(), m_strUserId, name));
  if (!alive) return;
  // The new category goes to the end of the panel's list as the record that JoinFields builds from
  // the reply.
  if (reply.IsOk() && m_pOwner) m_pOwner->AddClass(reply.m_line.JoinFields(1, 3));
  ReportNetBookReply(this, reply);
}

void CNetBookClassDlg::RequestEditClass() {
  std::string name;
  if (!ReadNewName(name)) return;
  // The record parsed from the panel supplies the class id sent to the service and the user id
  // kept in the updated row.
  NetBookClassRecord record(m_strRecord);
  QPointer<CNetBookClassDlg> alive(this);
  NetBookReply reply =
      SendNetBookRequest(this, m_pRunner, CNetBookRequest::EditClass(GetServiceUrl(), record.ClassId(), name));
  if (!alive) return;
  if (reply.IsOk() && m_pOwner)
    m_pOwner->UpdateSelectedClass(NetBookClassRecord::Make(record.UserId(), record.ClassId(), reply.Field(1)));
  ReportNetBookReply(this, reply);
}

void CNetBookClassDlg::RequestDeleteClass() {
  NetBookClassRecord record(m_strRecord);
  QPointer<CNetBookClassDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(
      this, m_pRunner, CNetBookRequest::DeleteClass(GetServiceUrl(), record.ClassId(), record.UserId(), record.Name()));
  if (!alive) return;
  // The panel removes its selected row, which is the row whose record opened this dialog.
  if (reply.IsOk() && m_pOwner) m_pOwner->RemoveSelectedClass();
  ReportNetBookReply(this, reply);
}

bool CNetBookClassDlg::eventFilter(QObject* watched, QEvent* event) {
  if (IsNetBookKeyDown(event, true)) return true;
  return QDialog::eventFilter(watched, event);
}

void CNetBookClassDlg::keyPressEvent(QKeyEvent* event) {
  if (IsNetBookKeyDown(event, true)) return;
  QDialog::keyPressEvent(event);
}
