/*
 * Edits one favourite's description and URL, held as GBK strings. The caller fills
 * m_strDescription and m_strUrl before DoModal; the first show copies them into the line edits;
 * OnOK copies them back, trims them, and accepts only when both are non-empty. A refusal shows a
 * message and leaves the dialog open.
 */
#include "shell/favorites/FavoriteEditDlg.h"
#include "platform/ui/DialogUnits.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/FavoritesIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::Du;

// Strips spaces, tabs, CR and LF from both ends; all-blank input gives "". For example, " a b
// \r\n" becomes "a b".
std::string TrimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

}  // namespace

CFavoriteEditDlg::CFavoriteEditDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("增加/编辑收藏"));
  setFixedSize(Du(0, 0, 247, 108).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  (new QLabel(QString::fromUtf8("说明："), this))->setGeometry(Du(7, 14, 25, 8));
  m_editDescription = new QLineEdit(this);
  m_editDescription->setObjectName(QString::number(favid::IDC_FAV_EDIT_DESCRIPTION));
  m_editDescription->setGeometry(Du(41, 11, 199, 14));
  (new QLabel(QString::fromUtf8("网址："), this))->setGeometry(Du(7, 36, 25, 8));
  m_editUrl = new QLineEdit(this);
  m_editUrl->setObjectName(QString::number(favid::IDC_FAV_EDIT_URL));
  m_editUrl->setGeometry(Du(41, 33, 199, 14));

  auto* save = new QPushButton(QString::fromUtf8("保存"), this);
  save->setObjectName(QString::number(favid::IDOK));
  save->setGeometry(Du(42, 69, 53, 16));
  save->setDefault(true);
  // Save goes through OnOK's check instead of accepting directly.
  connect(save, &QPushButton::clicked, this, &CFavoriteEditDlg::OnOK);
  auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
  close->setObjectName(QString::number(favid::IDCANCEL));
  close->setGeometry(Du(117, 69, 53, 16));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CFavoriteEditDlg::showEvent(QShowEvent* event) {
  // The flag makes the fields load from the members on the first show only; a later show keeps
  // whatever is in the edits.
  if (!m_initialised) {
    m_initialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

bool CFavoriteEditDlg::OnInitDialog() {
  m_editDescription->setText(platform::GbkToQString(m_strDescription));
  m_editUrl->setText(platform::GbkToQString(m_strUrl));
  return true;
}

std::string CFavoriteEditDlg::CheckInput(std::string& description, std::string& url) {
  description = TrimBlanks(description);
  url = TrimBlanks(url);
  if (description.empty()) return GBK("说明不能为空");
  if (url.empty()) return GBK("网址不能为空");
  return "";
}

void CFavoriteEditDlg::OnOK() {
  // The members are overwritten before the check, so after a refusal they hold the trimmed texts
  // of that attempt.
  m_strDescription = platform::QStringToGbk(m_editDescription->text());
  m_strUrl = platform::QStringToGbk(m_editUrl->text());
  const std::string refusal = CheckInput(m_strDescription, m_strUrl);
  if (!refusal.empty()) {
    platform::dialogs::MessageBox(this, refusal);
    return;
  }
  accept();
}
