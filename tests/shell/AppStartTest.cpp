// Start-up and shut-down of the application object with its argument, in the test
// program's own folder (which start-up makes the working folder).
#include "bookstore/stores/TripleListSet.h"
#include "foundation/config/AppSettings.h"
#include "foundation/text/TextUtils.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "platform/Fs.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "shell/app/FolivoApp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFrame.h"
#include "shell/app/AppConfig.h"
#include "shell/docview/AboutDlg.h"
#include "shell/docview/FolivoDoc.h"
#include "shell/docview/FolivoView.h"
#include "platform/Shell.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/page/ReadingShare.h"
#include "tests/support/LocalService.h"
#include "shell/tabs/PageTabBar.h"

#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <sys/stat.h>

namespace {

// Drives the application object `theApp` itself through InitInstance and ExitInstance. Each test
// starts with no data folder and its own runtime folder. TearDown undoes the process-wide state
// that a start changes: the working folder, `g_commandLine` and `XDG_RUNTIME_DIR`.
class AppStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved because start-up changes the working folder; TearDown puts it back so later tests
    // resolve relative paths as before.
    m_oldCwd = std::filesystem::current_path();
    // `GetAppFolder()` is kept for paths handed to the application, which joins it with backslash
    // paths below. The POSIX form is for the std::filesystem calls of these helpers.
    m_appFolder = platform::fs::ToPosix(GetAppFolder());
    // No data from an earlier test or run may reach the start. Tests that need a record or list
    // write it themselves before Start.
    std::filesystem::remove_all(m_appFolder + "/data");
    std::string run = m_env.Root() + "/run";
    // Mode 0700 keeps the runtime folder owner-only. The old value is remembered so TearDown can
    // restore it, or unset the variable if there was none.
    mkdir(run.c_str(), 0700);
    if (const char* old = getenv("XDG_RUNTIME_DIR")) m_oldRuntime = old, m_hadRuntime = true;
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  }
  void TearDown() override {
    // Runs even when the test already called ExitInstance, or when the "exit" start made no
    // window. The window goes first, then the exit steps.
    theApp.DestroyMainWindow();
    theApp.ExitInstance();
    // `g_commandLine` is global and start-up sets it; a later test that expects an empty argument
    // would otherwise see this test's value.
    g_commandLine.clear();
    std::filesystem::current_path(m_oldCwd);
    // The working folder is restored before the data folder is removed, so the next test starts
    // from the same place.
    std::filesystem::remove_all(m_appFolder + "/data");
    if (m_hadRuntime) setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(m_appFolder) / relative;
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps "\r\n" and embedded '\0' bytes exactly as given, which the 524-byte record
    // and the list files rely on.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  bool Exists(const std::string& relative) { return std::filesystem::exists(m_appFolder + "/" + relative); }
  CMainFrame* Start(const QStringList& args) {
    // EXPECT rather than ASSERT: a failed start still returns the frame, or null, for the test to
    // check.
    EXPECT_TRUE(theApp.InitInstance(args));
    // Null when the start made no window, as with the "exit" argument; hence the check below.
    CMainFrame* frame = theApp.MainWindow();
    if (frame) {
      // The timers of start-up would run modal dialogs and new pages here.
      frame->KillFrameTimer(1);
    }
    return frame;
  }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
  std::string m_appFolder, m_oldRuntime;
  bool m_hadRuntime = false;
};

// The "hide" argument starts with the window hidden but with its main page, and without the
// keyword timer; only the hand-over makes it visible.
TEST_F(AppStartTest, HideMakesTheWindowHidden) {
  CMainFrame* frame = Start({"hide"});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(g_commandLine, "hide");
  EXPECT_FALSE(frame->isVisible());
  EXPECT_NE(frame->GetMainPage(), nullptr);
  EXPECT_FALSE(frame->IsTimerActive(3));
  // The hand-over shows it.
  frame->OnKeyHandOver();
  EXPECT_TRUE(frame->isVisible());
  // Start-up itself creates the data folder that SetUp removed.
  EXPECT_TRUE(Exists("data"));
}

