/*
 * A modal dialog that asks for a web address. The constructor places a label, a line edit and a
 * default button in dialog units. OnOK converts the entry to GBK and trims it. A blank entry shows
 * a message and leaves the dialog open, so m_url is set only when the dialog is accepted.
 */
#include "reader/shelf/VoiceUrlDlg.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/ShelfIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Du;

CVoiceUrlDlg::CVoiceUrlDlg(QWidget* parent) : QDialog(parent) {
  using namespace shelfid;
  setObjectName(QString::number(IDD_VOICE_URL));
  setWindowTitle(QString::fromUtf8("打开网页,语音阅读"));
  setFixedSize(Du(0, 0, 280, 60).size());
  (new QLabel(QString::fromUtf8("输入网址"), this))->setGeometry(Du(7, 7, 266, 8));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QString::number(IDC_VOICE_URL));
  m_edit->setGeometry(Du(7, 18, 266, 13));
  auto* open = new QPushButton(QString::fromUtf8("打开网址"), this);
  open->setObjectName("1");
  open->setGeometry(Du(215, 38, 58, 16));
  open->setDefault(true);
  connect(open, &QPushButton::clicked, this, &CVoiceUrlDlg::OnOK);
}

void CVoiceUrlDlg::OnOK() {
  const std::string url = TrimWhite(platform::QStringToGbk(m_edit->text()));
  if (url.empty()) {
    platform::dialogs::MessageBox(this, GBK("输入网址不能为空"));
    return;
  }
  m_url = url;
  accept();
}
