/*
 * The bookstore panel: logs an account in, lists its categories and, for the selected category,
 * its articles, and opens the category and article dialogs. m_classes and m_articles hold the
 * records; the category list box mirrors m_classes row for row, and the article list is rebuilt
 * from m_articles for the selected category, each row keeping its record in column 3. The dialogs
 * call back AddClass, UpdateSelectedClass, RemoveSelectedClass and the article methods, which
 * update the records and refill the lists. A one-shot timer loads the public account's data once
 * the event loop runs, and the remember-account setting is saved whenever it or the account
 * changes and on destruction.
 */
#include "bookstore/panel/NetBookDlg.h"

#include "bookstore/dialogs/NetBookArticleDlg.h"
#include "bookstore/dialogs/NetBookClassDlg.h"
#include "bookstore/dialogs/NetBookDialogSupport.h"
#include "bookstore/dialogs/NetBookRegisterDlg.h"
#include "bookstore/dialogs/NetBookTransferDlgRunner.h"
#include "bookstore/protocol/NetBookArticleLoader.h"
#include "bookstore/protocol/NetBookArticleRecord.h"
#include "bookstore/protocol/NetBookArticleTrailer.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "bookstore/protocol/NetBookRequest.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/host/PanelHost.h"
#include "foundation/text/TextUtils.h"
#include "foundation/widgets/FieldListBox.h"
#include "foundation/widgets/ImageButton.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/Dialogs.h"
#include "res/BookstoreIds.h"

#include <QCheckBox>
#include "foundation/widgets/GroupBox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimerEvent>

#include <algorithm>
#include <cstdlib>

using namespace bookstoreid;

namespace {

// Each category row's height in pixels, set on every item the list box gets.
constexpr int kClassRowHeight = 20;
// The title column holds the whole article record; ArticleRecordAt reads it back, so the buttons
// act on the record stored in the row.
constexpr int kRecordColumn = 3;

using platform::Control;

// Builds a QString from UTF-8 source text.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// UTF-8 source text to GBK, the encoding every Set and Message method takes.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// The edit's text in GBK.
std::string Text(const QLineEdit* edit) { return platform::QStringToGbk(edit->text()); }

// Text colour as given on a fixed light grey, used as both the window and the input background.
void SetColours(QWidget* w, const QColor& text) {
  QPalette pal = w->palette();
  const QColor back(0xF0, 0xF0, 0xF0);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::Base, back);
  w->setPalette(pal);
}

// The width of the browser strip from [BUTTON_MYNET_BOOK_WIDTH]: 1..1000, else 300.
int BrowserWidthFromConfig() {
  // atoi gives 0 for a missing or non-numeric value, so "abc", "0" and "1200" all fall back to
  // 300.
  int width = std::atoi(ReadMainConfigValue("[BUTTON_MYNET_BOOK_WIDTH]").c_str());
  return width < 1 || width > 1000 ? 300 : width;
}

}  // namespace

CNetBookDlg::CNetBookDlg(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(IDD));
  // The panel starts hidden; its page shows it.
  hide();  // a child that the page shows
  OnInitDialog();
}

CNetBookDlg::~CNetBookDlg() {
  // DestroyWindow may already have run; m_bDestroyed keeps the config from being saved twice.
  if (!m_bDestroyed) DestroyWindow();
}

// A second call returns false and does nothing; the first saves the config, stops any pending
// timer and hides the panel.
bool CNetBookDlg::DestroyWindow() {
  if (m_bDestroyed) return false;
  m_bDestroyed = true;
  SaveConfig();
  if (m_timerId) killTimer(m_timerId);
  m_timerId = 0;
  hide();
  return true;
}