TEST_F(AppStartTest, KeyArgumentStaysWholeAndStartsTheKeywordTimer) {
  // The "/p" switch is dropped. The KEY argument keeps its inner space and becomes the whole
  // argument, and it starts timer 3 at 180 ms.
  CMainFrame* frame = Start({"/p", "KEY:三国 演义"});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(U(g_commandLine), "KEY:三国 演义");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->IsTimerActive(3));
  EXPECT_EQ(frame->TimerInterval(3), 180);
  // Stopped here so the keyword timer cannot fire while TearDown destroys the window.
  frame->KillFrameTimer(3);
}

TEST_F(AppStartTest, SwitchIsNoArgumentAndAClosingRecordIsCleared) {
  // The closing-flag byte: FrameTest's close writes a 524-byte record with byte 520 set to 1.
  // Starting from that record leaves `m_closing` at 0, so the new run does not behave as if it
  // were closing.
  std::string record(524, '\0');
  record[520] = 1;
  Write("data/gconfig.dat", record);
  CMainFrame* frame = Start({"/p"});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(g_commandLine, "");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(g_appConfig.m_closing, 0);
  // Pages still open new windows.
  CWebBrowser2* nb = nullptr;
  // `OnNewWindow2` gives no browser while `m_closing` is set (see FrameTest), so a browser here
  // proves the flag was cleared.
  frame->GetMainPage()->OnNewWindow2(&nb);
  EXPECT_NE(nb, nullptr);
}

TEST_F(AppStartTest, NewDocumentKeyMakesNoSecondMainPage) {
  CMainFrame* frame = Start({});
  ASSERT_NE(frame, nullptr);
  // Two tabs: the main page from start-up plus one ordinary page.
  frame->OpenPage("about:blank", 1, 1);
  ASSERT_EQ(frame->m_tabBar->GetTabCount(), 2);
  bool hasCtrlN = false;
  for (QShortcut* s : frame->findChildren<QShortcut*>()) hasCtrlN |= s->key() == QKeySequence("Ctrl+N");
  EXPECT_TRUE(hasCtrlN);
  // Runs start-up again. The tab count stays 2, tab 0 becomes current, and exactly one page has
  // `m_kind` 1, the main page's kind.
  theApp.OnFileNew();  // what Ctrl+N runs
  EXPECT_EQ(frame->m_tabBar->GetTabCount(), 2);
  EXPECT_EQ(frame->m_tabBar->GetCurrentTab(), 0);
  int mainPages = 0;
  for (int i = 0; i < frame->m_tabBar->GetTabCount(); ++i)
    mainPages += frame->m_tabBar->GetTabPage(i)->m_kind == 1;
  EXPECT_EQ(mainPages, 1);
}

