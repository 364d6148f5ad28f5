// Each request of the bookstore client against the local service, run with the HTTP
// clients directly: the request as it arrives, the reply as the client reads it.
#include "bookstore/protocol/NetBookArticleCache.h"
#include "bookstore/protocol/NetBookArticleLoader.h"
#include "bookstore/protocol/NetBookArticleRecord.h"
#include "bookstore/protocol/NetBookArticleTrailer.h"
#include "bookstore/protocol/NetBookClassRecord.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "bookstore/protocol/NetBookReply.h"
#include "bookstore/protocol/NetBookRequest.h"
#include "foundation/config/AppSettings.h"
#include "foundation/digest/Md5Digest.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/bookstore/DirectRunner.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

class NetBookServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(env.Root());  // no data\main.htm: the built-in page
    AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.1:" + std::to_string(svc.Port()));
    page = CNetBookEndpoints::GetServiceUrl();
  }
  void TearDown() override {
    AppSettings::ClearOverrides();
    std::filesystem::current_path(m_oldCwd);
  }

  NetBookReply Send(const CNetBookRequest& req) { return runner.Send(req); }

  // A new account, logged in: its user id.
  std::string LogIn(const std::string& account) {
    EXPECT_EQ(Send(CNetBookRequest::Register(page, account, "nick1", "pass1", "pass1")).Status(), kNetBookOk);
    NetBookReply login = Send(CNetBookRequest::Login(page, account, "pass1"));
    EXPECT_EQ(login.Status(), kNetBookOk);
    return login.Field(1);
  }

  LocalService svc;
  TestEnv env;
  std::filesystem::path m_oldCwd;
  CDirectRunner runner{"D:\\work\\"};
  std::string page;
};

TEST_F(NetBookServiceTest, RegisterAndLogin) {
  EXPECT_EQ(page, svc.Url("/mynet/netbookreg.asp"));
  const std::string account = "reader@novarel.example";
  const std::string nickname = G("读者 一号");

  NetBookReply reg = Send(CNetBookRequest::Register(page, account, nickname, "pw&1 +", "pw&1 +"));
  ASSERT_EQ(reg.Status(), kNetBookOk) << reg.m_line.m_strLine;
  EXPECT_EQ(reg.Field(1), account);
  EXPECT_EQ(reg.Message(), G("注册成功"));
  // The log keeps no password; the same request sent to the echo page shows it arrives
  // encoded: '&', the blank and '+' as escapes.
  EXPECT_NE(svc.Requests().back().target.find("&pass_1=***&pass_2=***"), std::string::npos);
  std::string wire;
  runner.Run(CNetBookRequest::Register(svc.Url("/foundation/echo"), account, nickname, "pw&1 +", "pw&1 +"), wire);
  EXPECT_NE(wire.find("&pass_1=pw%261%20%2B&pass_2=pw%261%20%2B "), std::string::npos) << wire;

  NetBookReply again = Send(CNetBookRequest::Register(page, account, nickname, "x1234", "x1234"));
  EXPECT_EQ(again.Status(), kNetBookFailed);
  EXPECT_EQ(again.Message(), G("账号已经存在"));

  NetBookReply wrong = Send(CNetBookRequest::Login(page, account, "pw&1"));
  EXPECT_EQ(wrong.Status(), kNetBookFailed);
  EXPECT_EQ(wrong.Message(), G("账号或密码错误"));  // field 2

  NetBookReply login = Send(CNetBookRequest::Login(page, account, "pw&1 +"));
  ASSERT_EQ(login.Status(), kNetBookOk);
  EXPECT_FALSE(login.Field(1).empty());
  EXPECT_EQ(login.Field(2), nickname + G(",欢迎登录"));
  EXPECT_TRUE(login.m_classes.empty());
  EXPECT_TRUE(login.m_articles.empty());
  EXPECT_EQ(login.m_sysArticles.size(), 4u);  // the public articles come along
}