void CNetBookDlg::OnInitDialog() {
  setAutoFillBackground(true);
  setFont(QFont(Q("宋体"), 9));
  // The size is set while m_bReady is 0, so this resize lays nothing out.
  resize(813, 576);  // 542 x 384 dialog units

  m_groupAccount = Control(this, IDC_NB_ACCOUNT_GROUP, new CGroupBox(Q("我的网上书城")));
  m_editLoginState = Control(this, IDC_NB_LOGIN_STATE, new QLineEdit);
  m_editLoginState->setReadOnly(true);
  m_editLoginState->setFrame(false);
  m_labelAccount = Control(this, IDC_NB_ACCOUNT_LABEL, new QLabel(Q("账号")));
  m_editAccount = Control(this, IDC_NB_ACCOUNT, new QLineEdit);
  m_labelPassword = Control(this, IDC_NB_PASSWORD_LABEL, new QLabel(Q("密码")));
  m_editPassword = Control(this, IDC_NB_PASSWORD, new QLineEdit);
  m_editPassword->setEchoMode(QLineEdit::Password);
  m_btnLogin = Control(this, IDC_NB_LOGIN, new CImageButton(Q("登录")));
  m_checkRemember = Control(this, IDC_NB_REMEMBER, new QCheckBox(Q("记住账号")));
  m_btnRegister = Control(this, IDC_NB_REGISTER, new CImageButton(Q("注册网上书城")));
  m_groupClass = Control(this, IDC_NB_CLASS_GROUP, new CGroupBox(Q("我的书城分类")));
  m_btnAddClass = Control(this, IDC_NB_ADD_CLASS, new CImageButton(Q("增加")));
  m_btnEditClass = Control(this, IDC_NB_EDIT_CLASS, new CImageButton(Q("修改")));
  m_btnDeleteClass = Control(this, IDC_NB_DELETE_CLASS, new CImageButton(Q("删除")));
  m_listClass = Control(this, IDC_NB_CLASS_LIST, new CFieldListBox);
  m_groupArticle = Control(this, IDC_NB_ARTICLE_GROUP,
                           new CGroupBox(Q("我的文章列表 (网上书城 上传你的文章,随时随地方便查看)")));
  m_btnAddArticle = Control(this, IDC_NB_ADD_ARTICLE, new CImageButton(Q("增加文章")));
  m_btnEditArticle = Control(this, IDC_NB_EDIT_ARTICLE, new CImageButton(Q("编辑文章")));
  m_btnDeleteArticle = Control(this, IDC_NB_DELETE_ARTICLE, new CImageButton(Q("删除文章")));
  m_listArticle = Control(this, IDC_NB_ARTICLE_LIST, new CStyledListCtrl);
  m_listArticle->setSelectionMode(QAbstractItemView::SingleSelection);
  m_editStatus = Control(this, IDC_NB_STATUS, new QLineEdit);
  m_editStatus->setReadOnly(true);
  m_editStatus->setFrame(false);
  m_btnPublicData = Control(this, IDC_NB_PUBLIC_DATA, new QPushButton(Q("无用户登录 ")));
  // The public-data button stays hidden; its handler reloads the public account's data.
  m_btnPublicData->hide();
  // The group boxes are frames only: the controls above them must stay clickable.
  for (QGroupBox* group : {m_groupAccount, m_groupClass, m_groupArticle}) group->lower();

  connect(m_btnRegister, &QPushButton::clicked, this, [this] { OnButtonRegister(); });
  connect(m_checkRemember, &QCheckBox::clicked, this, [this] { OnButtonRemember(); });
  connect(m_btnLogin, &QPushButton::clicked, this, [this] { OnButtonLogin(); });
  connect(m_listArticle, &CStyledListCtrl::RowClicked, this,
          [this](int row, int column) { OnClickArticleList(row, column); });
  connect(m_btnAddArticle, &QPushButton::clicked, this, [this] { OnButtonAddArticle(); });
  connect(m_btnAddClass, &QPushButton::clicked, this, [this] { OnButtonAddClass(); });
  connect(m_btnEditClass, &QPushButton::clicked, this, [this] { OnButtonEditClass(); });
  connect(m_btnDeleteClass, &QPushButton::clicked, this, [this] { OnButtonDeleteClass(); });
  // Programmatic changes to the category list run under a QSignalBlocker and refill the article
  // list themselves where needed; only user changes arrive here.
  connect(m_listClass, &QListWidget::currentRowChanged, this, [this] { OnSelchangeClassList(); });
  connect(m_btnEditArticle, &QPushButton::clicked, this, [this] { OnButtonEditArticle(); });
  connect(m_btnDeleteArticle, &QPushButton::clicked, this, [this] { OnButtonDeleteArticle(); });
  connect(m_btnPublicData, &QPushButton::clicked, this, [this] { LoadPublicData(); });

  m_nBrowserWidth = BrowserWidthFromConfig();
  SetLoginState(G("未登录账号[NONE]"));
  m_listArticle->InsertColumn(0, G("类型"), 60);
  m_listArticle->InsertColumn(1, G("操作"), 60);
  m_listArticle->InsertColumn(2, G("操作"), 60);
  m_listArticle->InsertColumn(3, G("标题"), 240);
  m_listArticle->m_columnCount = 4;
  m_listArticle->m_rowStyle = 10;
  ApplyColours();
  // The remembered account and check state are loaded only after those controls exist.
  LoadConfig();
  // LayoutControls returns early until this flag is set, so the geometry is applied only once
  // every control exists.
  m_bReady = 1;
  LayoutControls();
  // The timer fires once: OnTimer kills it before loading, so the public data is fetched after
  // construction returns and events are running.
  m_timerId = startTimer(kStartTimerMs);
}

