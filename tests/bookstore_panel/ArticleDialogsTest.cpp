#include "tests/bookstore_panel/PanelFixture.h"

#include "bookstore/dialogs/NetBookArticleDlg.h"
#include "bookstore/dialogs/NetBookClassDlg.h"
#include "foundation/widgets/ImageButton.h"
#include "res/BookstoreIds.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace bookstoreid;

std::string Shown(const QLineEdit* edit) { return edit->text().toStdString(); }

// Categories: added, renamed (the name the service returns) and deleted through the
// category dialog; the dialog's captions and fields follow its mode.
TEST_F(PanelTest, CategoriesAddRenameDelete) {
  CNetBookDlg& p = NewPanel();
  LogIn();

  OnNextDialog<CNetBookClassDlg>([](CNetBookClassDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "网上书城 - 增加分类");
    EXPECT_EQ(dlg->m_btnSave->text().toStdString(), "保存增加");
    EXPECT_FALSE(dlg->m_editOldName->isEnabled());
    // Enter and Escape neither send nor close.
    dlg->m_editNewName->setText("  武侠  ");
    QTest::keyClick(dlg->m_editNewName, Qt::Key_Return);
    QTest::keyClick(dlg->m_editNewName, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    dlg->m_editNewName->setText("a");  // one byte: refused, nothing sent
    dlg->m_btnSave->click();
    EXPECT_TRUE(dlg->isVisible());
    dlg->m_editNewName->setText("  武侠  ");
    dlg->m_btnSave->click();
  });
  p.OnButtonAddClass();
  EXPECT_EQ(messages, (std::vector<std::string>{"分类名长度在2-50之间", "增加分类成功"}));
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"我的收藏", "待整理", "武侠"}));
  EXPECT_EQ(RequestsWith("t_name=%CE%E4%CF%C0"), 1);  // trimmed before sending

  messages.clear();
  p.m_listClass->SetCurSel(2);
  OnNextDialog<CNetBookClassDlg>([&p](CNetBookClassDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "网上书城 - 修改分类");
    EXPECT_EQ(dlg->m_editOldName->text().toStdString(), "2#" + p.m_classes.GetClassIdAt(2) + "#武侠#");
    dlg->m_editNewName->setText("仙侠#");  // the service turns '#' into a blank
    dlg->m_btnSave->click();
  });
  p.OnButtonEditClass();
  EXPECT_EQ(messages, std::vector<std::string>{"修改分类成功"});
  EXPECT_EQ(ClassNames()[2], "仙侠 ");
  EXPECT_EQ(p.m_listClass->GetCurSel(), 2);
  EXPECT_EQ(U(p.m_classes.m_items[2]), "2#" + p.m_classes.GetClassIdAt(2) + "#仙侠 #");

  // Deleting the last row selects the row above it.
  messages.clear();
  OnNextDialog<CNetBookClassDlg>([](CNetBookClassDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "网上书城 - 删除分类");
    EXPECT_FALSE(dlg->m_editNewName->isEnabled());
    dlg->m_btnSave->click();
  });
  p.OnButtonDeleteClass();
  EXPECT_EQ(messages, std::vector<std::string>{"删除分类成功"});
  EXPECT_EQ(ClassNames(), (std::vector<std::string>{"我的收藏", "待整理"}));
  EXPECT_EQ(p.m_listClass->GetCurSel(), 1);
  EXPECT_EQ(p.m_classes.m_count, 2);
}

// Deleting every category leaves no selection: the article list is emptied, and the
// article buttons then act on nothing.
TEST_F(PanelTest, NoCategoryLeftClearsTheArticleList) {
  CNetBookDlg& p = NewPanel();
  LogIn();
  ASSERT_FALSE(ArticleTitles().empty());
  for (int i = 0; i < 2; ++i) {
    p.m_listClass->SetCurSel(0);
    OnNextDialog<CNetBookClassDlg>([](CNetBookClassDlg* dlg) { dlg->m_btnSave->click(); });
    p.OnButtonDeleteClass();
  }
  EXPECT_EQ(p.m_listClass->GetCount(), 0);
  EXPECT_EQ(p.m_listClass->GetCurSel(), -1);
  EXPECT_TRUE(ArticleTitles().empty());
  messages.clear();
  const size_t before = svc.Requests().size();
  p.OnButtonAddArticle();
  p.OnButtonEditClass();
  p.OnButtonDeleteClass();
  EXPECT_TRUE(messages.empty());
  p.OnButtonEditArticle();
  EXPECT_EQ(messages, std::vector<std::string>{"请选择要编辑的文章"});
  EXPECT_EQ(svc.Requests().size(), before);
}

