/*
 * Exercises the bookshelf dialogs in a live Qt application: adding, importing and renaming books,
 * the voice and forum address dialogs, and the bookshelf panel. The panel part covers its
 * worker-thread folder scan, lists, search bar and tool buttons. Message boxes, file pickers and
 * shell launches go through hooks that record their arguments and answer from the fixture's
 * answer, pickedFolder and pickedFile. BookshelfTest builds a fake frame and panel host, a config
 * file and files on C: and D:, and waits for each scan before reading list rows by their first
 * column.
 */
#include "foundation/config/ConfigTemplate.h"
#include "foundation/host/PanelHost.h"
#include "foundation/widgets/ItemStrip.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "platform/GbkText.h"
#include "platform/Fs.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "novels/olderui/ForumUrlDlg.h"
#include "reader/shelf/AddBookDlg.h"
#include "reader/shelf/BookshelfDlg.h"
#include "reader/shelf/ImportTextDlg.h"
#include "reader/shelf/RenameBookDlg.h"
#include "reader/shelf/VoiceUrlDlg.h"
#include "res/ShelfIds.h"
#include "tests/support/FakeFrameHost.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

void EnsureApp() {
  // Static storage keeps argc and argv valid for the QApplication, which outlives this call.
  static int argc = 1;
  static char name[] = "reader_shelf_ui_test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

QString Q(const std::string& gbk) { return platform::GbkToQString(gbk); }

template <class T>
T* Child(QWidget* w, int id) {
  T* c = w->findChild<T*>(QString::number(id));
  EXPECT_NE(c, nullptr) << id;
  return c;
}

class ShelfDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    platform::dialogs::Hooks hooks;
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      messages.push_back(call.text);
      return answer;
    };
    // Folder requests get pickedFolder; any other kind gets pickedFile.
    hooks.fileDialog = [this](const std::string& kind, const std::string&) {
      return kind == "folder" ? pickedFolder : pickedFile;
    };
    platform::dialogs::SetHooks(hooks);
    platform::shell::SetHook([this](const platform::shell::ExecuteCall& call) {
      executed.push_back(call.file + "|" + call.parameters);
      return true;
    });
  }
  void TearDown() override {
    platform::dialogs::SetHooks({});
    platform::shell::SetHook(nullptr);
  }
  // Runs a modal dialog's exec with the action done once it shows.
  template <class F>
  static void WhenShown(F action) {
    // A zero-delay timer fires once an event loop runs, which for a modal dialog is inside its
    // exec, so the action sees the dialog shown.
    QTimer::singleShot(0, action);
  }
  static void WaitFor(const std::function<bool()>& done) {
    // Pumps events for at most 1000 rounds of 5 ms, about five seconds, so results queued by a
    // worker reach the UI thread.
    for (int i = 0; i < 1000 && !done(); ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
  }

  TestEnv env;
  const std::string app = "C:\\prog\\";
  std::vector<std::string> messages, executed;
  int answer = platform::dialogs::IDOK;
  std::string pickedFolder, pickedFile;
};

}  // namespace

TEST_F(ShelfDialogsTest, AddBookRunsOnAWorkerAndEndsWithOne) {
  env.WriteFile("drive_c/src/a.txt", "line\r\n\r\n");
  CAddBookDlg dlg;
  dlg.m_appFolder = app;
  dlg.SetSource("C:\\src\\a.txt");
  // SetSource leaves the source field read-only, and reformatting is checked by default.
  EXPECT_TRUE(dlg.m_source->isReadOnly());
  EXPECT_TRUE(dlg.m_reformat->isChecked());

  // A bad name is refused and the dialog stays with its buttons enabled again.
  dlg.m_name->setText("ab");
  WhenShown([&] {
    // The three-byte name ab is refused; the test waits for the worker to finish and the add
    // button to be enabled again, then a valid name succeeds and ends DoModal with 1.
    dlg.OnButtonAddBook();
    WaitFor([&] { return !dlg.IsWorking() && dlg.m_add->isEnabled(); });
    EXPECT_EQ(messages, std::vector<std::string>{GBK("书籍名字不正确")});
    EXPECT_TRUE(dlg.isVisible());
    dlg.m_name->setText(Q(GBK("新的书籍")));
    dlg.OnButtonAddBook();
  });
  EXPECT_EQ(dlg.DoModal(), 1);
  std::string bytes;
  ASSERT_TRUE(platform::fs::ReadFile(app + "book\\" + GBK("新的书籍") + ".txt", bytes));
  // Reformatting drops the blank line and indents the other by four spaces.
  EXPECT_EQ(bytes, "    line\r\n");
}