TEST_F(NetBookServiceTest, PublicDataAndItsArticles) {
  NetBookReply pub = Send(CNetBookRequest::PublicData(page, CNetBookEndpoints::GetPublicAccount()));
  ASSERT_EQ(pub.Status(), kNetBookOk);
  EXPECT_EQ(svc.Requests().back().target, "/mynet/netbookreg.asp?oper=110&username=public@novarel%2Eexample");
  ASSERT_EQ(pub.m_classes.size(), 2u);
  EXPECT_EQ(pub.m_classes[0], "1#1#" + G("公共书架") + "#");
  ASSERT_EQ(pub.m_sysArticles.size(), 4u);

  CNetBookArticleCache cache("D:\\app\\");
  CNetBookArticleLoader loader(runner, cache);
  NetBookArticleRecord plain(pub.m_sysArticles[0]), packed(pub.m_sysArticles[1]);
  ASSERT_TRUE(plain.IsValid());
  ASSERT_TRUE(packed.IsPacked());

  std::string text, message;
  ASSERT_EQ(loader.LoadArticleText(plain.ContentRef(), text, message), 0) << platform::GbkToUtf8(message);
  EXPECT_EQ(NetBookArticleTrailer::GetArticleBody(text), G("这是公共书架上的第一篇文章。\r\n第二行。\r\n"));
  EXPECT_EQ(NetBookArticleTrailer::GetArticleSourceUrl(text), "http://127.0.0.1/");

  // The packed article is downloaded once into the cache, then read from it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    text.clear();
    ASSERT_EQ(loader.LoadArticleText(packed.ContentRef(), text, message), 0);
    EXPECT_EQ(text, G("打包文章的正文。\r\n"));
  }
  auto requests = svc.Requests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const LocalService::Request& r) { return r.target.find(".zip") != std::string::npos; }),
            1);
  EXPECT_TRUE(platform::fs::IsFile("D:\\app\\netbooklib\\netbook_sample.txt"));

  // The read page of an article.
  std::string readUrl = CNetBookEndpoints::GetReadPageUrl(plain.ReadId());
  EXPECT_EQ(readUrl, svc.Url("/mynet/read.asp?id=r1"));

  NetBookReply unknown = Send(CNetBookRequest::PublicData(page, "nobody@x.cn"));
  EXPECT_EQ(unknown.Status(), kNetBookFailed);
  EXPECT_EQ(unknown.Message(), G("没有这个账号"));
}

TEST_F(NetBookServiceTest, CategoriesAddRenameDelete) {
  const std::string userId = LogIn("cats@novarel.example");
  const std::string name = G("武侠 & 100%?") + "#+$=@";

  NetBookReply add = Send(CNetBookRequest::AddClass(page, userId, name));
  ASSERT_EQ(add.Status(), kNetBookOk) << add.m_line.m_strLine;
  EXPECT_EQ(add.Message(), G("增加分类成功"));
  const std::string target = svc.Requests().back().target;
  EXPECT_NE(target.find("&t_name=%CE%E4%CF%C0%20%26%20100%25%3F%23%2B$=@"), std::string::npos) << target;
  // The service keeps every byte; only '#' cannot travel inside a record.
  NetBookClassRecord cls(add.m_line.JoinFields(1, 3));
  ASSERT_TRUE(cls.IsValid());
  EXPECT_EQ(cls.UserId(), userId);
  EXPECT_EQ(cls.Name(), G("武侠 & 100%?") + " +$=@");

  NetBookReply rename = Send(CNetBookRequest::EditClass(page, cls.ClassId(), G("新名")));
  ASSERT_EQ(rename.Status(), kNetBookOk);
  EXPECT_EQ(rename.Field(1), G("新名"));
  EXPECT_EQ(rename.Message(), G("修改分类成功"));

  NetBookReply login = Send(CNetBookRequest::Login(page, "cats@novarel.example", "pass1"));
  ASSERT_EQ(login.m_classes.size(), 1u);
  EXPECT_EQ(login.m_classes[0], NetBookClassRecord::Make(userId, cls.ClassId(), G("新名")));

  // Another user's id does not delete it; the owner's does.
  NetBookReply foreign = Send(CNetBookRequest::DeleteClass(page, cls.ClassId(), "1", G("新名")));
  EXPECT_EQ(foreign.Status(), kNetBookFailed);
  EXPECT_EQ(foreign.Message(), G("分类不存在"));
  NetBookReply del = Send(CNetBookRequest::DeleteClass(page, cls.ClassId(), userId, G("新名")));
  ASSERT_EQ(del.Status(), kNetBookOk);
  EXPECT_EQ(del.Message(), G("删除分类成功"));
  EXPECT_NE(svc.Requests().back().target.find("&t_name=%D0%C2%C3%FB"), std::string::npos);
}

