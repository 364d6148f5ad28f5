// Local books opened in a browser page: both name forms, the caption, the bad files that
// leave the page as it was, and the reading-mode choice that decides the share.
#include "shell/page/BrowserPageDlg.h"

#include "foundation/digest/ByteBuffer.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "reader/window/ReaderDlg.h"
#include "res/ReaderIds.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/page/ReadingShare.h"
#include "shell/tabs/PageTabBar.h"
#include "shell/tools/PageToolBarDlg.h"
#include "tests/localbook/ShareTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// The one message expected for every book that cannot be opened.
const char kNotFound[] = "打开文件失败，指定名字的小说未找到。";

// Runs `answer` on the next modal dialog once it shows.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
  // OpenBook blocks inside the dialog's own loop, so the timer polls every 10 ms. At the first
  // modal widget it sees, it stops and deletes itself, so each call answers exactly one dialog.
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
  // Buttons are looked up by object name, the resource id as decimal text.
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
    // A known caption lets a failed open be seen to leave the page untouched.
    m_page->m_fixedCaption = "before";
    // With a sharer name and 1 stored, opening shows no dialog; the empty settings in
    // ReadingModeDialogDecidesTheShare bring the reading-mode dialog instead.
    m_work.WriteShareSettings("张三", 1);
  }
  void TearDown() override {
    m_page.reset();
    // Share workers are awaited before the book folder is removed, so no report is still running
    // at that point.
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
    // The path form is "//FilePath//" followed by a D: path in GBK, with every slash turned into a
    // backslash.
    std::string path = "D:\\" + G(relativeUtf8);
    for (char& c : path)
      if (c == '/') c = '\\';
    return "//FilePath//" + path;
  }
  std::vector<ShareReport> Reports() {
    // Reports are sent by worker threads; waiting for them first makes the received list complete.
    CReadingShare::WaitForWorkers();
    return ReceivedReports(m_svc);
  }

  LocalService m_svc;
  WorkFolderWithService m_work{m_svc};
  FolivonetStub m_stub;
  MessageBoxRecorder m_messages;
  std::unique_ptr<CBrowserPageDlg> m_page;
  // Program books live in the book folder under the app folder, kept here as a POSIX path.
  const std::string m_bookFolder = platform::fs::ToPosix(GetAppFolder()) + "book";
};

TEST_F(PageLocalBookTest, BothNameFormsOpenWithTheirCaptionAndAreShared) {
  WriteProgramBook("测试书", G("第一章\r\n正文\r\n"));
  // A plain name is looked up as book\<name>.txt in the app folder. The caption gets "_阅读" and the
  // reader's key is "OPEN_" plus the full drive path.
  EXPECT_EQ(m_page->OpenBook(G("测试书"), "default"), 0);
  EXPECT_EQ(U(m_page->GetTabCaption()), "测试书_阅读");
  ASSERT_NE(m_page->m_reader, nullptr);
  EXPECT_EQ(U(m_page->m_reader->Title()), "测试书");
  EXPECT_EQ(m_page->m_reader->BookKey(), "OPEN_" + GetAppFolder() + G("book\\测试书.txt"));

  CReadingShare::WaitForWorkers();  // the two reports in this order
  auto second = std::make_unique<CBrowserPageDlg>();
  EXPECT_EQ(second->OpenBook(WriteDriveBook("a.b/readme", G("另一本书")), "default"), 0);
  // The caption of a path-form book is its last path component, so the dot in the folder name
  // "a.b" plays no part.
  EXPECT_EQ(U(second->GetTabCaption()), "readme_阅读");
  EXPECT_EQ(second->m_reader->BookKey(), "OPEN_D:\\a.b\\readme");

  std::vector<ShareReport> got = Reports();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(U(got[0].name), "测试书");
  EXPECT_EQ(U(got[0].user), "张三");
  // The reported size is the byte count of the GBK text.
  EXPECT_EQ(got[0].size, std::to_string(G("第一章\r\n正文\r\n").size()));
  EXPECT_EQ(U(got[1].name), "readme");
  ASSERT_EQ(m_stub.WaitForStarts(2).size(), 2u);
  // The stub's second start carries the book's drive path between bars.
  EXPECT_NE(m_stub.WaitForStarts(2)[1].find("|D:\\a.b\\readme|"), std::string::npos);
  EXPECT_TRUE(m_messages.texts.empty());
}

