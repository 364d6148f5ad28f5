#include "novels/savepath/SetDirDlg.h"

#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/Dialogs.h"
#include "res/SaveFolderIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace savefolderid;

CSetDirDlg::CSetDirDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("设置目录"));
  auto* label = new QLabel(QStringLiteral("设置目录："), this);
  label->setObjectName(QString::number(IDC_SET_DIR_LABEL));
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QString::number(IDC_SET_DIR_EDIT));
  QPushButton* browse = platform::MakeButton(this, IDC_SET_DIR_BROWSE, "浏览");
  QPushButton* ok = platform::MakeButton(this, IDC_SET_DIR_OK, "确定");
  QPushButton* cancel = platform::MakeButton(this, IDC_SET_DIR_CANCEL, "取消");

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(m_edit, 1);
  row->addWidget(browse);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->addLayout(row);
  box->addLayout(buttons);
  resize(420, 100);

  connect(browse, &QPushButton::clicked, this, &CSetDirDlg::OnButtonBrowse);
  connect(ok, &QPushButton::clicked, this, &CSetDirDlg::OnButtonOk);
  connect(cancel, &QPushButton::clicked, this, &CSetDirDlg::OnButtonCancel);
  // Enter in the edit is the dialog's plain OK: the edit is not read, so m_strFolder
  // keeps what the caller set.
  connect(m_edit, &QLineEdit::returnPressed, this, [this] { accept(); });
}

int CSetDirDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

// The edit shows and takes the folder as the user knows it on this system (a Linux path);
// m_strFolder keeps the drive path the program works with.
void CSetDirDlg::OnInitDialog() { m_edit->setText(platform::GbkToQString(platform::fs::DisplayPath(m_strFolder))); }

std::string CSetDirDlg::BrowseForFolder() {
  std::string folder = platform::dialogs::BrowseForFolder(this, GBK("请选择目录"));
  if (folder.empty()) return "";
  if (folder.back() != '\\') folder.push_back('\\');
  // The picker may have moved the working folder; the program's files are read relative
  // to the program folder.
  EnterAppFolder();
  return folder;
}

void CSetDirDlg::OnButtonBrowse() {
  std::string folder = BrowseForFolder();
  if (!folder.empty()) m_edit->setText(platform::GbkToQString(platform::fs::DisplayPath(folder)));
}

void CSetDirDlg::OnButtonOk() {
  std::string text = TrimWhite(platform::QStringToGbk(m_edit->text()));
  if (!text.empty()) text = platform::fs::FromDisplayPath(text);
  if (!text.empty() && text.back() != '\\') text = TrimWhite(text + "\\");
  m_strFolder = text;
  accept();
}

void CSetDirDlg::OnButtonCancel() { reject(); }
