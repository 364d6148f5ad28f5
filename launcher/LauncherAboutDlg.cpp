/*
 * Builds the launcher's about box by hand: an icon, two GBK lines of text and an OK button at
 * fixed pixel positions in a window of fixed size. The OK button is the default button and accepts
 * the dialog, which ends the exec() run by DoModal.
 */
#include "launcher/LauncherAboutDlg.h"

#include "res/launcher/LauncherArt.h"
#include "platform/GbkText.h"
#include "res/LauncherIds.h"

#include <QLabel>
#include <QPushButton>

// Template of 235 x 70 dialog units at about 1.5 pixels each.
CLauncherAboutDlg::CLauncherAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  // The dialog and its OK button carry their resource ids, written as numbers, as object names.
  setObjectName(QString::number(res::IDD_LAUNCHER_ABOUT));
  setWindowTitle(platform::GbkToQString(GBK("关于 Novarel小说下载器")));
  setFont(QFont(QStringLiteral("宋体"), 9));
  setFixedSize(353, 105);

  auto* icon = new QLabel(this);
  icon->setPixmap(DrawLauncherIcon().pixmap(32, 32));
  icon->setGeometry(16, 25, 32, 32);

  auto* name = new QLabel(platform::GbkToQString(GBK("Novarel小说下载器 1.3版")), this);
  name->setGeometry(60, 15, 179, 14);
  auto* note = new QLabel(platform::GbkToQString(GBK("更新程序文件并启动小说下载器主程序")), this);
  // Word wrap lets the longer note run onto further lines within its 179 x 35 box.
  note->setWordWrap(true);
  note->setGeometry(60, 34, 179, 35);

  auto* ok = new QPushButton(platform::GbkToQString(GBK("确定")), this);
  ok->setObjectName(QString::number(res::IDC_LAUNCHER_OK));
  ok->setGeometry(267, 10, 75, 21);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
