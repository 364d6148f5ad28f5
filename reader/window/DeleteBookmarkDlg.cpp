/*
 * Copies the bookmark file into m_lines and lists each line. Each click of 删除 removes the selected
 * row from both m_lines and the list. The file is written only from DestroyWindow, which the
 * destructor calls; m_destroyed stops a second run, and nothing is written when no bookmark was
 * deleted.
 */
#include "reader/window/DeleteBookmarkDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/ReaderIds.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using platform::Du;

CDeleteBookmarkDlg::CDeleteBookmarkDlg(const CBookmarkFile& file, QWidget* parent)
    : CReaderModalDlg(parent), m_lines(file) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("删除书签"));
  setFixedSize(Du(0, 0, 273, 227).size());
  (new QLabel(QString::fromUtf8("书签列表"), this))->setGeometry(Du(7, 7, 60, 12));
  m_list = new QListWidget(this);
  m_list->setObjectName(QString::number(readerid::IDC_BOOKMARK_LIST));
  m_list->setGeometry(Du(7, 21, 259, 175));
  auto* remove = new QPushButton(QString::fromUtf8("删除"), this);
  remove->setObjectName("1");
  remove->setDefault(true);
  remove->setGeometry(Du(70, 203, 55, 16));
  auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
  close->setObjectName("2");
  close->setGeometry(Du(150, 203, 55, 16));
  connect(remove, &QPushButton::clicked, this, &CDeleteBookmarkDlg::OnOK);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CDeleteBookmarkDlg::~CDeleteBookmarkDlg() { DestroyWindow(); }

bool CDeleteBookmarkDlg::OnInitDialog() {
  FillList();
  return true;
}

void CDeleteBookmarkDlg::FillList() {
  // m_lines is filled again and the list rebuilt from it, so list rows and kept lines start out
  // with the same indexes.
  m_lines.Fill();
  m_list->clear();
  for (const std::string& text : m_lines.Texts()) m_list->addItem(platform::GbkToQString(text));
}

bool CDeleteBookmarkDlg::DestroyWindow() {
  if (m_destroyed) return false;
  m_destroyed = true;
  // With no deletions the file is left untouched.
  if (m_lines.Deleted() > 0) WriteFile();
  m_lines.Clear();
  m_list->clear();
  return true;
}

int CDeleteBookmarkDlg::WriteFile() { return m_lines.WriteFile(); }

void CDeleteBookmarkDlg::OnOK() {
  const int row = m_list->currentRow();
  // A current row that is not selected, or a Delete that returns nonzero, gets the same message,
  // and nothing is removed.
  if (row < 0 || !m_list->item(row)->isSelected() || m_lines.Delete(row) != 0) {
    platform::dialogs::MessageBox(this, CBookmarkFile::NoSelectionMessage());
    return;
  }
  // takeItem detaches the row and delete frees it, and the rows below it move up one.
  delete m_list->takeItem(row);
}