TEST_F(NetBookServiceTest, ArticlesAddChangeDeleteByPost) {
  const std::string userId = LogIn("arts@novarel.example");
  NetBookClassRecord cls(Send(CNetBookRequest::AddClass(page, userId, "first")).m_line.JoinFields(1, 3));
  NetBookClassRecord other(Send(CNetBookRequest::AddClass(page, userId, "second")).m_line.JoinFields(1, 3));
  ASSERT_TRUE(cls.IsValid() && other.IsValid());

  const std::string title = G("标题 a&b");
  const std::string content = G("第一段 100% + 50%\r\n第二段 a=b&c\r\n");
  NetBookReply add = Send(CNetBookRequest::AddArticle(page, title, cls.UserId(), cls.ClassId(), "http://src/x?y=1",
                                                      content));
  ASSERT_EQ(add.Status(), kNetBookOk) << add.m_line.m_strLine;
  EXPECT_EQ(add.Message(), G("增加文章成功"));
  const LocalService::Request posted = svc.Requests().back();
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(posted.target, "/mynet/netbookreg.asp");
  EXPECT_EQ(posted.body.rfind("oper=106&t_title=%B1%EA%CC%E2%20a%26b&t_user_id=" + userId, 0), 0u) << posted.body;

  NetBookArticleRecord article(add.m_line.JoinFields(1, 6));
  ASSERT_TRUE(article.IsValid());
  EXPECT_EQ(article.ClassId(), cls.ClassId());
  EXPECT_EQ(article.Title(), title);
  EXPECT_FALSE(article.IsPacked());

  CNetBookArticleCache cache("D:\\app\\");
  CNetBookArticleLoader loader(runner, cache);
  std::string text, message;
  ASSERT_EQ(loader.LoadArticleText(article.ContentRef(), text, message), 0);
  EXPECT_EQ(NetBookArticleTrailer::GetArticleBody(text), content);
  EXPECT_EQ(NetBookArticleTrailer::GetArticleSourceUrl(text), "http://src/x?y=1");

  // Changed into the other category, with a new text and a source URL holding ']', which
  // the trailer carries escaped: the client reads the whole URL, and sending it back in
  // the next change keeps it as it is.
  NetBookReply change = Send(CNetBookRequest::EditArticle(page, "t2", other.UserId(), other.ClassId(),
                                                          article.ArticleId(), "http://h/q?a[]=1", "new body\r\n"));
  ASSERT_EQ(change.Status(), kNetBookOk) << change.m_line.m_strLine;
  EXPECT_EQ(change.Message(), G("修改文章成功"));
  NetBookArticleRecord changed(change.m_line.JoinFields(1, 6));
  EXPECT_EQ(changed.ArticleId(), article.ArticleId());
  EXPECT_EQ(changed.ClassId(), other.ClassId());
  ASSERT_EQ(loader.FetchArticleText(changed.ContentRef(), text, message), 0);
  EXPECT_EQ(NetBookArticleTrailer::GetArticleBody(text), "new body\r\n");
  EXPECT_EQ(NetBookArticleTrailer::GetArticleSourceUrl(text), "http://h/q?a[%5D=1");
  ASSERT_EQ(Send(CNetBookRequest::EditArticle(page, "t2", other.UserId(), other.ClassId(), article.ArticleId(),
                                              NetBookArticleTrailer::GetArticleSourceUrl(text), "new body\r\n"))
                .Status(),
            kNetBookOk);
  ASSERT_EQ(loader.FetchArticleText(changed.ContentRef(), text, message), 0);
  EXPECT_EQ(NetBookArticleTrailer::GetArticleSourceUrl(text), "http://h/q?a[%5D=1");

  NetBookReply login = Send(CNetBookRequest::Login(page, "arts@novarel.example", "pass1"));
  EXPECT_EQ(login.m_articles, std::vector<std::string>{changed.m_strLine});

  NetBookReply del = Send(CNetBookRequest::DeleteArticle(page, "t2", other.UserId(), other.ClassId(),
                                                         article.ArticleId()));
  ASSERT_EQ(del.Status(), kNetBookOk);
  EXPECT_EQ(del.Message(), G("删除文章成功"));
  EXPECT_EQ(svc.Requests().back().body,
            "oper=108&t_title=t2&t_user_id=" + userId + "&t_class_id=" + other.ClassId() + "&t_id=" +
                article.ArticleId());
  NetBookReply gone = Send(CNetBookRequest::DeleteArticle(page, "t2", other.UserId(), other.ClassId(),
                                                          article.ArticleId()));
  EXPECT_EQ(gone.Status(), kNetBookFailed);
  EXPECT_EQ(gone.Message(), G("文章不存在"));

  // A fetched text whose page is missing has no trailer.
  EXPECT_EQ(loader.FetchArticleText(changed.ContentRef(), text, message), 1);
  EXPECT_EQ(message, CNetBookArticleLoader::FailureMessage());
}