void CNetBookDlg::ApplyColours() {
  // The login line blue, the labels, frames, check box and status line black, all on the
  // panel's grey; the edits and lists keep their own colours.
  SetColours(this, Qt::black);
  SetColours(m_editLoginState, QColor(0, 0, 0xF0));
  for (QWidget* w : std::initializer_list<QWidget*>{m_labelAccount, m_labelPassword, m_checkRemember, m_editStatus,
                                                     m_groupAccount, m_groupClass, m_groupArticle})
    SetColours(w, Qt::black);
}

void CNetBookDlg::LayoutControls() {
  if (!m_bReady) return;
  // With the initial 813 x 576 size: r 808, b 571 and g 549, so the status line sits at y 553 and
  // the article group is 579 wide.
  const int l = 5, t = 5, r = width() - 5, b = height() - 5;
  const int g = b - 22;
  m_editStatus->setGeometry(l, b - 18, r - l, 18);
  m_groupArticle->setGeometry(l + 224, t, r - l - 224, g - t);
  m_btnAddArticle->setGeometry(l + 232, t + 16, 80, 22);
  m_btnEditArticle->setGeometry(l + 316, t + 16, 80, 22);
  m_btnDeleteArticle->setGeometry(l + 400, t + 16, 80, 22);
  // The std::max calls keep sizes from going negative on a small panel; at 813 x 576 the article
  // list is 563 x 494.
  m_listArticle->setGeometry(l + 232, t + 42, std::max(0, r - l - 240), std::max(0, g - t - 50));
  m_groupAccount->setGeometry(l, t, 220, 132);
  m_editLoginState->setGeometry(l + 8, t + 19, 204, 13);
  m_labelAccount->setGeometry(l + 8, t + 38, 28, 18);
  m_editAccount->setGeometry(l + 37, t + 38, 111, 18);
  m_labelPassword->setGeometry(l + 8, t + 63, 28, 13);
  m_editPassword->setGeometry(l + 37, t + 60, 111, 18);
  m_btnLogin->setGeometry(l + 152, t + 47, 60, 22);
  m_checkRemember->setGeometry(l + 37, t + 82, 80, 18);
  m_btnRegister->setGeometry(l + 37, t + 104, 80, 22);
  m_groupClass->setGeometry(l, t + 136, 220, std::max(0, g - t - 136));
  m_btnAddClass->setGeometry(l + 8, t + 152, 50, 22);
  m_btnEditClass->setGeometry(l + 62, t + 152, 50, 22);
  m_btnDeleteClass->setGeometry(l + 116, t + 152, 50, 22);
  // At the initial size the category list is 204 x 358.
  m_listClass->setGeometry(l + 8, t + 178, 204, std::max(0, g - t - 186));
  update();
}

void CNetBookDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void CNetBookDlg::timerEvent(QTimerEvent* event) {
  OnTimer(event->timerId());
  QWidget::timerEvent(event);
}

void CNetBookDlg::OnTimer(int timerId) {
  // Ignores other timers and any event after the one-shot timer was killed.
  if (timerId != m_timerId || m_timerId == 0) return;
  killTimer(m_timerId);
  m_timerId = 0;
  LoadPublicData();
}

// A page's own frame host takes precedence; without a page the global FrameHost is used.
IFrameHost* CNetBookDlg::Frame() const { return m_pPage ? m_pPage->Frame() : FrameHost(); }

void CNetBookDlg::SetStatus(const std::string& textGbk) { m_editStatus->setText(platform::GbkToQString(textGbk)); }

void CNetBookDlg::SetLoginState(const std::string& textGbk) {
  m_editLoginState->setText(platform::GbkToQString(textGbk));
}

void CNetBookDlg::Message(const std::string& textGbk) { platform::dialogs::MessageBox(this, textGbk); }

// ---- the remembered account ----

int CNetBookDlg::LoadConfig() {
  CConfigTemplate config;
  config.Load(kConfigFile);
  m_editAccount->setText(platform::GbkToQString(config.GetValue("[USER]")));
  // Only the exact value 1 checks the box; a missing file or key leaves it unchecked.
  m_checkRemember->setChecked(std::atoi(config.GetValue("[SAVE]").c_str()) == 1);
  return 0;
}

int CNetBookDlg::SaveConfig() {
  const bool remember = m_checkRemember->isChecked();
  // With the box checked and account reader, the file reads "[SAVE]\r\n1\r\n[USER]\r\nreader\r\n";
  // unchecked, only the [SAVE] block is written, so the account is forgotten.
  std::string text = "[SAVE]\r\n" + std::string(remember ? "1" : "0") + "\r\n";
  if (remember) {
    const std::string account = TrimWhite(Text(m_editAccount));
    if (!account.empty()) text += "[USER]\r\n" + account + "\r\n";
  }
  // A fresh installation has no data\netbook\ yet; a file that cannot be written is
  // skipped.
  platform::fs::CreateFolder("data");
  platform::fs::CreateFolder("data\\netbook");
  platform::fs::WriteFileAtomic(kConfigFile, text);
  return 0;
}

// ---- requests ----

std::string CNetBookDlg::GetServiceUrl() { return CNetBookEndpoints::GetServiceUrl(); }

int CNetBookDlg::LoadArticleText(const std::string& contentRef, std::string& text) {
  return RunLoader(&CNetBookArticleLoader::LoadArticleText, contentRef, text);
}

int CNetBookDlg::FetchArticleText(const std::string& contentUrl, std::string& text) {
  return RunLoader(&CNetBookArticleLoader::FetchArticleText, contentUrl, text);
}

// The loader uses the injected runner, or a transfer dialog over this panel when none is set, plus
// the panel's cache; any message it returns is shown afterwards.
int CNetBookDlg::RunLoader(int (CNetBookArticleLoader::*load)(const std::string&, std::string&, std::string&),
                           const std::string& reference, std::string& text) {
  QPointer<CNetBookDlg> alive(this);
  CNetBookTransferDlgRunner dialogRunner(this);
  CNetBookArticleLoader loader(m_pRunner ? *m_pRunner : dialogRunner, m_cache);
  std::string message;
  int result = (loader.*load)(reference, text, message);
  // The panel died during the transfer: the load counts as failed (1) and nothing is shown.
  if (!alive) return 1;
  if (!message.empty()) Message(message);
  return result;
}