// An article added, changed into another category with its text, and deleted. Enter in
// the title and URL fields sends nothing; in the content it breaks the line.
TEST_F(PanelTest, ArticlesAddChangeDelete) {
  CNetBookDlg& p = NewPanel();
  LogIn();
  const int posts = RequestsWith("oper=10");

  OnNextDialog<CNetBookArticleDlg>([&](CNetBookArticleDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "网上书城 - 增加文章");
    EXPECT_EQ(dlg->m_listClass->GetCount(), 2);
    EXPECT_EQ(dlg->m_listClass->GetCurSel(), 0);  // the panel's selection
    dlg->m_editTitle->setText("新文章");
    QTest::keyClick(dlg->m_editTitle, Qt::Key_Return);
    dlg->m_editUrl->setText("http://src.example/a?b=1&c=2");
    QTest::keyClick(dlg->m_editUrl, Qt::Key_Enter);
    dlg->m_editContent->setFocus();
    QTest::keyClicks(dlg->m_editContent, "one");
    QTest::keyClick(dlg->m_editContent, Qt::Key_Return);
    QTest::keyClicks(dlg->m_editContent, "two");
    QTest::keyClick(dlg->m_editContent, Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(RequestsWith("oper=10"), posts);
    dlg->m_btnSave->click();
  });
  p.OnButtonAddArticle();
  EXPECT_EQ(messages, std::vector<std::string>{"增加文章成功"});
  EXPECT_EQ(ArticleTitles(), (std::vector<std::string>{"我的第一篇文章", "我的打包文章", "新文章"}));

  // Change: the dialog shows the fetched text's source URL and body.
  messages.clear();
  SelectArticle(2);
  OnNextDialog<CNetBookArticleDlg>([](CNetBookArticleDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "网上书城 - 修改文章");
    EXPECT_EQ(Shown(dlg->m_editTitle), "新文章");
    EXPECT_EQ(Shown(dlg->m_editUrl), "http://src.example/a?b=1&c=2");
    EXPECT_EQ(dlg->m_editContent->toPlainText().toStdString(), "one\ntwo");
    EXPECT_EQ(U(dlg->m_strContent), "one\r\ntwo");
    dlg->m_listClass->SetCurSel(1);  // into 待整理
    dlg->m_editContent->setPlainText("changed");
    dlg->m_btnSave->click();
  });
  p.OnButtonEditArticle();
  EXPECT_EQ(messages, std::vector<std::string>{"修改文章成功"});
  EXPECT_EQ(ArticleTitles(), (std::vector<std::string>{"我的第一篇文章", "我的打包文章"}));
  SelectClass("待整理");
  ASSERT_EQ(ArticleTitles(), (std::vector<std::string>{"损坏的文章", "新文章"}));
  SelectArticle(1);
  p.OnClickArticleList(1, 1);
  ASSERT_EQ(frame.articles.size(), 1u);
  EXPECT_EQ(CNetBookDlg::GetArticleBody(frame.articles[0].text), "changed");

  // Delete: the fields cannot be changed; the request carries no URL or content.
  messages.clear();
  OnNextDialog<CNetBookArticleDlg>([](CNetBookArticleDlg* dlg) {
    EXPECT_EQ(dlg->windowTitle().toStdString(), "网上书城 - 删除文章");
    EXPECT_TRUE(dlg->m_editTitle->isReadOnly());
    EXPECT_TRUE(dlg->m_editContent->isReadOnly());
    EXPECT_FALSE(dlg->m_listClass->isEnabled());
    dlg->m_btnSave->click();
  });
  p.OnButtonDeleteArticle();
  EXPECT_EQ(messages, std::vector<std::string>{"删除文章成功"});
  EXPECT_EQ(ArticleTitles(), std::vector<std::string>{"损坏的文章"});
  EXPECT_EQ(svc.Requests().back().body.find("t_content"), std::string::npos);
}