TEST_F(AppStartTest, OpenSaveAndPrintKeysOfTheEmptyDocument) {
  CMainFrame* frame = Start({});
  ASSERT_NE(frame, nullptr);
  std::vector<QKeySequence> keys;
  for (QShortcut* s : frame->findChildren<QShortcut*>()) keys.push_back(s->key());
  for (const char* key : {"Ctrl+O", "Ctrl+S", "Ctrl+P"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), QKeySequence(key)), keys.end()) << key;

  // `asked` records the kind of each file dialog in order; `boxes` records each message box's text
  // as UTF-8.
  std::vector<std::string> asked, boxes;
  std::string answer;
  bool printAnswer = false;
  QImage paper(40, 40, QImage::Format_RGB32);
  platform::dialogs::Hooks hooks;
  // The picker returns `answer`. An empty answer acts as a cancelled picker, which is how the
  // cancelled cases below are made.
  hooks.fileDialog = [&](const std::string& kind, const std::string&) {
    asked.push_back(kind);
    return answer;
  };
  hooks.messageBox = [&](const platform::dialogs::MessageBoxCall& call) {
    boxes.push_back(platform::GbkToUtf8(call.text));
    return static_cast<int>(platform::dialogs::IDOK);
  };
  // While `printAnswer` is false the hook reports a cancelled print dialog. Otherwise it gives the
  // document a white 40x40 page to draw on.
  platform::dialogs::SetPrintHook([&](const platform::dialogs::PageDrawer& draw) {
    if (!printAnswer) return false;
    paper.fill(Qt::white);
    QPainter dc(&paper);
    draw(dc);
    return true;
  });
  platform::dialogs::SetHooks(hooks);
  CFolivoDoc* doc = theApp.Document();

  // Open: a cancelled picker changes nothing; a chosen file is the document's, and the
  // start-up runs again without a second main page.
  theApp.OnFileOpen();
  EXPECT_EQ(doc->m_strPathName, "");
  // `GetAppFolder()` ends with a separator, since file names are appended to it directly. The
  // document keeps the chosen path exactly as returned.
  answer = GetAppFolder() + "any.txt";
  Write("any.txt", "not read");
  theApp.OnFileOpen();
  EXPECT_EQ(doc->m_strPathName, answer);
  // The open ran start-up again: still only the main page's tab.
  EXPECT_EQ(frame->m_tabBar->GetTabCount(), 1);

  // Save: an untitled document asks for a name and writes what it stores: nothing.
  theApp.OnFileNew();
  answer = "";
  EXPECT_FALSE(doc->OnFileSave(frame));
  answer = GetAppFolder() + "saved.doc";
  Write("saved.doc", "old text");
  // The file already holds "old text". The save truncates it to zero bytes because the empty
  // document stores nothing.
  EXPECT_TRUE(doc->OnFileSave(frame));
  EXPECT_EQ(std::filesystem::file_size(m_appFolder + "/saved.doc"), 0u);
  answer = GetAppFolder() + "elsewhere.doc";
  EXPECT_TRUE(doc->OnFileSave(frame));  // titled now: no second question
  EXPECT_FALSE(Exists("elsewhere.doc"));
  // Two opens (cancelled, chosen) and two saves (cancelled, saved.doc). The save after the
  // document was titled asks nothing.
  EXPECT_EQ(asked, (std::vector<std::string>{"open", "open", "save", "save"}));
  theApp.OnFileNew();
  // A path through folders that do not exist makes the save fail. That brings one message box, and
  // the document stays untitled.
  answer = GetAppFolder() + "no\\such\\folder\\x.doc";
  EXPECT_FALSE(doc->OnFileSave(frame));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("保存文件失败"), std::string::npos);
  EXPECT_EQ(doc->m_strPathName, "");

  // Print: cancelled, or one blank page.
  EXPECT_FALSE(frame->m_view->OnFilePrint());
  printAnswer = true;
  // Black first, so the white centre shows the hook ran and the document drew nothing over its
  // blank page.
  paper.fill(Qt::black);
  EXPECT_TRUE(frame->m_view->OnFilePrint());
  EXPECT_EQ(paper.pixel(20, 20), qRgb(255, 255, 255));
  // Both hooks are removed so later tests get the real dialogs.
  platform::dialogs::SetHooks({});
  platform::dialogs::SetPrintHook({});
}