std::string CNetBookDlg::GetArticleBody(const std::string& text) { return NetBookArticleTrailer::GetArticleBody(text); }

std::string CNetBookDlg::GetArticleSourceUrl(const std::string& text) {
  return NetBookArticleTrailer::GetArticleSourceUrl(text);
}

void CNetBookDlg::OnButtonLogin() {
  std::string account = Text(m_editAccount);
  std::string password = Text(m_editPassword);
  // Only the password is checked here; an empty account still goes to the service.
  if (password.empty()) {
    Message(G("密码不能为空"));
    return;
  }
  SetLoginState(G("登录中,请稍后..."));
  SetStatus(G("登录中,请稍后..."));

  CNetBookRequest request = CNetBookRequest::Login(GetServiceUrl(), account, password);
  // The local password is wiped once the request holds it; the request URL is wiped right after
  // sending.
  WipeSecret(password);
  QPointer<CNetBookDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(this, m_pRunner, request);
  WipeSecret(request.m_strUrl);  // the query carries the password
  if (!alive) return;

  // No reply or bad data keeps m_strUserId, so the previous login stays in effect; only a failed
  // answer clears it.
  switch (reply.Status()) {
    case kNetBookNoReply:
      SetLoginState(reply.Message());
      Message(reply.Message());
      return;
    case kNetBookBadData:
      SetLoginState(reply.Message());
      SetStatus(reply.Message());
      Message(reply.Message());
      return;
    case kNetBookFailed:
      m_strUserId.clear();  // any well-formed answer logs the previous user out
      SetLoginState(reply.Field(2));
      SetStatus(reply.Field(2));
      Message(reply.Field(2));
      return;
    case kNetBookOk:
      break;
  }
  // Field 1 is the user id that CheckLoggedIn tests, field 2 the text for the login line.
  m_strUserId = reply.Field(1);
  SetLoginState(reply.Field(2));
  SetClasses(reply.m_classes);
  SetArticles(reply.m_articles);
  // The system articles are appended after the account's own, so both are shown when they belong
  // to the selected category.
  m_articles.Append(static_cast<int>(reply.m_sysArticles.size()), reply.m_sysArticles.data());
  FillArticleList();
  SetStatus(G("登录成功"));
}

// Loads the public account's categories and system articles; m_strUserId is untouched, so the edit
// buttons still demand a login.
void CNetBookDlg::LoadPublicData() {
  QPointer<CNetBookDlg> alive(this);
  NetBookReply reply = SendNetBookRequest(
      this, m_pRunner, CNetBookRequest::PublicData(GetServiceUrl(), CNetBookEndpoints::GetPublicAccount()));
  if (!alive) return;
  switch (reply.Status()) {
    case kNetBookNoReply:
      Message(reply.Message());
      return;
    case kNetBookBadData:
      // Bad data is dropped without a message.
      return;
    case kNetBookFailed:
      SetStatus(reply.Message());
      Message(reply.Message());
      return;
    case kNetBookOk:
      break;
  }
  SetClasses(reply.m_classes);
  // The public view lists only the system articles.
  SetArticles(reply.m_sysArticles);
  FillArticleList();
  SetStatus(G("取数据完成"));
}

// ---- the lists ----

void CNetBookDlg::SetClasses(const std::vector<std::string>& lines) {
  // The records are replaced, the list box rebuilt and row 0 selected with signals blocked, so
  // callers must call FillArticleList themselves.
  m_classes.SetAll(static_cast<int>(lines.size()), lines.data());
  FillClassListBox();
  QSignalBlocker quiet(m_listClass);
  m_listClass->SetCurSel(0);
}