TEST_F(PageLocalBookTest, BadBooksLeaveThePageAsItWas) {
  std::filesystem::create_directories(m_work.Env().Drive('D') + "/folder");
  // The cases are a missing file, an empty file, bytes that are not text, a folder, a device and
  // an unknown plain name. Each must answer 1 with the same message and leave the caption and the
  // reader unchanged.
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
  // An empty name fails without any message.
  EXPECT_EQ(m_page->OpenBook("", "default"), 1);
  EXPECT_TRUE(m_messages.texts.empty());
  // None of the failed opens sent a report.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(PageLocalBookTest, ReadingModeDialogDecidesTheShare) {
  // Empty share settings make OpenBook ask for a reading mode.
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
    // The title and sharer typed into the dialog replace the stored settings in the report.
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

// A page in a main frame, as the read-aloud command and the reader's layout need.
class FramePageLocalBookTest : public PageLocalBookTest {
 protected:
  void TearDown() override {
    // The frame goes first, then the global position store is reset so stored positions cannot
    // reach later tests.
    m_fixture.reset();
    g_readPosStore = CReadPosStore();
    PageLocalBookTest::TearDown();
  }
  std::unique_ptr<FrameFixture> m_fixture = std::make_unique<FrameFixture>();
};

// 3000 lines of about 30 GBK bytes each come to roughly 90,000 bytes, so the stored offset of
// 60000 lies inside the book.
std::string LongBook() {
  std::string book;
  for (int i = 1; i <= 3000; ++i) book += G("第") + std::to_string(i) + G("行 一段正文，用来翻页。") + "\r\n";
  return book;
}

TEST_F(FramePageLocalBookTest, LastPositionIsShownUnlessAskedNotTo) {
  const std::string book = WriteDriveBook("pos.txt", LongBook());
  g_readPosStore.Set("OPEN_D:\\pos.txt", 60000);
  CBrowserPageDlg* page = m_fixture->frame->OpenPage("about:blank", 1, 1);
  ASSERT_EQ(page->OpenBook(book, "default"), 0);
  // The reader may start a little before the stored offset, so only a range is checked.
  const int shown = page->m_reader->ShownOffset();
  EXPECT_GT(shown, 50000);
  EXPECT_LE(shown, 60000);

  CBrowserPageDlg* fresh = m_fixture->frame->OpenPage("about:blank", 1, 1);
  // With "noloadlable" the reader starts at offset 0 and has no key, so nothing is stored for this
  // book.
  ASSERT_EQ(fresh->OpenBook(book, "noloadlable"), 0);
  EXPECT_EQ(fresh->m_reader->ShownOffset(), 0);
  EXPECT_EQ(fresh->m_reader->BookKey(), "");

  // Closing the page stores where the reader stands, under the book's key.
  page->m_reader->OnButtonNextPage();
  const int next = page->m_reader->ShownOffset();
  EXPECT_GT(next, shown);
  // Destroying the page stores the reader's shown offset under the book key.
  page->DestroyWindow();
  EXPECT_EQ(g_readPosStore.Get("OPEN_D:\\pos.txt"), next);
}

TEST_F(FramePageLocalBookTest, ReadAloudOpensThePageTextAsABook) {
  CBrowserPageDlg* page = m_fixture->frame->OpenPage("about:blank", 1, 1);
  bool loaded = false;
  // The load signal is connected before navigating so the finish cannot be missed.
  QObject::connect(page->m_browser, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
  page->m_browser->Navigate(G("about:<html><head><title>网页标题</title></head><body><p>第一行正文</p></body></html>"));
  ASSERT_TRUE(WaitFor([&] { return loaded; }, 20000));
  // The location name can arrive after the load has finished, hence the second wait.
  WaitFor([&] { return !page->m_browser->GetLocationName().empty(); });
  const std::string name = page->m_browser->GetLocationName();
  EXPECT_EQ(U(name), "网页标题");
  const int pages = m_fixture->frame->m_tabBar->GetTabCount();

  // Read-aloud opens a new current tab whose book is the page's text, titled with "[阅读]" before
  // the page name.
  page->m_pageToolBar->OnButtonReadAloud();

  ASSERT_EQ(m_fixture->frame->m_tabBar->GetTabCount(), pages + 1);
  CPageTabBar* tabs = m_fixture->frame->m_tabBar;
  CBrowserPageDlg* reading = tabs->GetTabPage(tabs->GetCurrentTab());
  ASSERT_NE(reading, page);
  ASSERT_NE(reading->m_reader, nullptr);
  EXPECT_EQ(reading->m_reader->Title(), G("[阅读]") + name);
  EXPECT_EQ(reading->GetTabCaption(), G("[阅读]") + name + G("_阅读"));
  EXPECT_EQ(reading->m_reader->BookKey(), "");  // no position for a page's text
  EXPECT_TRUE(m_messages.texts.empty());
}

}  // namespace