TEST_F(NetBookServiceTest, APageWithoutResultSectionAndAnUnreachableService) {
  NetBookReply missing = Send(CNetBookRequest::AddClass(svc.Url("/mynet/none.asp"), "1", "n"));
  EXPECT_EQ(missing.Status(), kNetBookNoReply);
  EXPECT_EQ(missing.Message(), G("增加分类失败,请检查网络连接是否正常(0)"));

  NetBookReply refused = Send(CNetBookRequest::DeleteArticle("http://127.0.0.1:1/mynet/netbookreg.asp", "t", "1",
                                                             "1", "1"));
  EXPECT_EQ(refused.Status(), kNetBookNoReply);
  EXPECT_EQ(refused.Message(), G("删除文章失败,请检查网络连接是否正常(0)"));
}

// The service checks that a change names categories and articles of the account whose
// user id it carries; the public account's data cannot be changed at all.
TEST_F(NetBookServiceTest, OneAccountCannotChangeAnothersData) {
  const std::string a = LogIn("a@novarel.example");
  const std::string b = LogIn("b@novarel.example");
  NetBookClassRecord cls(Send(CNetBookRequest::AddClass(page, a, "mine")).m_line.JoinFields(1, 3));
  NetBookClassRecord other(Send(CNetBookRequest::AddClass(page, b, "theirs")).m_line.JoinFields(1, 3));
  NetBookArticleRecord art(
      Send(CNetBookRequest::AddArticle(page, "t", a, cls.ClassId(), "u", "body")).m_line.JoinFields(1, 6));
  ASSERT_TRUE(cls.IsValid() && other.IsValid() && art.IsValid());

  struct Case {
    CNetBookRequest request;
    const char* message;
  } cases[] = {
      {CNetBookRequest::DeleteClass(page, cls.ClassId(), b, "mine"), "分类不存在"},
      {CNetBookRequest::AddArticle(page, "t", b, cls.ClassId(), "u", "x"), "分类不存在"},
      {CNetBookRequest::EditArticle(page, "t", b, other.ClassId(), art.ArticleId(), "u", ""), "文章不存在"},
      {CNetBookRequest::DeleteArticle(page, "t", b, other.ClassId(), art.ArticleId()), "文章不存在"},
      {CNetBookRequest::AddClass(page, "1", "public"), "用户不存在"},
      {CNetBookRequest::EditClass(page, "1", "renamed"), "分类不存在"},
      {CNetBookRequest::DeleteClass(page, "1", "1", G("公共书架")), "分类不存在"},
      {CNetBookRequest::AddArticle(page, "t", "1", "1", "u", "x"), "分类不存在"},
      {CNetBookRequest::DeleteArticle(page, "t", "1", "1", "1"), "文章不存在"},
  };
  for (const Case& c : cases) {
    NetBookReply reply = Send(c.request);
    EXPECT_EQ(reply.Status(), kNetBookFailed) << c.request.m_strUrl;
    EXPECT_EQ(reply.Message(), G(c.message)) << c.request.m_strUrl;
  }
  NetBookReply login = Send(CNetBookRequest::Login(page, "a@novarel.example", "pass1"));
  EXPECT_EQ(login.m_articles, std::vector<std::string>{art.m_strLine});
  NetBookReply pub = Send(CNetBookRequest::PublicData(page, CNetBookEndpoints::GetPublicAccount()));
  EXPECT_EQ(pub.m_classes.size(), 2u);
  EXPECT_EQ(pub.m_sysArticles.size(), 4u);
}