TEST_F(ShelfDialogsTest, AddManyFilesNamesTheBookFolderAndOpensIt) {
  CAddBookDlg dlg;
  dlg.m_appFolder = app;
  // The message names the book folder in lower case, and the shell opens that folder with no
  // parameters.
  dlg.OnButtonAddManyFiles();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("C:\\prog\\book\\\r\n"), std::string::npos);
  EXPECT_EQ(messages[0].find("BOOK"), std::string::npos);
  EXPECT_EQ(executed, std::vector<std::string>{"C:\\prog\\book\\|"});
}

TEST_F(ShelfDialogsTest, ImportRenameAndVoiceUrlDialogs) {
  // An empty import is refused; text with a bare \n is saved to data\tmp.txt with CRLF line ends
  // and accepts the dialog.
  CImportTextDlg import;
  import.m_appFolder = app;
  import.OnOK();
  EXPECT_EQ(messages, std::vector<std::string>{GBK("导入文字内容不能为空。")});
  import.m_text->setPlainText("a\nb");
  import.OnOK();
  EXPECT_EQ(import.result(), QDialog::Accepted);
  std::string bytes;
  platform::fs::ReadFile(app + "data\\tmp.txt", bytes);
  EXPECT_EQ(bytes, "a\r\nb");

  env.WriteFile("drive_c/prog/book/abcd.txt", "x");
  messages.clear();
  CRenameBookDlg rename("abcd");
  rename.m_appFolder = app;
  // A name climbing out with ../ is refused; wxyz renames the file inside the book folder.
  rename.m_newName->setText("../../x");
  rename.OnButtonOK();
  EXPECT_EQ(messages, std::vector<std::string>{GBK("书籍名字不正确")});
  rename.m_newName->setText("wxyz");
  rename.OnButtonOK();
  EXPECT_EQ(rename.result(), QDialog::Accepted);
  EXPECT_TRUE(platform::fs::IsFile(app + "book\\wxyz.txt"));

  messages.clear();
  CVoiceUrlDlg voice;
  voice.m_edit->setText("   ");
  // A blank voice address is refused, and a valid one is kept trimmed.
  voice.OnOK();
  EXPECT_EQ(messages, std::vector<std::string>{GBK("输入网址不能为空")});
  voice.m_edit->setText(" http://a/ ");
  voice.OnOK();
  EXPECT_EQ(voice.m_url, "http://a/");
}

class BookshelfTest : public ShelfDialogsTest {
 protected:
  void SetUp() override {
    ShelfDialogsTest::SetUp();
    m_oldFolder = std::filesystem::current_path();
    // main.htm supplies two search sites, the heading for the file list and a page template for
    // MP3 files.
    env.WriteFile("drive_c/prog/data/main.htm",
                  "[SEARCH_2_BEGIN]\r\nsite*http://s/%D0%A1?k=%s*hint*rep*\r\n" + GBK("本站#") +
                      "*x*hint2*rep2*\r\n[SEARCH_2_END]\r\n[TITLE_LOCAL_FILE_PATH]\r\nMP3\r\n"
                      "[SHOW_FILE_TYPE_MP3]\r\n<a href=\"URL\">\r\n");
    env.WriteFile("drive_c/prog/book/abcd.txt", "book");
    env.WriteFile("drive_d/shelf/sub/x.txt", "x");
    env.WriteFile("drive_d/shelf/a&b.mp3", "m");
    env.WriteFile("drive_d/shelf/page.htm", "p");
    std::filesystem::current_path(env.Drive('C') + "/prog");
    // pageNo 5 names the page temp\5.html written for other file types.
    frame.folder = "D:\\shelf";
    frame.pageNo = 5;
    page.frame = &frame;
    shelf = std::make_unique<CBookshelfDlg>(&page, &config);
    shelf->m_appFolder = app;
    shelf->resize(800, 600);
    // OnInitDialog is called directly; awaiting the scan and processing events puts the worker's
    // rows in the lists before any test looks.
    shelf->OnInitDialog();
    shelf->WaitForScan();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    shelf.reset();
    std::filesystem::current_path(m_oldFolder);
    ShelfDialogsTest::TearDown();
  }
  void Rescan() {
    shelf->WaitForScan();
    QCoreApplication::processEvents();
  }
  int RowOf(int listId, const std::string& name) {
    CStyledListCtrl* list = Child<CStyledListCtrl>(shelf.get(), listId);
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == name) return i;
    return -1;
  }

  std::filesystem::path m_oldFolder;
  CFakeFrameHost frame;
  CFakePanelHost page;
  CConfigTemplate config;
  std::unique_ptr<CBookshelfDlg> shelf;
};

