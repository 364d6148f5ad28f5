#include "tests/bookstore_panel/PanelFixture.h"

#include "bookstore/dialogs/NetBookRegisterDlg.h"
#include "foundation/widgets/ImageButton.h"
#include "platform/Fs.h"
#include "res/BookstoreIds.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

using namespace bookstoreid;

TEST_F(PanelTest, ControlsCarryTheirIdsAndTexts) {
  CNetBookDlg& p = NewPanel();
  EXPECT_EQ(p.objectName(), "203");
  struct Control {
    int id;
    const char* text;
  } controls[] = {{IDC_NB_LOGIN, "登录"},          {IDC_NB_REGISTER, "注册网上书城"}, {IDC_NB_ADD_CLASS, "增加"},
                  {IDC_NB_EDIT_CLASS, "修改"},      {IDC_NB_DELETE_CLASS, "删除"},    {IDC_NB_ADD_ARTICLE, "增加文章"},
                  {IDC_NB_EDIT_ARTICLE, "编辑文章"}, {IDC_NB_DELETE_ARTICLE, "删除文章"}, {IDC_NB_REMEMBER, "记住账号"}};
  for (const Control& c : controls) {
    auto* button = p.findChild<QAbstractButton*>(QString::number(c.id));
    ASSERT_NE(button, nullptr) << c.id;
    EXPECT_EQ(button->text().toStdString(), c.text);
  }
  EXPECT_EQ(p.m_editPassword->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(p.findChild<QPushButton*>(QString::number(IDC_NB_PUBLIC_DATA))->isVisibleTo(&p));
  EXPECT_EQ(p.m_listArticle->m_columnCount, 4);
  EXPECT_EQ(p.m_listArticle->m_rowStyle, 10);

  // The layout of a panel 700 pixels wide and 500 high.
  p.resize(700, 500);
  p.LayoutControls();  // a hidden panel gets its resize event only when shown
  EXPECT_EQ(p.m_editStatus->geometry(), QRect(5, 477, 690, 18));
  EXPECT_EQ(p.m_listArticle->geometry(), QRect(237, 47, 450, 418));
  EXPECT_EQ(p.m_btnDeleteArticle->geometry(), QRect(405, 21, 80, 22));
  EXPECT_EQ(p.m_listClass->geometry(), QRect(13, 183, 204, 282));
  EXPECT_EQ(p.m_btnLogin->geometry(), QRect(157, 52, 60, 22));
}

// [BUTTON_MYNET_BOOK_WIDTH]: 1..1000 taken, anything else 300.
TEST_F(PanelTest, BrowserWidthFromTheTemplate) {
  struct Case {
    const char* value;
    int width;
  } cases[] = {{"0", 300}, {"1001", 300}, {"abc", 300}, {nullptr, 300}, {"1000", 1000}, {"1", 1}};
  for (const Case& c : cases) {
    env.WriteFile("data/main.htm", c.value ? std::string("[BUTTON_MYNET_BOOK_WIDTH]\r\n") + c.value + "\r\n" : "");
    CNetBookDlg p;
    EXPECT_EQ(p.m_nBrowserWidth, c.width) << (c.value ? c.value : "missing");
  }
}

// Before any login: the public categories, the public articles of the first one.
TEST_F(PanelTest, PublicListsBeforeLogin) {
  CNetBookDlg& p = NewPanel();
  EXPECT_EQ(LoginLine(), "未登录账号[NONE]");
  EXPECT_TRUE(p.m_strUserId.empty());
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"公共书架", "新书推荐"}));
  EXPECT_EQ(p.m_listClass->GetCurSel(), 0);
  EXPECT_EQ(ArticleTitles(), std::vector<std::string>{"欢迎使用网上书城"});
  EXPECT_EQ(U(p.m_listArticle->GetItemText(0, 0)), "文章");
  EXPECT_EQ(U(p.m_listArticle->GetItemText(0, 1)), "本机打开");
  EXPECT_EQ(U(p.m_listArticle->GetItemText(0, 2)), "网络浏览");
  SelectClass("新书推荐");
  EXPECT_EQ(ArticleTitles(), (std::vector<std::string>{"打包的文章", "校验不符的文章", "校验不符的打包文章"}));
  EXPECT_EQ(RequestsWith("oper=110&username=public@novarel%2Eexample"), 1);

  // Every change needs a login first.
  for (auto handler : {&CNetBookDlg::OnButtonAddClass, &CNetBookDlg::OnButtonEditClass,
                       &CNetBookDlg::OnButtonDeleteClass, &CNetBookDlg::OnButtonAddArticle,
                       &CNetBookDlg::OnButtonEditArticle, &CNetBookDlg::OnButtonDeleteArticle}) {
    messages.clear();
    (p.*handler)();
    EXPECT_EQ(messages, std::vector<std::string>{"请先登录账号,若无账号,请先注册账号"});
  }
}