void CNetBookDlg::SetArticles(const std::vector<std::string>& lines) {
  // Only the records change; the article list is refilled by the caller.
  m_articles.SetAll(static_cast<int>(lines.size()), lines.data());
}

void CNetBookDlg::FillClassListBox() {
  // The rebuild emits no selection changes; the article list is refilled by the callers.
  QSignalBlocker quiet(m_listClass);
  m_listClass->ResetContent();
  for (int i = 0; i < m_classes.m_count; ++i) {
    int row = m_listClass->AddString(m_classes.m_items[i]);
    m_listClass->item(row)->setSizeHint(QSize(0, kClassRowHeight));
  }
}

void CNetBookDlg::FillArticleList() {
  m_listArticle->DeleteAllItems();
  // With no category selected the list stays empty: rows of a category that is gone
  // would let the buttons act on stale records.
  const int sel = m_listClass->GetCurSel();
  if (sel < 0) return;
  // Rows are kept only for records whose category matches this class id; GetIfInClass gives an
  // empty string for the others.
  const std::string classId = m_classes.GetClassIdAt(sel);
  for (int i = 0; i < m_articles.m_count; ++i) {
    const std::string record = m_articles.GetIfInClass(i, classId);
    if (record.empty()) continue;
    // Columns 1 and 2 are the click targets that OnClickArticleList acts on.
    int row = m_listArticle->InsertItem(m_listArticle->GetItemCount(), G("文章"));
    m_listArticle->SetItemText(row, 1, G("本机打开"));
    m_listArticle->SetItemText(row, 2, G("网络浏览"));
    m_listArticle->SetItemText(row, kRecordColumn, record);
  }
}

void CNetBookDlg::OnSelchangeClassList() { FillArticleList(); }

int CNetBookDlg::AddClass(const std::string& record) {
  // The new row goes to the end with signals blocked; the selection and the article list are
  // unchanged.
  QSignalBlocker quiet(m_listClass);
  int row = m_listClass->AddString(record);
  m_listClass->item(row)->setSizeHint(QSize(0, kClassRowHeight));
  m_classes.Add(record);
  return 0;
}

int CNetBookDlg::UpdateSelectedClass(const std::string& record) {
  const int i = m_listClass->GetCurSel();
  if (i < 0) return 1;
  QSignalBlocker quiet(m_listClass);
  // The record changes in place; the list row is rebuilt through AddString and moved back to index
  // i. With 3 rows and i 1, the take leaves 2, AddString appends at 2, and that item is reinserted
  // at 1.
  m_classes.SetAt(i, record);
  delete m_listClass->takeItem(i);
  int last = m_listClass->AddString(record);
  QListWidgetItem* item = m_listClass->takeItem(last);
  item->setSizeHint(QSize(0, kClassRowHeight));
  m_listClass->insertItem(i, item);
  // The selection is restored with signals blocked; the article list is not refilled.
  m_listClass->SetCurSel(i);
  return 0;
}

int CNetBookDlg::RemoveSelectedClass() {
  const int i = m_listClass->GetCurSel();
  if (i < 0) return 1;
  {
    QSignalBlocker quiet(m_listClass);
    delete m_listClass->takeItem(i);
    const int count = m_listClass->GetCount();
    // The selection stays at the same index or moves to the new last row: deleting row 2 of 3
    // selects row 1, and deleting the only row leaves none.
    m_listClass->SetCurSel(count == 0 ? -1 : std::min(i, count - 1));
  }
  // The record is removed after the list row, so the list and m_classes keep the same indexes;
  // FillArticleList then shows the newly selected category, or nothing.
  m_classes.RemoveAt(i);
  FillArticleList();
  return 0;
}

int CNetBookDlg::AddArticle(const std::string& record) {
  // Each article change updates m_articles, then rebuilds the list for the selected category.
  m_articles.Add(record);
  FillArticleList();
  return 0;
}