TEST_F(BookshelfTest, ScanFillsListsFromAWorkerAndSharesTxtFiles) {
  EXPECT_EQ(frame.folder, "D:\\shelf\\");
  EXPECT_EQ(RowOf(shelfid::IDC_BOOK_LIST, GBK("[文件]abcd.txt")), 0);
  EXPECT_GE(RowOf(shelfid::IDC_FILE_LIST, GBK("[文件]a&b.mp3")), 0);
  EXPECT_GE(RowOf(shelfid::IDC_FILE_LIST, GBK("[目录]sub")), 0);
  EXPECT_EQ(RowOf(shelfid::IDC_FILE_LIST, GBK("[文件]page.htm")), -1);
  EXPECT_EQ(Child<CStyledListCtrl>(shelf.get(), shelfid::IDC_FILE_LIST)->GetColumnHeading(0), "MP3");
  // The first scan hands the TXT files to the frame's share list and has it written out.
  EXPECT_EQ(frame.shares, std::vector<std::string>{"x.txt|D:\\shelf\\sub\\x.txt|1"});
  EXPECT_EQ(frame.shareListSaves, 1);

  // Entering a folder and going up again.
  shelf->OnListDoubleClick(shelfid::IDC_FILE_LIST, RowOf(shelfid::IDC_FILE_LIST, GBK("[目录]sub")));
  Rescan();
  EXPECT_EQ(shelf->m_folder->text(), "D:\\shelf\\sub\\");
  EXPECT_GE(RowOf(shelfid::IDC_FILE_LIST, GBK("[文件]x.txt")), 0);
  // ".." shows as "刷新目录" and stays; "." shows as "上层目录" and goes up.
  shelf->OnListClick(shelfid::IDC_FILE_LIST, RowOf(shelfid::IDC_FILE_LIST, GBK("[目录]..")), 1);
  Rescan();
  EXPECT_EQ(shelf->m_folder->text(), "D:\\shelf\\sub\\");
  shelf->OnListClick(shelfid::IDC_FILE_LIST, RowOf(shelfid::IDC_FILE_LIST, GBK("[目录].")), 1);
  Rescan();
  EXPECT_EQ(shelf->m_folder->text(), "D:\\shelf\\");
}

TEST_F(BookshelfTest, BooksOpenReadEditAndDelete) {
  // Reading with no row selected only warns; with row 0 selected the frame opens one page and
  // sends it a book call with the full path.
  shelf->OnButtonReadBook();
  EXPECT_EQ(messages, std::vector<std::string>{GBK("请从列表中选择要阅读的书籍")});
  Child<CStyledListCtrl>(shelf.get(), shelfid::IDC_BOOK_LIST)->SetRowSelected(0, true);
  shelf->OnButtonReadBook();
  ASSERT_EQ(frame.pages.size(), 1u);
  EXPECT_EQ(frame.pages[0]->calls, std::vector<std::string>{"book //FilePath//C:\\prog\\book\\abcd.txt default"});

  // The desktop's own editor opens the book through the shell.
  shelf->OnButtonEditBook();
  EXPECT_EQ(executed, std::vector<std::string>{"C:\\prog\\book\\abcd.txt|"});

  // The hooked message box answers from answer: IDNO keeps the file, IDYES deletes it, and the
  // rescan empties the book list.
  answer = platform::dialogs::IDNO;
  shelf->OnButtonDeleteBook();
  EXPECT_EQ(messages.back(), GBK("你真的要删除书籍:《abcd》吗?"));
  EXPECT_TRUE(platform::fs::IsFile(app + "book\\abcd.txt"));
  answer = platform::dialogs::IDYES;
  shelf->OnButtonDeleteBook();
  EXPECT_FALSE(platform::fs::IsFile(app + "book\\abcd.txt"));
  Rescan();
  EXPECT_EQ(Child<CStyledListCtrl>(shelf.get(), shelfid::IDC_BOOK_LIST)->GetItemCount(), 0);
}

