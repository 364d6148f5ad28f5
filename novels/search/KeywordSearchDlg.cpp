/*
 * Shows the keyword taken from the handed-over text and, on Search, passes the trimmed keyword to
 * m_search and closes with IDOK. DoModal fills the edit from m_commandLine before the dialog runs,
 * so the caller sets that field first. Enter and Escape are swallowed both in the dialog and,
 * through the event filter, in the edit. The dialog therefore ends through the Search button or
 * the close box.
 */
#include "novels/search/KeywordSearchDlg.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/KeywordSearchIds.h"
#include "foundation/host/PanelHost.h"
#include "platform/ui/DialogKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace keywordid;

CKeywordSearchDlg::CKeywordSearchDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("输入小说关键字，搜索小说"));
  auto* label = new QLabel(QStringLiteral("输入小说关键字，搜索小说，多个关键字可用空格分开"), this);
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QString::number(IDC_KEYWORD_EDIT));
  m_edit->installEventFilter(this);
  auto* search = new QPushButton(QStringLiteral("搜索"), this);
  search->setObjectName(QString::number(IDC_KEYWORD_SEARCH));
  // With autoDefault off, Enter never presses Search; searching takes a click.
  search->setAutoDefault(false);
  auto* note = new QLabel(QStringLiteral("搜索结果包括Web服务器与PP(点对点)结果"), this);
  auto* box = new QVBoxLayout(this);
  box->addWidget(label);
  box->addWidget(m_edit);
  box->addWidget(search, 0, Qt::AlignRight);
  box->addWidget(note);
  resize(441, 174);  // 294 x 116 dialog units
  connect(search, &QPushButton::clicked, this, &CKeywordSearchDlg::OnButtonSearch);
  // With no frame host the search is dropped, yet OnButtonSearch still accepts.
  m_search = [](const std::string& keyword) {
    if (IFrameHost* frame = FrameHost()) frame->SearchFromNavBar(keyword);
  };
}

std::string CKeywordSearchDlg::KeywordFromCommandLine(const std::string& commandLine) {
  std::string keyword;
  // compare clips at the text's end, so short texts are fine. "KEY:三国" gives "三国", while "KEY:" or
  // any other text falls back to the default keyword.
  if (commandLine.compare(0, 4, "KEY:") == 0) keyword = commandLine.substr(4);
  if (keyword.empty()) keyword = GBK("明朝");
  return keyword;
}

int CKeywordSearchDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

void CKeywordSearchDlg::OnInitDialog() {
  m_edit->setText(platform::GbkToQString(KeywordFromCommandLine(m_commandLine)));
}

void CKeywordSearchDlg::OnButtonSearch() {
  const std::string keyword = TrimWhite(platform::QStringToGbk(m_edit->text()));
  // An empty or all-blank entry keeps the dialog open.
  if (keyword.empty()) {
    platform::dialogs::MessageBox(this, GBK("请输入搜索关键字"), GBK("Novarel小说下载器"));
    return;
  }
  if (m_search) m_search(keyword);
  accept();
}

void CKeywordSearchDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape neither search nor close; the close box cancels.
  if (platform::IsEnterOrEscapeKey(event)) return;
  QDialog::keyPressEvent(event);
}

bool CKeywordSearchDlg::eventFilter(QObject* watched, QEvent* event) {
  if (platform::IsEnterOrEscapeKey(event)) return true;
  return QDialog::eventFilter(watched, event);
}