TEST_F(PanelTest, LoginRightWrongAndEmptyPassword) {
  CNetBookDlg& p = NewPanel();
  const size_t before = svc.Requests().size();
  LogIn("demo@novarel.example", "");
  EXPECT_EQ(messages, std::vector<std::string>{"密码不能为空"});
  EXPECT_EQ(svc.Requests().size(), before);

  messages.clear();
  LogIn("demo@novarel.example", "wrong");
  EXPECT_EQ(messages, std::vector<std::string>{"账号或密码错误"});
  EXPECT_EQ(LoginLine(), "账号或密码错误");
  EXPECT_EQ(Status(), "账号或密码错误");
  EXPECT_TRUE(p.m_strUserId.empty());

  messages.clear();
  LogIn();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(p.m_strUserId, "2");
  EXPECT_EQ(LoginLine(), "演示读者,欢迎登录");
  EXPECT_EQ(Status(), "登录成功");
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"我的收藏", "待整理"}));
  EXPECT_EQ(ArticleTitles(), (std::vector<std::string>{"我的第一篇文章", "我的打包文章"}));
  // The account's articles and then the public ones are kept.
  EXPECT_EQ(p.m_articles.m_count, 3 + 4);

  // A later failed login logs out but keeps the lists on show.
  messages.clear();
  LogIn("demo@novarel.example", "wrong");
  EXPECT_TRUE(p.m_strUserId.empty());
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"我的收藏", "待整理"}));
  EXPECT_EQ(ArticleTitles().size(), 2u);
}

// No service, an HTTP error page and a service that answers too late.
TEST_F(PanelTest, UnreachableAndBrokenService) {
  AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.1:1");
  CNetBookDlg& p = NewPanel();
  EXPECT_EQ(messages, std::vector<std::string>{"取服务器数据失败,请检查网络是否连接正确"});
  EXPECT_EQ(p.m_listClass->GetCount(), 0);
  messages.clear();
  LogIn();
  EXPECT_EQ(messages, std::vector<std::string>{"登录失败,请检查网络是否连接正确"});
  EXPECT_EQ(LoginLine(), "登录失败,请检查网络是否连接正确");
  EXPECT_EQ(Status(), "登录中,请稍后...");

  AppSettings::SetOverride("[BOOKSTORE_URL]", svc.Url(""));
  messages.clear();
  LogIn("error@novarel.example", "x1234");
  EXPECT_EQ(messages, std::vector<std::string>{"登录失败,请检查网络是否连接正确"});
  EXPECT_TRUE(p.m_strUserId.empty());
}

// The page goes (and the panel with it) while a login waits for a slow service: the
// handler returns without touching the panel, and the transfer dialog went with it.
TEST_F(PanelTest, ClosingThePageWhileARequestRuns) {
  auto page = std::make_unique<QWidget>();
  QPointer<CNetBookDlg> p = new CNetBookDlg(page.get());
  ASSERT_TRUE(WaitFor([&] { return p->m_editStatus->text() == QStringLiteral("取数据完成"); }));
  p->m_editAccount->setText("slow@novarel.example");
  p->m_editPassword->setText("x1234");
  QTimer::singleShot(300, [&] { page.reset(); });
  p->OnButtonLogin();
  EXPECT_TRUE(p.isNull());
  EXPECT_FALSE(page);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(messages.empty());
}

// "记住账号": the settings file is made on a fresh installation (no data\netbook\) and
// written whole; a new panel finds the account again.
TEST_F(PanelTest, RememberedAccountAcrossARestart) {
  EXPECT_FALSE(platform::fs::Exists("data"));
  {
    CNetBookDlg p;
    p.m_editAccount->setText("  reader@example.com ");
    p.m_checkRemember->click();
    EXPECT_EQ(env.ReadFile("data/netbook/config.ini"), "[SAVE]\r\n1\r\n[USER]\r\nreader@example.com\r\n");
  }
  {
    CNetBookDlg p;
    EXPECT_EQ(p.m_editAccount->text().toStdString(), "reader@example.com");
    EXPECT_TRUE(p.m_checkRemember->isChecked());
    p.m_editAccount->setText("   ");
    p.DestroyWindow();
    EXPECT_EQ(env.ReadFile("data/netbook/config.ini"), "[SAVE]\r\n1\r\n");
    p.m_checkRemember->setChecked(false);
    p.SaveConfig();
    EXPECT_EQ(env.ReadFile("data/netbook/config.ini"), "[SAVE]\r\n0\r\n");
  }
  CNetBookDlg p;
  EXPECT_TRUE(p.m_editAccount->text().isEmpty());
  EXPECT_FALSE(p.m_checkRemember->isChecked());
  // The password is never written anywhere.
  EXPECT_EQ(env.ReadFile("data/netbook/config.ini").find("demo123"), std::string::npos);
}

