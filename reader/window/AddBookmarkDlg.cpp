/*
 * Builds a fixed-size layout from dialog units. OnInitDialog fills the read-only position from
 * m_strPosition and a default description built from the current time. OK converts the description
 * to GBK and checks its length with CBookmarkFile, accepting only when it passes, and the result
 * is left in m_strDescription.
 */
#include "reader/window/AddBookmarkDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/bookmarks/BookmarkFile.h"
#include "res/ReaderIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <ctime>

using platform::Du;

CAddBookmarkDlg::CAddBookmarkDlg(QWidget* parent) : CReaderModalDlg(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("增加书签"));
  setFixedSize(Du(0, 0, 275, 126).size());
  (new QLabel(QString::fromUtf8("书签位置:"), this))->setGeometry(Du(15, 17, 45, 12));
  m_editPosition = new QLineEdit(this);
  m_editPosition->setObjectName(QString::number(readerid::IDC_BOOKMARK_POSITION));
  m_editPosition->setReadOnly(true);
  m_editPosition->setGeometry(Du(62, 15, 195, 14));
  (new QLabel(QString::fromUtf8("书签说明："), this))->setGeometry(Du(15, 42, 45, 12));
  m_editDescription = new QLineEdit(this);
  m_editDescription->setObjectName(QString::number(readerid::IDC_BOOKMARK_DESCRIPTION));
  m_editDescription->setGeometry(Du(62, 40, 195, 14));
  (new QLabel(QString::fromUtf8("(3-255字符)"), this))->setGeometry(Du(62, 58, 80, 12));
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  // The buttons are named 1 and 2, the numbers of IDOK and IDCANCEL.
  ok->setObjectName("1");
  ok->setDefault(true);
  ok->setGeometry(Du(70, 95, 55, 16));
  auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
  cancel->setObjectName("2");
  cancel->setGeometry(Du(150, 95, 55, 16));
  connect(ok, &QPushButton::clicked, this, &CAddBookmarkDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CAddBookmarkDlg::~CAddBookmarkDlg() = default;

bool CAddBookmarkDlg::OnInitDialog() {
  // The caller must set m_strPosition before the dialog is shown.
  m_editPosition->setText(platform::GbkToQString(m_strPosition));
  m_editDescription->setText(platform::GbkToQString(CBookmarkFile::DefaultDescription(time(nullptr))));
  return true;
}

void CAddBookmarkDlg::OnOK() {
  // The length is counted in GBK bytes, so one Chinese character is 2 bytes and a lone "书" falls
  // short of 3.
  m_strDescription = platform::QStringToGbk(m_editDescription->text());
  if (!CBookmarkFile::IsDescriptionLengthValid(m_strDescription)) {
    // m_strDescription keeps the rejected text while the dialog stays open.
    platform::dialogs::MessageBox(this, CBookmarkFile::LengthMessage());
    return;
  }
  accept();
}