int CNetBookDlg::UpdateArticle(const std::string& oldRecord, const std::string& newRecord) {
  m_articles.Replace(oldRecord, newRecord);
  FillArticleList();
  return 0;
}

int CNetBookDlg::RemoveArticle(const std::string& record) {
  m_articles.Remove(record);
  FillArticleList();
  return 0;
}

std::string CNetBookDlg::ArticleRecordAt(int row) const {
  // An out-of-range row gives an empty record, which NetBookArticleRecord treats as invalid.
  if (row < 0 || row >= m_listArticle->GetItemCount()) return "";
  return m_listArticle->GetItemText(row, kRecordColumn);
}

// ---- opening an article ----

void CNetBookDlg::OnClickArticleList(int row, int column) {
  // The click acts only while a row is selected; columns 0 and 3 do nothing.
  if (m_listArticle->GetSelectedRow() < 0 || row < 0) return;
  NetBookArticleRecord record(ArticleRecordAt(row));
  if (!record.IsValid()) return;
  if (column == 1)
    OpenArticleLocal(row);
  else if (column == 2)
    ReadArticleOnline(row);
}

void CNetBookDlg::OpenArticleLocal(int row) {
  NetBookArticleRecord record(ArticleRecordAt(row));
  if (!record.IsValid()) return;
  QPointer<CNetBookDlg> alive(this);
  std::string text;
  // The load may run a modal transfer, so the panel's survival is checked before Frame is called.
  if (LoadArticleText(record.ContentRef(), text) != 0 || !alive) return;
  // The frame receives the title, the full record line and a pointer to the loaded text.
  if (IFrameHost* frame = Frame()) frame->OpenArticlePage(record.Title(), record.m_strLine, &text);
}

void CNetBookDlg::ReadArticleOnline(int row) {
  NetBookArticleRecord record(ArticleRecordAt(row));
  if (!record.IsValid()) return;
  // Reading online loads nothing here; the frame opens the service's read page for the record's
  // read id.
  if (IFrameHost* frame = Frame()) frame->OpenUrlInNewPage(CNetBookEndpoints::GetReadPageUrl(record.ReadId()));
}

// ---- buttons ----

bool CNetBookDlg::CheckLoggedIn() {
  // Being logged in means holding a user id, which only a successful login sets.
  if (!m_strUserId.empty()) return true;
  Message(G("请先登录账号,若无账号,请先注册账号"));
  return false;
}

void CNetBookDlg::OnButtonAddClass() {
  if (!CheckLoggedIn()) return;
  // Adding passes an empty record, which the class dialog does not read in mode 0.
  RunClassDlg(0, "");
}

void CNetBookDlg::OnButtonEditClass() { EditSelectedClass(1); }

void CNetBookDlg::OnButtonDeleteClass() { EditSelectedClass(2); }

void CNetBookDlg::EditSelectedClass(int mode) {
  if (!CheckLoggedIn()) return;
  const int sel = m_listClass->GetCurSel();
  if (sel < 0) return;
  // The list box text is the record itself, the one the class dialog parses.
  const std::string record = m_listClass->GetText(sel);
  if (record.empty()) return;
  RunClassDlg(mode, record);
}

void CNetBookDlg::OnButtonAddArticle() {
  if (!CheckLoggedIn()) return;
  // Without a selected category, the button does nothing and shows no message.
  if (m_listClass->GetCurSel() < 0) return;
  RunArticleDlg(0, "", "", "");
}

void CNetBookDlg::OnButtonEditArticle() { EditSelectedArticle(1); }

void CNetBookDlg::OnButtonDeleteArticle() { EditSelectedArticle(2); }