// Registration from the panel: a refusal of the service leaves the dialog open; the
// account the service returns goes into the account edit and the settings file.
TEST_F(PanelTest, RegistrationFromThePanel) {
  CNetBookDlg& p = NewPanel();
  p.m_checkRemember->setChecked(true);
  OnNextDialog<CNetBookRegisterDlg>([this](CNetBookRegisterDlg* dlg) {
    dlg->m_editAccount->setText("demo@novarel.example");
    dlg->m_editNickname->setText("nick1");
    dlg->m_editPassword->setText("pass1");
    dlg->m_editConfirm->setText("pass1");
    dlg->OnButtonRegister();  // the account exists: the dialog stays
    EXPECT_TRUE(dlg->isVisible());
    dlg->m_editAccount->setText(" new@novarel.example ");
    dlg->m_editConfirm->setText("pass2");
    dlg->OnButtonRegister();  // refused here: nothing sent
    dlg->m_editConfirm->setText("pass1");
    dlg->OnButtonRegister();
  });
  p.OnButtonRegister();
  EXPECT_EQ(messages, (std::vector<std::string>{"账号已经存在", "两次输入的密码不一致", "注册成功"}));
  EXPECT_EQ(p.m_editAccount->text().toStdString(), "new@novarel.example");
  EXPECT_EQ(env.ReadFile("data/netbook/config.ini"), "[SAVE]\r\n1\r\n[USER]\r\nnew@novarel.example\r\n");
  LogIn("new@novarel.example", "pass1");
  EXPECT_EQ(Status(), "登录成功");
  EXPECT_TRUE(ClassNames().empty());
  EXPECT_TRUE(ArticleTitles().empty());
}

// "本机打开" hands title, record and the whole text to the frame's article page;
// "网络浏览" opens the read page; other columns open nothing.
TEST_F(PanelTest, OpeningAnArticleLocallyAndOnline) {
  CNetBookDlg& p = NewPanel();
  SelectArticle(0);
  const std::string record = p.m_listArticle->GetItemText(0, 3);
  p.OnClickArticleList(0, 3);
  p.OnClickArticleList(0, 0);
  EXPECT_TRUE(frame.articles.empty());
  EXPECT_TRUE(frame.calls.empty());

  p.OnClickArticleList(0, 1);
  ASSERT_EQ(frame.articles.size(), 1u);
  EXPECT_EQ(U(frame.articles[0].title), "欢迎使用网上书城");
  EXPECT_EQ(frame.articles[0].record, record);
  EXPECT_EQ(U(CNetBookDlg::GetArticleBody(frame.articles[0].text)), "这是公共书架上的第一篇文章。\r\n第二行。\r\n");
  EXPECT_EQ(CNetBookDlg::GetArticleSourceUrl(frame.articles[0].text), "http://127.0.0.1/");

  p.OnClickArticleList(0, 2);
  EXPECT_EQ(frame.calls, std::vector<std::string>{"open " + svc.Url("/mynet/read.asp?id=r1")});
  EXPECT_TRUE(messages.empty());
}

// A packed article comes from its archive into netbooklib\ and opens from there; one
// whose digest is wrong (plain or packed) opens nothing and says so.
TEST_F(PanelTest, PackedArticlesAndWrongDigests) {
  platform::fs::CreateFolder("data");  // the transfer's temporary archive goes there
  CNetBookDlg& p = NewPanel();
  p.m_cache = CNetBookArticleCache(platform::fs::GetCurrentFolder());
  SelectClass("新书推荐");
  SelectArticle(RowOf("打包的文章"));
  p.OnClickArticleList(RowOf("打包的文章"), 1);
  ASSERT_EQ(frame.articles.size(), 1u);
  EXPECT_EQ(U(frame.articles[0].text), "打包文章的正文。\r\n");
  EXPECT_TRUE(platform::fs::IsFile("netbooklib\\netbook_sample.txt"));
  // Cached: the second opening needs no transfer.
  const int downloads = RequestsWith("/vorozozezi/");
  p.OnClickArticleList(RowOf("打包的文章"), 1);
  EXPECT_EQ(RequestsWith("/vorozozezi/"), downloads);
  EXPECT_EQ(frame.articles.size(), 2u);

  for (const char* title : {"校验不符的文章", "校验不符的打包文章"}) {
    messages.clear();
    SelectArticle(RowOf(title));
    p.OnClickArticleList(RowOf(title), 1);
    EXPECT_EQ(messages, std::vector<std::string>{"下载网络书藉失败，请检查网络连接是否正常。"}) << title;
  }
  EXPECT_EQ(frame.articles.size(), 2u);
}

// Every text of a message box is plain text, whatever markup it holds.
TEST(MessageBoxTest, TextsArePlain) {
  Qt::TextFormat format = Qt::RichText;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    format = box->textFormat();
    shown = box->text();
    box->accept();
  });
  platform::dialogs::MessageBox(nullptr, "<b>bold</b><img src=x>");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, "<b>bold</b><img src=x>");
}

}  // namespace