// "exit" makes no window, yet ExitInstance still runs. It frees `m_external` and `g_tripleListSet`
// and cleans data: `.html` files in tmp and `test_3.zip` go, other files stay.
TEST_F(AppStartTest, ExitMakesNoWindowAndStillRunsTheExitSteps) {
  Write("data/tmp/a.html", "x");
  Write("data/tmp/keep.txt", "x");
  Write("data/test_3.zip", "x");
  Write("data/other.zip", "x");
  EXPECT_EQ(Start({"exit"}), nullptr);
  EXPECT_EQ(g_commandLine, "exit");
  EXPECT_NE(theApp.m_external, nullptr);
  ASSERT_NE(g_tripleListSet, nullptr);
  // After the start, the last list of the set holds no items.
  EXPECT_TRUE(g_tripleListSet->m_lists[CTripleListSet::kListCount - 1].m_items.empty());
  EXPECT_EQ(theApp.ExitInstance(), 0);
  EXPECT_EQ(theApp.m_external, nullptr);
  EXPECT_EQ(g_tripleListSet, nullptr);
  EXPECT_FALSE(Exists("data/tmp/a.html"));
  EXPECT_TRUE(Exists("data/tmp/keep.txt"));
  EXPECT_FALSE(Exists("data/test_3.zip"));
  EXPECT_TRUE(Exists("data/other.zip"));
}

TEST_F(AppStartTest, ExitSavesThePositionsBeforeWaitingForAShare) {
  LocalService service;
  // A file of this name in the app folder; the share's worker reaches the shell hook below exactly
  // once. Removed again after the exit, since TearDown only clears the data folder.
  Write("folivonet.exe", "x");
  EXPECT_EQ(Start({"exit"}), nullptr);
  g_readPosStore.Set("OPEN_Z", 5);
  // The share's service answers late; by the time the worker acts on the answer, during
  // the exit's wait for it, the positions are on the disk already.
  int starts = 0;
  bool savedBefore = false;
  // Counts execute calls instead of running anything. At each call it notes whether the positions
  // file, data/lable_now.ini, already exists.
  platform::shell::SetHook([&](const platform::shell::ExecuteCall&) {
    ++starts;
    savedBefore = Exists("data/lable_now.ini");
    return true;
  });
  auto job = std::make_unique<ShareJob>();
  // The local service answers this page after a delay, so the worker is still busy when
  // ExitInstance begins its wait.
  job->url = service.Url("/readbook/si.asp?delay=300");
  job->serverAddress = "127.0.0.1";
  job->serverPort = "8600";
  job->maxCount = 1000;
  job->title = job->sharer = "t";
  job->path = "D:\\a.txt";
  job->text = "a book shared at exit";
  CReadingShare::Start(std::move(job));
  // Must save the read positions before it waits for the share; `savedBefore` would be false with
  // the opposite order.
  theApp.ExitInstance();
  platform::shell::SetHook(nullptr);
  std::filesystem::remove(m_appFolder + "/folivonet.exe");
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(savedBefore);
  // The global store is reset so the position set here does not reach later tests.
  g_readPosStore = CReadPosStore();
}

// XORs each byte with the key byte at the same position modulo the key length, so applying it
// twice restores the text. The key from AppSettings must not be empty, or the modulo divides by
// zero.
std::string Scrambled(std::string text, const char* keyName) {
  const std::string key = AppSettings::Get(keyName);
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
  return text;
}