TEST_F(BookshelfTest, OtherFileTypesOpenAnEscapedPageAndEditOpensTheDesktopEditor) {
  // Column 1 on the MP3 row writes temp\5.html from the MP3 template with & escaped as &amp; and
  // has the frame open it.
  shelf->OnListClick(shelfid::IDC_FILE_LIST, RowOf(shelfid::IDC_FILE_LIST, GBK("[文件]a&b.mp3")), 1);
  EXPECT_EQ(frame.calls, std::vector<std::string>{"open C:\\prog\\temp\\5.html"});
  std::string page;
  platform::fs::ReadFile("C:\\prog\\temp\\5.html", page);
  EXPECT_EQ(page, "<a href=\"D:\\shelf\\a&amp;b.mp3\">");
  // Column 4 ("编辑文件") only for text and web files.
  shelf->OnListClick(shelfid::IDC_FILE_LIST, RowOf(shelfid::IDC_FILE_LIST, GBK("[文件]a&b.mp3")), 4);
  EXPECT_TRUE(executed.empty());
  shelf->OnListClick(shelfid::IDC_BOOK_LIST, 0, 4);
  EXPECT_EQ(executed, std::vector<std::string>{"C:\\prog\\book\\abcd.txt|"});
}

TEST_F(BookshelfTest, SearchBarToolsAndFolderPicker) {
  QComboBox* sites = Child<QComboBox>(shelf.get(), shelfid::IDC_SEARCH_SITE);
  // The second site is preselected and its hint fills the keyword; searching with the hint
  // unchanged sends the site's replacement text as a service search.
  ASSERT_EQ(sites->count(), 2);
  EXPECT_EQ(sites->currentIndex(), 1);
  EXPECT_EQ(shelf->m_keyword->text(), "hint2");
  shelf->OnButtonSearch();
  ASSERT_EQ(frame.pages.size(), 1u);
  EXPECT_EQ(frame.pages[0]->calls, std::vector<std::string>{"search rep2"});

  sites->setCurrentIndex(0);
  shelf->OnSelchangeSearchSite(0);
  EXPECT_EQ(shelf->m_keyword->text(), "hint");
  // The first site fills %s with the URL-encoded keyword, so the space becomes %20 while the
  // template's own %D0%A1 stays.
  shelf->m_keyword->setText("a b");
  shelf->OnButtonSearch();
  EXPECT_EQ(frame.calls.back(), "open http://s/%D0%A1?k=a%20b");

  // Tool buttons and recommended items pass name|folder|exe to the frame.
  Child<QPushButton>(shelf.get(), shelfid::IDC_TOOL_FOLIVO)->click();
  EXPECT_EQ(frame.calls.back(), "tool " + GBK("Folivo阅读器") + "|folivo|folivo.exe");
  shelf->OnRecommendItem(0);
  EXPECT_EQ(frame.calls.back(), "tool Sweepo|sweepo|sweepo.exe");

  // No download tool exists in the test folder, so the button only reports the missing file.
  shelf->OnButtonDownloadNovels();
  EXPECT_EQ(messages.back(), GBK("所需文件未找到,请重启软件再试,若多次重试不行,请从官网下载最新版本"));

  env.WriteFile("drive_d/other/y.txt", "y");
  // The picked folder replaces the shelf folder, gains a trailing backslash and is scanned.
  pickedFolder = "D:\\other";
  shelf->OnButtonSetFolder();
  Rescan();
  EXPECT_EQ(frame.folder, "D:\\other\\");
  EXPECT_GE(RowOf(shelfid::IDC_FILE_LIST, GBK("[文件]y.txt")), 0);
}

TEST_F(BookshelfTest, ForumButtonOpensADownloadPageForTheThread) {
  // The forum dialog is modal, so the timer finds it as the active modal widget, fills in an
  // address with spaces and confirms; the frame's page then gets a download call with the trimmed
  // address in tab-separated fields.
  QTimer::singleShot(0, [] {
    auto* dlg = dynamic_cast<CForumUrlDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->findChild<QLineEdit*>()->setText(" http://forum/thread-1.html ");
    dlg->OnOK();
  });
  shelf->OnButtonForum();
  ASSERT_EQ(frame.pages.size(), 1u);
  EXPECT_EQ(frame.pages[0]->calls, std::vector<std::string>{"download \thttp://forum/thread-1.html\tv2\t\t"});
}
