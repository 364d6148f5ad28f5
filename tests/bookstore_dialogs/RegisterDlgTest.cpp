/*
 * Checks the register dialog's input rules, the request it sends and how it handles each kind of
 * reply. Most tests plug a CScriptedRunner into m_pRunner, so nothing goes over the network: the
 * runner records each URL and answers with a fixed reply. Message boxes are never shown; the
 * fixture's hook records their text in m_messages. SetUp also moves into the test root and points
 * [BOOKSTORE_URL] at port 1. RoundTripWithTheService alone repoints it at a LocalService and
 * drives the dialog modally. TearDown undoes the hooks, overrides and working directory.
 */
#include "bookstore/dialogs/NetBookRegisterDlg.h"
#include "bookstore/protocol/NetBookTransferRunner.h"
#include "foundation/config/AppSettings.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/BookstoreIds.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace bookstoreid;

// Converts UTF-8 literals to GBK, so the expected texts are the same bytes the dialog and the
// service exchange.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// Answers every request with a fixed reply and keeps what was sent.
class CScriptedRunner : public CNetBookTransferRunner {
 public:
  // Ignores the request's content apart from its URL and hands back the request's own m_nMode as
  // the return value, so the caller sees no error from the transfer itself.
  int Run(const CNetBookRequest& request, std::string& result) override {
    m_urls.push_back(request.m_strUrl);
    result = m_reply;
    return request.m_nMode;
  }
  std::string m_reply;
  std::vector<std::string> m_urls;
};

class RegisterDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(env.Root());  // no data\main.htm: the built-in page
    platform::dialogs::Hooks hooks;
    // Every box behaves as if confirmed with IDOK. The tests compare the whole vector, so an extra
    // or a missing box fails them as surely as a wrong text.
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      m_messages.push_back(call.text);
      return platform::dialogs::IDOK;
    };
    platform::dialogs::SetHooks(hooks);
    // Nothing listens on port 1, so a request that bypasses the scripted runner fails with the
    // network message instead of reaching a real service.
    AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.1:1");
  }
  void TearDown() override {
    platform::dialogs::SetHooks({});
    AppSettings::ClearOverrides();
    std::filesystem::current_path(m_oldCwd);
  }

  static void Fill(CNetBookRegisterDlg& dlg, const std::string& account, const std::string& nickname,
                   const std::string& password, const std::string& confirm) {
    // The edits hold QStrings, so GBK test input is converted here. The dialog's own checks then
    // see text the way a user would have typed it.
    dlg.m_editAccount->setText(platform::GbkToQString(account));
    dlg.m_editNickname->setText(platform::GbkToQString(nickname));
    dlg.m_editPassword->setText(platform::GbkToQString(password));
    dlg.m_editConfirm->setText(platform::GbkToQString(confirm));
  }

  TestEnv env;
  std::filesystem::path m_oldCwd;
  std::vector<std::string> m_messages;
};

TEST_F(RegisterDlgTest, ControlsCarryTheirIds) {
  CNetBookRegisterDlg dlg;
  EXPECT_EQ(dlg.objectName(), "204");
  for (int id : {IDC_REG_ACCOUNT, IDC_REG_NICKNAME, IDC_REG_PASSWORD, IDC_REG_CONFIRM})
    EXPECT_NE(dlg.findChild<QLineEdit*>(QString::number(id)), nullptr) << id;
  EXPECT_EQ(dlg.m_editPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dlg.m_editConfirm->echoMode(), QLineEdit::Password);
  EXPECT_NE(dlg.findChild<QPushButton*>(QString::number(IDC_REG_REGISTER)), nullptr);
  EXPECT_NE(dlg.findChild<QPushButton*>(QString::number(IDC_REG_CLOSE)), nullptr);
}

