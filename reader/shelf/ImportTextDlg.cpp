/*
 * Builds the fixed-size import dialog from dialog units. On OK it converts the pasted text to GBK
 * with CR LF line ends and has CBookFiles save it. An empty text shows a message and keeps the
 * dialog open. A failed save shows a message and rejects, so the caller gets accept only after a
 * save.
 */
#include "reader/shelf/ImportTextDlg.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/shelf/BookFiles.h"
#include "res/ShelfIds.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::Du;

CImportTextDlg::CImportTextDlg(QWidget* parent) : QDialog(parent), m_appFolder(GetAppFolder()) {
  using namespace shelfid;
  setObjectName(QString::number(IDD_IMPORT_TEXT));
  setWindowTitle(QString::fromUtf8("导入文本"));
  setFixedSize(Du(0, 0, 400, 260).size());
  (new QLabel(QString::fromUtf8("请将要导入的文本内容输入到下框中："), this))->setGeometry(Du(7, 7, 386, 8));
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QString::number(IDC_IMPORT_EDIT));
  m_text->setGeometry(Du(7, 18, 386, 212));
  auto* ok = new QPushButton(QString::fromUtf8("导入"), this);
  ok->setObjectName("1");
  ok->setGeometry(Du(270, 237, 58, 16));
  connect(ok, &QPushButton::clicked, this, &CImportTextDlg::OnOK);
  auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
  cancel->setObjectName("2");
  cancel->setGeometry(Du(335, 237, 58, 16));
  connect(cancel, &QPushButton::clicked, this, &CImportTextDlg::reject);
}

void CImportTextDlg::OnOK() {
  // A multi-line edit holds CR LF line ends.
  std::string text = platform::QStringToGbk(m_text->toPlainText().replace('\n', QStringLiteral("\r\n")));
  if (text.empty()) {
    platform::dialogs::MessageBox(this, GBK("导入文字内容不能为空。"));
    return;
  }
  // Unlike the empty case, a failed save also closes the dialog, as rejected.
  if (!CBookFiles(m_appFolder).SaveImportedText(text)) {
    platform::dialogs::MessageBox(this, GBK("保存失败"));
    reject();
    return;
  }
  accept();
}