void CNetBookDlg::EditSelectedArticle(int mode) {
  if (!CheckLoggedIn()) return;
  const int row = m_listArticle->GetSelectedRow();
  if (row < 0) {
    Message(G(mode == 1 ? "请选择要编辑的文章" : "请选择要删除的文章"));
    return;
  }
  NetBookArticleRecord record(ArticleRecordAt(row));
  if (!record.IsValid()) return;
  // The panel's buttons refuse packed articles for both editing and deleting.
  if (record.IsPacked()) {
    Message(G("zip文件不能编辑"));
    return;
  }
  QPointer<CNetBookDlg> alive(this);
  std::string text;
  const bool loaded = LoadArticleText(record.ContentRef(), text) == 0;
  if (!alive) return;
  // Deleting sends neither URL nor content: an article whose text is gone or damaged can
  // still be deleted.
  if (!loaded && mode != 2) {
    Message(G("取文件失败"));
    return;
  }
  // After a failed load for a delete, text is empty, so the dialog gets whatever the trailer
  // helpers extract from an empty text.
  RunArticleDlg(mode, record.m_strLine, GetArticleSourceUrl(text), GetArticleBody(text));
}

int CNetBookDlg::OpenArticleDlgForReader(int mode, const std::string& record, const std::string& text) {
  // Returns 1 when it refuses and 0 once the dialog has run, whatever the dialog's outcome.
  if (!CheckLoggedIn()) return 1;
  // A packed article cannot be changed, but the reader may delete it: the service takes
  // oper 108 for it, and the panel's own buttons refuse both.
  NetBookArticleRecord article(record);
  if (mode == 1 && article.IsPacked()) {
    Message(G("zip文件不能编辑"));
    return 1;
  }
  RunArticleDlg(mode, record, GetArticleSourceUrl(text), GetArticleBody(text));
  return 0;
}

void CNetBookDlg::OnButtonRegister() {
  QPointer<CNetBookDlg> alive(this);
  // The register dialog is a child of the panel and can be destroyed with it during DoModal, so
  // both the panel and the dialog are guarded.
  QPointer<CNetBookRegisterDlg> dlg = new CNetBookRegisterDlg(this);
  dlg->m_pRunner = m_pRunner;
  const int answer = dlg->DoModal();
  if (!alive) return;  // the dialog went with the panel
  const std::string account = dlg ? dlg->m_strAccount : std::string();
  delete dlg.data();
  if (answer != platform::dialogs::IDOK) return;
  m_editAccount->setText(platform::GbkToQString(account));
  // The new account goes into the login edit; SaveConfig stores it only while the remember box is
  // checked.
  SaveConfig();
}

// A click on the check box saves at once, so unchecking forgets the stored account immediately.
void CNetBookDlg::OnButtonRemember() { SaveConfig(); }

void CNetBookDlg::RunClassDlg(int mode, const std::string& record) {
  QPointer<CNetBookDlg> alive(this);
  QPointer<CNetBookClassDlg> dlg = new CNetBookClassDlg(this);
  dlg->m_nMode = mode;
  dlg->m_pOwner = this;
  dlg->m_strRecord = record;
  dlg->m_strUserId = m_strUserId;
  dlg->m_pRunner = m_pRunner;
  dlg->DoModal();
  // When the panel is gone, the dialog, its child, went with it, so nothing is left to delete.
  if (alive) delete dlg.data();
}

void CNetBookDlg::RunArticleDlg(int mode, const std::string& record, const std::string& sourceUrl,
                                const std::string& content) {
  QPointer<CNetBookDlg> alive(this);
  QPointer<CNetBookArticleDlg> dlg = new CNetBookArticleDlg(this);
  dlg->m_nMode = mode;
  dlg->m_pOwner = this;
  dlg->m_strRecord = record;
  dlg->m_strSourceUrl = sourceUrl;
  dlg->m_strContent = content;
  // The article dialog copies its category choices from this list box.
  dlg->m_pClassList = m_listClass;
  dlg->m_pRunner = m_pRunner;
  dlg->DoModal();
  // As for the class dialog, only a dialog whose panel survived is deleted here.
  if (alive) delete dlg.data();
}