// The first failing check, in order, names the message and the edit that gets the focus;
// nothing is sent.
TEST_F(RegisterDlgTest, ChecksInOrder) {
  // These sit on the limits: 30 and 16 characters pass, 31 and 17 fail. In " " + a30 + " ", the 32
  // raw characters trim to 30, so the account passes and the 4-character "nick" fails next. "
  // abcd  " and " pass " likewise trim to 4 characters and fail.
  const std::string a30(30, 'a'), a31(31, 'a'), p16(16, 'p'), p17(17, 'p');
  struct Case {
    std::string account, nickname, password, confirm;
    const char* message;
    int focus;
  } cases[] = {
      {"abcd", "", "", "", "账号名必须为5-30个字符之间", IDC_REG_ACCOUNT},
      {"  abcd  ", "nick1", "pass1", "pass1", "账号名必须为5-30个字符之间", IDC_REG_ACCOUNT},
      {a31, "nick1", "pass1", "pass1", "账号名必须为5-30个字符之间", IDC_REG_ACCOUNT},
      {" " + a30 + " ", "nick", "", "", "昵称名必须为5-30个字符之间", IDC_REG_NICKNAME},
      {"abcde", "nick1", p17, p17, "密码必须为5-16个字符之间", IDC_REG_PASSWORD},
      {"abcde", "nick1", " pass ", "pass1", "密码必须为5-16个字符之间", IDC_REG_PASSWORD},
      {"abcde", "nick1", p16, "pp", "确认密码必须为5-16个字符之间", IDC_REG_CONFIRM},
      {"abcde", "nick1", "pass1", "pass2", "两次输入的密码不一致", IDC_REG_CONFIRM},
      {"abcde", "nick1", "Pass1", "pass1", "两次输入的密码不一致", IDC_REG_CONFIRM},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    // Each case gets a fresh runner and dialog, so recorded URLs, focus and result cannot leak
    // from the previous case.
    CScriptedRunner runner;
    CNetBookRegisterDlg dlg;
    dlg.m_pRunner = &runner;
    Fill(dlg, c.account, c.nickname, c.password, c.confirm);
    dlg.OnButtonRegister();
    EXPECT_EQ(m_messages, std::vector<std::string>{G(c.message)}) << c.account << "|" << c.password;
    ASSERT_NE(dlg.focusWidget(), nullptr);
    EXPECT_EQ(dlg.focusWidget()->objectName(), QString::number(c.focus)) << c.message;
    EXPECT_TRUE(runner.m_urls.empty());
    // A result of 0 means the dialog was neither accepted nor rejected; it stays open for another
    // try.
    EXPECT_EQ(dlg.result(), 0);
  }
}

// Blanks around the fields are not counted and not sent.
TEST_F(RegisterDlgTest, SendsTrimmedFields) {
  CScriptedRunner runner;
  // The reply uses the result-section layout: '#'-separated fields between the markers. Status 100
  // means success, and the account in field 1 is what ends up in m_strAccount.
  runner.m_reply = "[RESULT_BEGIN]\r\n100#abcde#" + G("注册成功") + "#\r\n[RESULT_END]\r\n";
  CNetBookRegisterDlg dlg;
  dlg.m_pRunner = &runner;
  Fill(dlg, "  abcde\t", " nick1 ", "  pass1 ", "pass1  ");
  dlg.OnButtonRegister();
  ASSERT_EQ(runner.m_urls.size(), 1u);
  EXPECT_NE(runner.m_urls[0].find("username=abcde&nickname=nick1&pass_1=pass1&pass_2=pass1"), std::string::npos)
      << runner.m_urls[0];
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.m_strAccount, "abcde");
}