// A packed article cannot be changed or deleted; one whose text is damaged cannot be
// changed ("取文件失败") but can still be deleted.
TEST_F(PanelTest, PackedAndDamagedArticles) {
  CNetBookDlg& p = NewPanel();
  LogIn();
  SelectArticle(RowOf("我的打包文章"));
  const size_t before = svc.Requests().size();
  p.OnButtonEditArticle();
  p.OnButtonDeleteArticle();
  EXPECT_EQ(messages, (std::vector<std::string>{"zip文件不能编辑", "zip文件不能编辑"}));
  EXPECT_EQ(svc.Requests().size(), before);

  SelectClass("待整理");
  SelectArticle(0);
  messages.clear();
  p.OnButtonEditArticle();
  EXPECT_EQ(messages, (std::vector<std::string>{"下载网络书藉失败，请检查网络连接是否正常。", "取文件失败"}));

  messages.clear();
  OnNextDialog<CNetBookArticleDlg>([](CNetBookArticleDlg* dlg) {
    EXPECT_EQ(Shown(dlg->m_editTitle), "损坏的文章");
    dlg->m_btnSave->click();
  });
  p.OnButtonDeleteArticle();
  EXPECT_EQ(messages, (std::vector<std::string>{"下载网络书藉失败，请检查网络连接是否正常。", "删除文章成功"}));
  EXPECT_TRUE(ArticleTitles().empty());
}

// The reader's 修改本文 / 删除本文: the article's source URL and text reach the dialog;
// a reader without login is refused, and so is changing a packed article, which the reader
// can still delete.
TEST_F(PanelTest, ArticleDialogForTheReader) {
  CNetBookDlg& p = NewPanel();
  const std::string record = "5#2#3#r5#" + G("我的第一篇文章") + "#" + svc.Url("/mynet/text.asp?id=5") + "#";
  const std::string text = G("正文\r\n") + G("***我的网络书藉:") + "\r\n" + G("***文章网址:[") + "http://src/x]\r\n";
  EXPECT_EQ(p.OpenArticleDlgForReader(1, record, text), 1);
  EXPECT_EQ(messages, std::vector<std::string>{"请先登录账号,若无账号,请先注册账号"});

  LogIn();
  messages.clear();
  const std::string packed = panel->m_listArticle->GetItemText(RowOf("我的打包文章"), 3);
  ASSERT_NE(packed.find("/vorozozezi/"), std::string::npos);
  const size_t before = svc.Requests().size();
  EXPECT_EQ(p.OpenArticleDlgForReader(1, packed, G("打包保存的文章不能在本机修改。\r\n")), 1);
  EXPECT_EQ(messages, std::vector<std::string>{"zip文件不能编辑"});
  EXPECT_EQ(svc.Requests().size(), before);

  messages.clear();
  OnNextDialog<CNetBookArticleDlg>([](CNetBookArticleDlg* dlg) {
    EXPECT_EQ(dlg->m_nMode, 2);
    EXPECT_EQ(Shown(dlg->m_editTitle), "我的打包文章");
    dlg->m_btnSave->click();
  });
  EXPECT_EQ(p.OpenArticleDlgForReader(2, packed, G("打包保存的文章不能在本机修改。\r\n")), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"删除文章成功"});
  EXPECT_NE(svc.Requests().back().body.find("oper=108&"), std::string::npos);
  EXPECT_NE(svc.Requests().back().body.find("&t_id=6"), std::string::npos);
  EXPECT_EQ(RowOf("我的打包文章"), -1);

  messages.clear();
  OnNextDialog<CNetBookArticleDlg>([](CNetBookArticleDlg* dlg) {
    EXPECT_EQ(dlg->m_nMode, 1);
    EXPECT_EQ(Shown(dlg->m_editUrl), "http://src/x");
    EXPECT_EQ(dlg->m_editContent->toPlainText().toStdString(), "正文\n");
    EXPECT_EQ(dlg->m_listClass->GetCurSel(), 0);  // category 3
    dlg->m_btnSave->click();
  });
  EXPECT_EQ(p.OpenArticleDlgForReader(1, record, text), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"修改文章成功"});
  EXPECT_NE(svc.Requests().back().body.find("t_url=http%3A%2F%2Fsrc%2Fx&t_content=%D5%FD%CE%C4%0D%0A"),
            std::string::npos)
      << svc.Requests().back().body;
}

}  // namespace
