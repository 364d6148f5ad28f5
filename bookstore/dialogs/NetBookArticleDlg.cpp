/*
 * Adds, edits or deletes one article of the online bookstore, in the mode held by m_nMode (0, 1 or
 * 2), which must be set before OnInitDialog runs. OnInitDialog copies the class rows from
 * m_pClassList, sets the caption and save text, and for edit or delete fills the fields from
 * m_strRecord, m_strSourceUrl and m_strContent. The save button sends one request with the fields
 * ReadFields gathers, then tells m_pOwner on success and reports the reply. Text stays GBK
 * throughout, the content edit showing LF line ends while requests carry CR LF.
 */
#include "bookstore/dialogs/NetBookArticleDlg.h"

#include "bookstore/dialogs/NetBookDialogSupport.h"
#include "bookstore/dialogs/NetBookTransferDlgRunner.h"
#include "bookstore/panel/NetBookDlg.h"
#include "bookstore/protocol/NetBookArticleRecord.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "bookstore/protocol/NetBookRequest.h"
#include "bookstore/protocol/NetBookResultLine.h"
#include "foundation/widgets/FieldListBox.h"
#include "foundation/widgets/ImageButton.h"
#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/BookstoreIds.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace bookstoreid;
using platform::Du;

namespace {

// The edit shows line breaks as LF; the service keeps the article's CR LF.
QString ShownText(const std::string& gbk) {
  // Only a CR directly followed by LF is dropped, so "a\r\nb\rc" becomes "a\nb\rc" with the lone
  // CR kept.
  std::string lf;
  for (size_t i = 0; i < gbk.size(); ++i)
    if (!(gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n')) lf += gbk[i];
  return platform::GbkToQString(lf);
}

// A CR goes before every LF of the GBK bytes, so "a\nb" becomes "a\r\nb".
std::string StoredText(const QString& shown) {
  std::string crlf;
  for (char c : platform::QStringToGbk(shown)) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

}  // namespace

CNetBookArticleDlg::CNetBookArticleDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("网上书城 - 增加文章"));
  setFont(QFont(QStringLiteral("宋体"), 9));
  resize(Du(0, 0, 449, 350).size());

  (new QLabel(QStringLiteral("文章标题："), this))->setGeometry(Du(7, 9, 50, 10));
  m_editTitle = new QLineEdit(this);
  m_editTitle->setObjectName(QString::number(IDC_ART_TITLE));
  m_editTitle->setGeometry(Du(60, 7, 380, 14));
  (new QLabel(QStringLiteral("保存到分类："), this))->setGeometry(Du(7, 27, 52, 10));
  m_listClass = new CFieldListBox(this);
  m_listClass->setObjectName(QString::number(IDC_ART_CLASS_LIST));
  m_listClass->setGeometry(Du(60, 25, 380, 56));
  (new QLabel(QStringLiteral("引用网址："), this))->setGeometry(Du(7, 88, 50, 10));
  m_editUrl = new QLineEdit(this);
  m_editUrl->setObjectName(QString::number(IDC_ART_URL));
  m_editUrl->setGeometry(Du(60, 86, 380, 14));
  (new QLabel(QStringLiteral("文章内容："), this))->setGeometry(Du(7, 106, 50, 10));
  m_editContent = new QPlainTextEdit(this);
  m_editContent->setObjectName(QString::number(IDC_ART_CONTENT));
  m_editContent->setGeometry(Du(60, 104, 380, 214));
  m_editContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_editContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_editContent->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_btnSave = MakeNetBookButton(this, IDC_ART_SAVE, "保存文章", Du(290, 326, 70, 18));
  CImageButton* close = MakeNetBookButton(this, IDC_CLOSE, "关闭", Du(370, 326, 70, 18));

  connect(m_btnSave, &QPushButton::clicked, this, &CNetBookArticleDlg::OnButtonSave);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // The filter covers only the children that exist now, so key presses in the edits and list reach
  // eventFilter first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

CNetBookArticleDlg::~CNetBookArticleDlg() = default;

// OnInitDialog runs before exec, so the mode, class list and record must already be set; the close
// button rejects, giving IDCANCEL.
int CNetBookArticleDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

bool CNetBookArticleDlg::OnInitDialog() {
  CopyClassList();
  static const char* const kCaptions[] = {"网上书城 - 增加文章", "网上书城 - 修改文章", "网上书城 - 删除文章"};
  static const char* const kSaveTexts[] = {"保存增加", "保存修改", "保存删除"};
  // A mode outside 0 to 2 is shown as add, but OnButtonSave checks m_nMode itself and then sends
  // nothing.
  const int mode = m_nMode >= 0 && m_nMode <= 2 ? m_nMode : 0;
  setWindowTitle(QString::fromUtf8(kCaptions[mode]));
  m_btnSave->setText(QString::fromUtf8(kSaveTexts[mode]));
  // In add mode the fields stay empty and m_strArticleId is left as it was.
  if (mode == 0) return true;

  NetBookArticleRecord record(m_strRecord);
  m_editTitle->setText(platform::GbkToQString(record.Title()));
  m_editUrl->setText(platform::GbkToQString(m_strSourceUrl));
  m_editContent->setPlainText(ShownText(m_strContent));
  // The article id is kept for the edit and delete requests, which send it back.
  m_strArticleId = record.ArticleId();
  // If no row carries this class id, the selection copied from m_pClassList stays.
  SelectClassById(record.ClassId());
  if (mode == 2) {
    m_editTitle->setReadOnly(true);
    m_editUrl->setReadOnly(true);
    m_editContent->setReadOnly(true);
    m_listClass->setEnabled(false);
  }
  return true;
}

void CNetBookArticleDlg::CopyClassList() {
  m_listClass->ResetContent();
  if (!m_pClassList) return;
  for (int i = 0; i < m_pClassList->GetCount(); ++i) {
    // Each row's size hint is copied so the rows keep the source list's heights.
    int row = m_listClass->AddString(m_pClassList->GetText(i));
    m_listClass->item(row)->setSizeHint(m_pClassList->item(i)->sizeHint());
  }
  m_listClass->SetCurSel(m_pClassList->GetCurSel());
}

void CNetBookArticleDlg::SelectClassById(const std::string& classId) {
  for (int i = 0; i < m_listClass->GetCount(); ++i) {
    // A row matches only with at least three fields and the class id in field 1.
    NetBookResultLine fields(m_listClass->GetText(i));
    if (fields.FieldCount() >= 3 && fields.Field(1) == classId) {
      m_listClass->SetCurSel(i);
      return;
    }
  }
}

std::string CNetBookArticleDlg::GetServiceUrl() { return CNetBookEndpoints::GetServiceUrl(); }

void CNetBookArticleDlg::OnButtonSave() {
  if (m_nMode == 0)
    RequestAddArticle();
  else if (m_nMode == 1)
    RequestEditArticle();
  else if (m_nMode == 2)
    RequestDeleteArticle();
}

bool CNetBookArticleDlg::ReadFields(Fields& fields) {
  fields.title = platform::QStringToGbk(m_editTitle->text());
  fields.url = platform::QStringToGbk(m_editUrl->text());
  fields.content = StoredText(m_editContent->toPlainText());
  // With nothing selected an empty line is parsed, which has fewer than two fields and so brings
  // the error message; field 0 is the class's user id, field 1 the class id.
  NetBookResultLine category(m_listClass->GetCurSel() >= 0 ? m_listClass->GetText(m_listClass->GetCurSel()) : "");
  if (category.FieldCount() < 2) {
    platform::dialogs::MessageBox(this, platform::Utf8ToGbk("数据出错"));
    return false;
  }
  fields.classUserId = category.Field(0);
  fields.classId = category.Field(1);
  return true;
}

void CNetBookArticleDlg::RequestAddArticle() {
  Fields f;
  if (!ReadFields(f)) return;
  // alive turns null if the dialog is destroyed while the request runs, and then nothing of the
  // dialog is touched afterwards.
  QPointer<CNetBookArticleDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(
      this, m_pRunner, CNetBookRequest::AddArticle(GetServiceUrl(), f.title, f.classUserId, f.classId, f.url, f.content));
  if (!alive) return;
  // The owner gets the reply line's fields 1 to 6 joined, as the new article's record.
  if (reply.IsOk() && m_pOwner) m_pOwner->AddArticle(reply.m_line.JoinFields(1, 6));
  ReportNetBookReply(this, reply);
}

void CNetBookArticleDlg::RequestEditArticle() {
  Fields f;
  if (!ReadFields(f)) return;
  QPointer<CNetBookArticleDlg> alive(this);
  NetBookReply reply =
      SendNetBookRequest(this, m_pRunner,
                         CNetBookRequest::EditArticle(GetServiceUrl(), f.title, f.classUserId, f.classId,
                                                      m_strArticleId, f.url, f.content));
  if (!alive) return;
  // The old record m_strRecord is replaced by the one built from the reply.
  if (reply.IsOk() && m_pOwner) m_pOwner->UpdateArticle(m_strRecord, reply.m_line.JoinFields(1, 6));
  ReportNetBookReply(this, reply);
}

void CNetBookArticleDlg::RequestDeleteArticle() {
  Fields f;
  // Delete still reads the fields, so it too stops with an error when no class row is selected.
  if (!ReadFields(f)) return;
  QPointer<CNetBookArticleDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(
      this, m_pRunner, CNetBookRequest::DeleteArticle(GetServiceUrl(), f.title, f.classUserId, f.classId, m_strArticleId));
  if (!alive) return;
  if (reply.IsOk() && m_pOwner) m_pOwner->RemoveArticle(m_strRecord);
  ReportNetBookReply(this, reply);
}

bool CNetBookArticleDlg::eventFilter(QObject* watched, QEvent* event) {
  // Escape never closes the dialog; Enter breaks lines in the content and does nothing in
  // the other fields (no button is a default one), so only the save button sends.
  if (IsNetBookKeyDown(event, false)) return true;
  return QDialog::eventFilter(watched, event);
}

void CNetBookArticleDlg::keyPressEvent(QKeyEvent* event) {
  // Keys sent to the dialog itself follow the same rule as those to its children.
  if (IsNetBookKeyDown(event, false)) return;
  QDialog::keyPressEvent(event);
}