// Replies that are not a success leave the dialog open with the right message.
TEST_F(RegisterDlgTest, FailedReplies) {
  struct Case {
    std::string reply;
    std::string message;
  } cases[] = {
      {"", G("注册失败,请检查网络是否连接正确")},
      {"<html>no result</html>", G("注册失败,请检查网络是否连接正确")},
      {"[RESULT_BEGIN]\r\n100\r\n[RESULT_END]\r\n", G("注册失败,数据出错,请检查网络是否连接正确")},
      {"[RESULT_BEGIN]\r\n1#" + G("账号已经存在") + "#\r\n[RESULT_END]\r\n", G("账号已经存在")},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    CScriptedRunner runner;
    runner.m_reply = c.reply;
    CNetBookRegisterDlg dlg;
    dlg.m_pRunner = &runner;
    Fill(dlg, "abcde", "nick1", "pass1", "pass1");
    dlg.OnButtonRegister();
    EXPECT_EQ(m_messages, std::vector<std::string>{c.message}) << c.reply;
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.m_strAccount.empty());
  }
}

// Enter and Escape do not close the dialog, whichever control has the focus.
TEST_F(RegisterDlgTest, EnterAndEscapeDoNothing) {
  CScriptedRunner runner;
  CNetBookRegisterDlg dlg;
  dlg.m_pRunner = &runner;
  Fill(dlg, "abcde", "nick1", "pass1", "pass1");
  dlg.show();
  // Keys go to the first edit, the last edit and the dialog itself, covering both the
  // default-button and the escape handling.
  for (QWidget* w : std::initializer_list<QWidget*>{dlg.m_editAccount, dlg.m_editConfirm, &dlg}) {
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Enter);
    QTest::keyClick(w, Qt::Key_Escape);
  }
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(runner.m_urls.empty());
  EXPECT_TRUE(m_messages.empty());
}

// Against the local service through the transfer dialog: the account the service returns
// is the one kept ('#' cannot travel inside a field and comes back as a blank), and a
// second registration of the same name is refused with the service's message.
TEST_F(RegisterDlgTest, RoundTripWithTheService) {
  LocalService svc;
  AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.1:" + std::to_string(svc.Port()));
  {
    CNetBookRegisterDlg dlg;
    Fill(dlg, " ab#cd@example.org ", "nick1", "pass1", "pass1");
    // The zero-delay timer clicks Register only once DoModal's event loop is running. The
    // 20-second guard rejects the dialog so a hung transfer ends the test, and the IDOK check then
    // fails.
    QTimer::singleShot(0, &dlg, [&] { dlg.findChild<QPushButton*>(QString::number(IDC_REG_REGISTER))->click(); });
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &dlg, [&] { dlg.reject(); });
    guard.start(20000);
    EXPECT_EQ(dlg.DoModal(), platform::dialogs::IDOK);
    // The URL carries '#' as %23; the service stores it as a blank, and the dialog keeps the
    // service's version.
    EXPECT_EQ(dlg.m_strAccount, "ab cd@example.org");
    EXPECT_EQ(m_messages, std::vector<std::string>{G("注册成功")});
  }
  std::vector<LocalService::Request> requests = svc.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_NE(requests.back().target.find("oper=101"), std::string::npos) << requests.back().target;
  EXPECT_NE(requests.back().target.find("username=ab%23cd"), std::string::npos)
      << requests.back().target;

  m_messages.clear();
  // This dialog has no m_pRunner, so it sends through the real transfer to the same service while
  // the override still points there.
  CNetBookRegisterDlg again;
  Fill(again, "ab#cd@example.org", "nick2", "other1", "other1");
  again.OnButtonRegister();
  EXPECT_EQ(m_messages, std::vector<std::string>{G("账号已经存在")});
  EXPECT_EQ(again.result(), 0);
}

TEST_F(RegisterDlgTest, NoServiceGivesTheNetworkMessage) {
  CNetBookRegisterDlg dlg;  // [BOOKSTORE_URL] points at a port nobody listens on
  Fill(dlg, "abcde", "nick1", "pass1", "pass1");
  dlg.OnButtonRegister();
  EXPECT_EQ(m_messages, std::vector<std::string>{G("注册失败,请检查网络是否连接正确")});
  EXPECT_EQ(dlg.result(), 0);
}

}  // namespace