// The account that plays a broken service gets an error page without result section; the
// demo account is there from the start.
TEST_F(NetBookServiceTest, ErrorPageAndDemoAccount) {
  EXPECT_EQ(Send(CNetBookRequest::Login(page, "error@novarel.example", "x")).Status(), kNetBookNoReply);
  NetBookReply demo = Send(CNetBookRequest::Login(page, "demo@novarel.example", "demo123"));
  ASSERT_EQ(demo.Status(), kNetBookOk);
  EXPECT_EQ(demo.m_classes.size(), 2u);
  EXPECT_EQ(demo.m_articles.size(), 3u);
}

// The password record of an account in the state file ("A" lines: name, nickname, record).
std::string PasswordRecordOf(const std::string& state, const std::string& account) {
  const size_t line = state.find("A\t" + account + "\t");
  if (line == std::string::npos) return "";
  const size_t record = state.find('\t', state.find('\t', line + 2) + 1) + 1;
  return state.substr(record, state.find('\t', record) - record);
}

// With a state folder the service keeps its accounts across a restart, each password only
// as a salted slow hash: two accounts with one password have different records.
TEST(NetBookServiceStateTest, StateSurvivesARestart) {
  TestEnv env;
  const std::string state = env.Root() + "/state";
  std::filesystem::create_directories(state);
  CDirectRunner runner{"D:\\work\\"};
  auto page = [](const LocalService& svc) { return svc.Url("/mynet/netbookreg.asp"); };
  {
    LocalService svc("", state);
    for (const char* account : {"keep@novarel.example", "twin@novarel.example"})
      ASSERT_EQ(runner.Send(CNetBookRequest::Register(page(svc), account, "nick1", "secret9", "secret9")).Status(),
                kNetBookOk);
  }
  const std::string saved = env.ReadFile("state/bookstore.txt");
  EXPECT_EQ(saved.find("secret9"), std::string::npos);
  const std::string keep = PasswordRecordOf(saved, "keep@novarel.example");
  const std::string twin = PasswordRecordOf(saved, "twin@novarel.example");
  EXPECT_EQ(keep.rfind("pbkdf2-sha256$", 0), 0u) << keep;
  EXPECT_EQ(twin.rfind("pbkdf2-sha256$", 0), 0u) << twin;
  EXPECT_NE(keep, twin);
  LocalService svc("", state);
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page(svc), "keep@novarel.example", "secret9")).Status(), kNetBookOk);
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page(svc), "keep@novarel.example", "secret")).Status(),
            kNetBookFailed);
}

