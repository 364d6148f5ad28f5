/*
 * Builds the rename dialog with the book's current name twice: read-only as the old name, and
 * editable as the new one, so the user edits a copy. OK sends both names, converted back to GBK,
 * to CBookFiles::Rename. Any result but kRenamed shows the message CBookFiles gives for that
 * result and leaves the dialog open, so the caller sees accept only after a rename succeeded.
 */
#include "reader/shelf/RenameBookDlg.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/shelf/BookFiles.h"
#include "res/ShelfIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Du;

CRenameBookDlg::CRenameBookDlg(const std::string& name, QWidget* parent) : QDialog(parent), m_appFolder(GetAppFolder()) {
  using namespace shelfid;
  setObjectName(QString::number(IDD_RENAME_BOOK));
  setWindowTitle(QString::fromUtf8("小说更名"));
  setFixedSize(Du(0, 0, 260, 100).size());
  (new QLabel(QString::fromUtf8("原书籍名字:"), this))->setGeometry(Du(7, 7, 246, 8));
  // The name arrives as GBK and is shown as a QString; OnButtonOK converts both fields back to
  // GBK.
  m_oldName = new QLineEdit(platform::GbkToQString(name), this);
  m_oldName->setObjectName(QString::number(IDC_RENAME_OLD));
  m_oldName->setReadOnly(true);
  m_oldName->setGeometry(Du(7, 17, 246, 13));
  (new QLabel(QString::fromUtf8("新书籍名字(4-255个字符 数字,字母或汉字)"), this))->setGeometry(Du(7, 36, 246, 8));
  m_newName = new QLineEdit(platform::GbkToQString(name), this);
  m_newName->setObjectName(QString::number(IDC_RENAME_NEW));
  m_newName->setGeometry(Du(7, 46, 246, 13));
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName(QString::number(IDC_RENAME_OK));
  ok->setGeometry(Du(130, 76, 58, 16));
  // The default button, so Enter in the new-name field runs OnButtonOK.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CRenameBookDlg::OnButtonOK);
  auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
  close->setObjectName("2");
  close->setGeometry(Du(195, 76, 58, 16));
  connect(close, &QPushButton::clicked, this, &CRenameBookDlg::reject);
}

void CRenameBookDlg::OnButtonOK() {
  const CBookFiles::RenameResult result = CBookFiles(m_appFolder).Rename(
      platform::QStringToGbk(m_oldName->text()), platform::QStringToGbk(m_newName->text()));
  // Every failure result, whether from a bad new name or a failed rename, comes back here with the
  // dialog still open for another try.
  if (result != CBookFiles::kRenamed) {
    platform::dialogs::MessageBox(this, CBookFiles::RenameMessage(result));
    return;
  }
  accept();
}