TEST_F(AppStartTest, StartUpLoadsListsAndPositionsAndTheExitSavesThePositions) {
  // The catalogue list names a-txt-.dat. The two LOAD flags compare case-sensitively: "yes" loads
  // xs1.dat into hot list A, "YES" does not load list B.
  Write("data/main.htm",
        "[x2v_begin]\r\nv2,data\\a-txt-.dat\r\n[x2v_end]\r\n[LOAD_XS]\r\nyes\r\n[LOAD_XS2]\r\nYES\r\n");
  Write("data/a-txt-.dat", "A\thttp://127.0.0.11/a/\tx\r\nB\thttp://127.0.0.11/b/\ty\r\n");
  Write("data/xs1.dat", Scrambled("http://127.0.0.11/h/\tx\tHot\r\n", "[DATA_XOR_KEY]"));
  Write("data/xs2.dat", Scrambled("http://127.0.0.11/h/\tx\tHot\r\n", "[DATA_XOR_KEY]"));
  Write("data/fil.dat", Scrambled("[filter_list_begin]\r\nBad,1\r\n[filter_list_end]\r\n", "[FILTER_XOR_KEY]"));
  Write("data/lable_now.ini", "12\t2015-01-02 03:04:05\topen_x\t\r\n");
  // List B is filled before start-up, and the count of 0 below shows start-up empties it even when
  // it loads nothing.
  g_hotListB.LoadFile("", "stale\tx\tlist\r\n");

  CMainFrame* frame = Start({});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(g_filterWords.m_nCount, 1);
  // The filter word "Bad" matches inside "xxBADxx", so matching ignores case and position.
  EXPECT_EQ(g_filterWords.Contains("xxBADxx"), 1);
  EXPECT_EQ(g_novelCatalogue.GetRecordCount(), 2);
  EXPECT_EQ(g_hotListA.m_nCount, 1);
  EXPECT_EQ(g_hotListB.m_nCount, 0);  // "YES" is not "yes"
  EXPECT_EQ(g_readPosStore.Get("open_x"), 12);
  {
    CAboutDlg about(frame);
    // The about box's count reflects the two catalogue records loaded, where `VersionLine(0, 0)`
    // ends in "(0 /0 )".
    EXPECT_TRUE(about.m_staticVersion->text().endsWith(" (2 /0 )")) << about.m_staticVersion->text().toStdString();
  }

  // A reader window that goes stores its position; the exit writes the store.
  g_readPosStore.Set("OPEN_Y", 7);
  theApp.DestroyMainWindow();
  theApp.ExitInstance();
  CReadPosStore reread;
  // Load reads its file from the working folder, so that is set to the app folder first.
  std::filesystem::current_path(m_appFolder);
  reread.Load();
  EXPECT_EQ(reread.GetCount(), 2);
  EXPECT_EQ(reread.Get("open_x"), 12);
  EXPECT_EQ(reread.Get("open_y"), 7);

  // The globals filled by start-up are emptied so later tests start without these lists, words and
  // positions.
  g_novelCatalogue.Clear();
  g_hotListA.Clear();
  g_filterWords = CFilterWords();
  g_readPosStore = CReadPosStore();
}

// The record holds the frame's rectangle, title bar and borders included: the frame stands
// where the record says once the window is decorated, and closing stores the same
// rectangle, so the window neither hides its title bar nor creeps from run to run.
TEST_F(AppStartTest, TheWindowRecordIsTheFramesRectangle) {
  AppConfig record;
  record.SetDefaults(800, 800);
  record.m_left = 60;
  record.m_top = 40;
  record.m_right = 660;
  record.m_bottom = 540;
  std::filesystem::create_directories(m_appFolder + "/data");
  // Record of 600 by 500 at (60, 40), written before start-up reads it.
  ASSERT_TRUE(record.Write(GetAppFolder() + "data\\gconfig.dat"));

  CMainFrame* frame = Start({});
  ASSERT_NE(frame, nullptr);
  // The window manager decorates the frame some time after it is shown; before that the margins
  // are null and the rectangles below would not match.
  ASSERT_TRUE(WaitFor([&] { return !platform::WindowDecorations(frame).isNull(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(platform::WindowFrameRect(frame), QRect(60, 40, 600, 500));
  // The client geometry is the record's rectangle less the decoration margins, so the record
  // covers the title bar and borders.
  EXPECT_EQ(frame->geometry(), QRect(60, 40, 600, 500).marginsRemoved(platform::WindowDecorations(frame)));

  // Destroying the window writes the record back; the same four numbers mean the frame neither
  // moved nor grew.
  theApp.DestroyMainWindow();
  AppConfig saved;
  ASSERT_TRUE(saved.Read(GetAppFolder() + "data\\gconfig.dat"));
  EXPECT_EQ((std::vector<int>{saved.m_left, saved.m_top, saved.m_right, saved.m_bottom}),
            (std::vector<int>{60, 40, 660, 540}));
}

}  // namespace