// A state file from before the salted records (MD5 of a fixed prefix and the password)
// still opens its account, whose record is replaced by a salted one at that login.
TEST(NetBookServiceStateTest, OldPasswordRecordIsReplacedAtLogin) {
  TestEnv env;
  std::string md5;
  const std::string old = "kadro-bookstore:secret9";
  CMd5Digest().BufferDigestHex(old.data(), old.size(), md5);
  env.WriteFile("state/bookstore.txt", "N\t100\nA\tpublic@novarel.example\tpub\t\t1\nA\told@novarel.example\tnick\t" +
                                          md5 + "\t7\n");
  CDirectRunner runner{"D:\\work\\"};
  LocalService svc("", env.Root() + "/state");
  const std::string page = svc.Url("/mynet/netbookreg.asp");
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page, "old@novarel.example", "wrong")).Status(), kNetBookFailed);
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page, "old@novarel.example", "secret9")).Status(), kNetBookOk);
  const std::string record = PasswordRecordOf(env.ReadFile("state/bookstore.txt"), "old@novarel.example");
  EXPECT_EQ(record.rfind("pbkdf2-sha256$", 0), 0u) << record;
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page, "old@novarel.example", "secret9")).Status(), kNetBookOk);
}

// A state file without the public account (written by hand) gets it back: a login lists
// the public articles, and the account that holds id 1 keeps it.
TEST(NetBookServiceStateTest, StateWithoutThePublicAccountStillServes) {
  TestEnv env;
  std::string md5;
  const std::string old = "kadro-bookstore:secret9";
  CMd5Digest().BufferDigestHex(old.data(), old.size(), md5);
  env.WriteFile("state/bookstore.txt", "N\t100\nA\tone@novarel.example\tnick\t" + md5 + "\t1\n");
  CDirectRunner runner{"D:\\work\\"};
  LocalService svc("", env.Root() + "/state");
  const std::string page = svc.Url("/mynet/netbookreg.asp");
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page, "one@novarel.example", "secret9")).Status(), kNetBookOk);
  EXPECT_EQ(runner.Send(CNetBookRequest::Login(page, "one@novarel.example", "secret9")).Status(), kNetBookOk);
  const std::string state = env.ReadFile("state/bookstore.txt");
  EXPECT_NE(state.find("A\tpublic@novarel.example\t"), std::string::npos);
  EXPECT_EQ(state.find("\t\t1\n"), std::string::npos) << state;  // the public account did not take id 1
  // Id 1 is an ordinary account now: it may add a category.
  EXPECT_EQ(runner.Send(CNetBookRequest::AddClass(page, "1", "mine")).Status(), kNetBookOk);
}

// A state folder that does not exist yet is made, so that what the service answers as
// saved is saved.
TEST(NetBookServiceStateTest, MissingStateFolderIsMade) {
  TestEnv env;
  const std::string state = env.Root() + "/not/yet";
  CDirectRunner runner{"D:\\work\\"};
  {
    LocalService svc("", state);
    ASSERT_EQ(runner.Send(CNetBookRequest::Register(svc.Url("/mynet/netbookreg.asp"), "new@novarel.example", "nick1",
                                                    "secret9", "secret9"))
                  .Status(),
              kNetBookOk);
  }
  EXPECT_NE(env.ReadFile("not/yet/bookstore.txt").find("new@novarel.example"), std::string::npos);
  // A state folder that cannot be made (a file stands there) ends the start.
  env.WriteFile("file", "x");
  EXPECT_THROW(LocalService("", env.Root() + "/file"), std::runtime_error);
}

}  // namespace
