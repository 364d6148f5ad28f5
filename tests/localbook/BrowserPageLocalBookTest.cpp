// Local books opened in a browser page: both name forms, the caption, the bad files that
// leave the page as it was, and the reading-mode choice that decides the share.
#include "shell/page/BrowserPageDlg.h"

#include "foundation/digest/ByteBuffer.h"
#include "res/ReaderIds.h"
#include "shell/page/ReadingShare.h"
#include "tests/localbook/ShareTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

const char kNotFound[] = "打开文件失败，指定名字的小说未找到。";

// Runs `answer` on the next modal dialog once it shows.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer();
  QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(modal);
    }
  });
  timer->start(10);
}

void ClickChild(QWidget* dlg, int id) {
  auto* button = dlg->findChild<QPushButton*>(QString::number(id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

class PageLocalBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSharedObjects();
    g_sentShareDigests.Reset(30720, 51200);
    m_page = std::make_unique<CBrowserPageDlg>();
    m_page->resize(800, 600);
    m_page->m_fixedCaption = "before";
    m_work.WriteShareSettings("张三", 1);
  }
  void TearDown() override {
    m_page.reset();
    CReadingShare::WaitForWorkers();
    std::filesystem::remove_all(m_bookFolder);
  }
  // A book of the program's book folder, by its plain name (UTF-8).
  void WriteProgramBook(const std::string& nameUtf8, const std::string& text) {
    std::filesystem::create_directories(m_bookFolder);
    std::ofstream(m_bookFolder + "/" + nameUtf8 + ".txt", std::ios::binary) << text;
  }
  // A book on drive D:, by the path form.
  std::string WriteDriveBook(const std::string& relativeUtf8, const std::string& text) {
    m_work.Env().WriteFile("drive_d/" + relativeUtf8, text);
    std::string path = "D:\\" + G(relativeUtf8);
    for (char& c : path)
      if (c == '/') c = '\\';
    return "//FilePath//" + path;
  }
  std::vector<ShareReport> Reports() {
    CReadingShare::WaitForWorkers();
    return ReceivedReports(m_svc);
  }

  LocalService m_svc;
  WorkFolderWithService m_work{m_svc};
  FolivonetStub m_stub;
  MessageBoxRecorder m_messages;
  std::unique_ptr<CBrowserPageDlg> m_page;
  const std::string m_bookFolder = platform::fs::ToPosix(GetAppFolder()) + "book";
};

TEST_F(PageLocalBookTest, BothNameFormsOpenWithTheirCaptionAndAreShared) {
  WriteProgramBook("测试书", G("第一章\r\n正文\r\n"));
  EXPECT_EQ(m_page->OpenBook(G("测试书"), "default"), 0);
  EXPECT_EQ(U(m_page->GetTabCaption()), "测试书_阅读");

  auto second = std::make_unique<CBrowserPageDlg>();
  EXPECT_EQ(second->OpenBook(WriteDriveBook("a.b/readme", G("另一本书")), "default"), 0);
  EXPECT_EQ(U(second->GetTabCaption()), "readme_阅读");

  std::vector<ShareReport> got = Reports();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(U(got[0].name), "测试书");
  EXPECT_EQ(U(got[0].user), "张三");
  EXPECT_EQ(got[0].size, std::to_string(G("第一章\r\n正文\r\n").size()));
  EXPECT_EQ(U(got[1].name), "readme");
  ASSERT_EQ(m_stub.WaitForStarts(2).size(), 2u);
  EXPECT_NE(m_stub.WaitForStarts(2)[1].find("|D:\\a.b\\readme|"), std::string::npos);
  EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(PageLocalBookTest, BadBooksLeaveThePageAsItWas) {
  std::filesystem::create_directories(m_work.Env().Drive('D') + "/folder");
  const std::string cases[] = {
      "//FilePath//D:\\missing.txt",
      WriteDriveBook("empty.txt", ""),
      WriteDriveBook("binary.txt", std::string("PK\3\4\0\0\x08\0\0\0", 10)),
      "//FilePath//D:\\folder",
      "//FilePath//Z:\\dev\\zero",
      G("没有这本书"),
  };
  for (const std::string& name : cases) {
    m_messages.texts.clear();
    EXPECT_EQ(m_page->OpenBook(name, "default"), 1) << U(name);
    EXPECT_EQ(m_messages.texts, std::vector<std::string>{kNotFound}) << U(name);
    EXPECT_EQ(m_page->GetTabCaption(), "before");
    EXPECT_EQ(m_page->m_reader, nullptr);
  }
  m_messages.texts.clear();
  EXPECT_EQ(m_page->OpenBook("", "default"), 1);
  EXPECT_TRUE(m_messages.texts.empty());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(PageLocalBookTest, ReadingModeDialogDecidesTheShare) {
  m_work.WriteShareSettings("", 0);
  // The close box is no choice: nothing is shared.
  AnswerNextModal([](QWidget* dlg) { dlg->close(); });
  EXPECT_EQ(m_page->OpenBook(WriteDriveBook("one.txt", "book one"), "default"), 0);
  // Reading directly shares nothing either.
  AnswerNextModal([](QWidget* dlg) { ClickChild(dlg, shareid::IDC_READ_DIRECT); });
  EXPECT_EQ(std::make_unique<CBrowserPageDlg>()->OpenBook(WriteDriveBook("two.txt", "book two"), "default"), 0);
  EXPECT_TRUE(Reports().empty());
  // Sharing takes the title and the sharer of the dialog.
  AnswerNextModal([](QWidget* dlg) {
    dlg->findChild<QLineEdit*>(QString::number(shareid::IDC_SHARE_TITLE))->setText(QString::fromUtf8("新书名"));
    dlg->findChild<QLineEdit*>(QString::number(shareid::IDC_SHARE_SHARER))->setText(QString::fromUtf8("李四"));
    ClickChild(dlg, shareid::IDC_READ_AND_SHARE);
  });
  EXPECT_EQ(std::make_unique<CBrowserPageDlg>()->OpenBook(WriteDriveBook("three.txt", "book three"), "default"), 0);
  std::vector<ShareReport> got = Reports();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(U(got[0].name), "新书名");
  EXPECT_EQ(U(got[0].user), "李四");
}

}  // namespace
