// The views of a download's result: the open-article chooser (sibling readers found in
// the registry, the installer as the fallback, the file manager, the direct view) and the
// chapter view (paging through the panel's rows, font sizes, layout with and without an
// owner). The shell and message boxes go through their test hooks.
#include "foundation/config/AppSettings.h"
#include "foundation/registry/RegistryKey.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/NovelTexts.h"
#include "novels/forums/ForumThread.h"
#include "novels/openarticle/ChapterViewDlg.h"
#include "novels/openarticle/OpenArticleDlg.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFrame.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }
std::string U(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

// Runs `action`, which opens a modal dialog of type D; `inspect` sees the dialog while it
// is shown and closes it.
template <class D>
void WithModal(const std::function<void()>& action, const std::function<void(D&)>& inspect) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && !seen) {
      seen = true;
      inspect(*d);
      if (d->isVisible()) d->reject();
    }
  });
  poll.start(10);
  action();
  EXPECT_TRUE(seen) << "no modal " << D::staticMetaObject.className();
}

// Handles events until the condition holds or the time is up; the condition's last value.
template <class Pred>
bool WaitFor(Pred done) {
  QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

class ResultViews : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char arg0[] = "forums_open_article_test";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) new QApplication(argc, argv);
  }

  void SetUp() override {
    platform::shell::SetHook([this](const platform::shell::ExecuteCall& call) {
      started.push_back(call);
      return true;
    });
    platform::dialogs::Hooks hooks;
    hooks.messageBox = [this](const platform::dialogs::MessageBoxCall& call) {
      messages.push_back(call.text);
      return 1;
    };
    platform::dialogs::SetHooks(hooks);
    AppSettings::SetOverride("[SETUP_URL]", svc.Url("/setup/"));
    AppSettings::SetOverride("[FORUM_A]", "127.0.0.31:" + std::to_string(svc.Port()));
  }

  void TearDown() override {
    platform::shell::SetHook(nullptr);
    platform::dialogs::SetHooks({});
    AppSettings::ClearOverrides();
  }

  // A sibling tool in the registry: "path" names `folder`; the program file is made there
  // when `installed`.
  void RegisterTool(const std::string& id, const std::string& folder, bool installed) {
    CRegistryKey key;
    key.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_EQ(key.OpenKey("software\\quenmoor\\" + id, 1), 1);
    ASSERT_EQ(key.WriteString("path", folder), 1);
    if (installed) {
      CreatePathFolders(folder);
      ASSERT_TRUE(platform::fs::WriteFileAtomic(folder + id + ".exe", "#!/bin/sh\n"));
    }
  }

  TestEnv env;
  LocalService svc;
  std::vector<platform::shell::ExecuteCall> started;
  std::vector<std::string> messages;
};

// ---- the chooser ----

TEST_F(ResultViews, SiblingReaderLookupOrder) {
  const std::string file = G("D:\\小说 下载\\雾港 来信.txt");  // blanks stay in one parameter
  struct {
    const char* what;
    bool scribo, scriboExe, folivo, folivoExe;
    const char* program;  // "" for none started
  } cases[] = {
      {"both installed", true, true, true, true, "D:\\tools\\scribo\\scribo.exe"},
      {"scribo path without its program", true, false, true, true, "D:\\tools\\folivo\\folivo.exe"},
      {"folivo only", false, false, true, true, "D:\\tools\\folivo\\folivo.exe"},
  };
  for (const auto& c : cases) {
    TestEnv fresh;  // an empty registry and drives for each case
    started.clear();
    if (c.scribo) RegisterTool("scribo", "D:\\tools\\scribo\\", c.scriboExe);
    if (c.folivo) RegisterTool("folivo", "D:\\tools\\folivo\\", c.folivoExe);
    COpenArticleDlg dialog;
    dialog.m_strFile = file;
    dialog.OnButtonOpenInReader();
    ASSERT_EQ(started.size(), 1u) << c.what;
    EXPECT_EQ(started[0].file, c.program) << c.what;
    EXPECT_EQ(started[0].parameters, file) << c.what;
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
  }
}

// No reader installed: the frame's sibling-tool launcher takes over with the reader's name,
// identifier and program (its installer is tested with the launcher).
TEST_F(ResultViews, MissingReaderGoesThroughTheToolLauncher) {
  RegisterTool("folivo", "D:\\tools\\folivo\\", false);
  COpenArticleDlg dialog;
  std::vector<std::string> launched;
  dialog.m_launchTool = [&](const std::string& name, const std::string& id, const std::string& exe) {
    launched = {U(name), id, exe};
  };
  dialog.m_strFile = "D:\\out\\a.txt";
  dialog.OnButtonOpenInReader();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(launched, (std::vector<std::string>{"Folivo阅读器", "folivo", "folivo.exe"}));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ResultViews, ExplorerSelectsTheFile) {
  COpenArticleDlg dialog;
  dialog.m_strFile = G("D:\\小说 下载\\雾港.txt");
  EXPECT_EQ(dialog.objectName(), "1139");
  dialog.findChild<QPushButton*>("1092")->click();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].file, "explorer.exe");
  EXPECT_EQ(started[0].parameters, "/select," + G("D:\\小说 下载\\雾港.txt"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ResultViews, DirectViewRectangle) {
  struct {
    COpenArticleDlg::Rect main, view;
  } cases[] = {
      {{0, 0, 1024, 700}, {100, 50, 924, 650}},  // 824 by 600
      {{10, 20, 790, 460}, {10, 20, 790, 460}},  // 780 by 440: as it is
      {{0, 0, 801, 451}, {100, 50, 701, 401}},
      {{0, 0, 800, 450}, {0, 0, 800, 450}},
  };
  for (const auto& c : cases) {
    COpenArticleDlg::Rect r = COpenArticleDlg::ContentViewRect(c.main);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{c.view.left, c.view.top, c.view.right, c.view.bottom}));
  }
}

TEST_F(ResultViews, DirectViewShowsAtMostOneMegabyteWithoutOwner) {
  std::string text;
  while (text.size() <= 1048576) text += G("雾港来信，第一封信到了。\r\n");
  ASSERT_TRUE(platform::fs::WriteFileAtomic("D:\\big.txt", text));
  COpenArticleDlg dialog;
  dialog.m_strFile = "D:\\big.txt";
  WithModal<CChapterViewDlg>([&] { dialog.OnButtonShowContent(); }, [&](CChapterViewDlg& view) {
    EXPECT_EQ(U(platform::QStringToGbk(view.windowTitle())), "下载内容查看");
    EXPECT_EQ(view.m_strText, text.substr(0, 1048576));
    EXPECT_EQ(view.m_pOwner, nullptr);
    EXPECT_EQ(view.m_text->geometry(), QRect(0, 0, view.width(), view.height()));
    EXPECT_FALSE(view.m_next->isVisibleTo(&view));
  });
  EXPECT_EQ(dialog.result(), 0);  // the chooser stays open

  dialog.m_strFile = "D:\\missing.txt";
  WithModal<CChapterViewDlg>([&] { dialog.OnButtonShowContent(); },
                             [&](CChapterViewDlg& view) { EXPECT_TRUE(view.m_text->toPlainText().isEmpty()); });
}

// "查看下载结果" on a single-file download opens the chooser with the file.
TEST_F(ResultViews, ViewResultButtonOpensTheChooser) {
  CNovelDownloadDlg panel;
  panel.m_pauseMs = 0;
  panel.LoadChapterList(G("雾港") + "\t" + svc.Url("127.0.0.31", "/post-novel-1001-1.shtml") + "\t\t", "D:\\out\\");
  panel.WaitForWorker();
  panel.m_oneFile->setChecked(true);
  panel.StartDownload("down_all");
  panel.WaitForWorker();
  WithModal<COpenArticleDlg>([&] { panel.OnButtonViewResult(); }, [&](COpenArticleDlg& chooser) {
    EXPECT_EQ(chooser.m_strFile, "D:\\out\\" + panel.m_strName + ".txt");
    chooser.m_showInExplorer->click();
  });
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].parameters, "/select,D:\\out\\" + panel.m_strName + ".txt");
}

// ---- the chapter view ----

TEST_F(ResultViews, FontSizeOfAnEntry) {
  struct {
    const char* entry;
    int size;
  } cases[] = {
      {"字体 12", 12}, {"字体 32", 32}, {"字体 3", 3},  {"字体 100", 100}, {"字体 2", 22},
      {"字体 101", 22}, {"字体", 22},   {" 18", 22},   {"字体 abc", 22},
  };
  for (const auto& c : cases) EXPECT_EQ(CChapterViewDlg::ParseFontSize(G(c.entry)), c.size) << c.entry;

  CChapterViewDlg view;
  view.OnInitDialog();
  EXPECT_EQ(U(platform::QStringToGbk(view.m_fontSize->currentText())), "字体 22");
  EXPECT_EQ(view.m_text->font().pixelSize(), 22);
  EXPECT_EQ(view.m_bFontMade, 1);
  view.m_fontSize->setCurrentIndex(6);  // "字体 32", as the user picks it
  EXPECT_EQ(view.m_text->font().pixelSize(), 32);
  EXPECT_EQ(view.m_fontSize->count(), 7);
}

TEST_F(ResultViews, LayoutWithAndWithoutOwner) {
  CChapterViewDlg alone;
  alone.m_rcWindow = {10, 20, 610, 420};
  alone.OnInitDialog();
  EXPECT_EQ(alone.geometry(), QRect(10, 20, 600, 400));
  EXPECT_EQ(alone.m_text->geometry(), QRect(0, 0, 600, 400));
  EXPECT_FALSE(alone.m_prev->isVisibleTo(&alone));
  EXPECT_FALSE(alone.m_fontSize->isVisibleTo(&alone));

  CNovelDownloadDlg panel;
  CChapterViewDlg owned;
  owned.m_pOwner = &panel;
  owned.m_rcWindow = {0, 0, 800, 600};
  owned.OnInitDialog();
  ASSERT_EQ(owned.size(), QSize(800, 600));
  EXPECT_EQ(owned.m_prev->geometry(), QRect(274, 570, 120, 27));
  EXPECT_EQ(owned.m_next->geometry(), QRect(406, 570, 120, 27));
  EXPECT_EQ(owned.m_fontSize->geometry().topLeft(), QPoint(538, 570));
  EXPECT_EQ(owned.m_fontSize->width(), 100);
  EXPECT_EQ(owned.m_text->geometry(), QRect(0, 0, 800, 567));
  EXPECT_TRUE(owned.m_next->isVisibleTo(&owned));
  owned.show();
  owned.resize(501, 300);
  QApplication::processEvents();
  EXPECT_EQ(owned.m_prev->geometry(), QRect(250 - 126, 270, 120, 27));
}

// A view asked for more than the screen holds (a large main window, a wide owner) or placed
// at the screen's corner stays inside the screen's work area, title bar and borders
// included, once the window system has decorated it.
TEST_F(ResultViews, TheViewsFrameStaysInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct {
    const char* what;
    CChapterViewDlg::Rect asked;
    QRect frame;
  } cases[] = {
      {"larger than the screen", {area.left() - 300, area.top() - 50, area.right() + 400, area.bottom() + 200}, area},
      {"past the bottom right corner",
       {area.right() - 100, area.bottom() - 100, area.right() + 100, area.bottom() + 100},
       QRect(area.right() + 1 - 200, area.bottom() + 1 - 200, 200, 200)},
      {"at the top left corner", {area.left(), area.top(), area.left() + 300, area.top() + 200},
       QRect(area.left(), area.top(), 300, 200)},
  };
  for (const auto& c : cases) {
    CChapterViewDlg view;
    view.m_rcWindow = c.asked;
    view.OnInitDialog();
    view.show();
    ASSERT_TRUE(WaitFor([&] { return !platform::WindowDecorations(&view).isNull(); })) << c.what;
    QCoreApplication::processEvents();
    const QRect frame = platform::WindowFrameRect(&view);
    EXPECT_EQ(frame, c.frame) << c.what << ": " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                              << frame.height();
    EXPECT_EQ(view.m_text->geometry(), QRect(0, 0, view.width(), view.height())) << c.what;
  }
}

// The preview of a forum thread steps through the panel's rows; at either end a message
// and the text stays.
TEST_F(ResultViews, PagingThroughTheOwnersChapters) {
  CNovelDownloadDlg panel;
  panel.LoadChapterList(G("雾港") + "\t" + svc.Url("127.0.0.31", "/post-novel-1001-1.shtml") + "\t\t", "D:\\out\\");
  panel.WaitForWorker();
  ASSERT_EQ(panel.GetChapterCount(), 3);
  panel.m_list->SetRowSelected(0, true);

  CChapterViewDlg view(&panel);
  view.m_pOwner = &panel;
  view.m_nChapter = 0;
  view.m_strText = G("第一页");
  view.OnInitDialog();
  view.m_prev->click();
  EXPECT_EQ(messages, std::vector<std::string>{G("己到第一章节")});
  EXPECT_EQ(view.m_nChapter, 0);
  EXPECT_EQ(U(platform::QStringToGbk(view.m_text->toPlainText())), "第一页");

  auto pageText = [](int page) {
    std::ifstream in(SourceDir() + "/tools/localservice/www/127.0.0.31/post-novel-1001-" + std::to_string(page) +
                         ".shtml",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The edit keeps line feeds only.
    return platform::GbkToQString(noveltexts::ReaderAdvert() + CForumThread::ExtractPageA(ss.str()))
        .replace("\r\n", "\n");
  };
  view.m_next->click();
  EXPECT_EQ(view.m_nChapter, 1);
  EXPECT_EQ(view.m_text->toPlainText(), pageText(2));
  view.m_next->click();
  view.m_next->click();
  EXPECT_EQ(view.m_nChapter, 2);
  EXPECT_EQ(view.m_text->toPlainText(), pageText(3));
  EXPECT_EQ(messages.back(), G("己到最后一章节"));
  view.m_prev->click();
  EXPECT_EQ(view.m_text->toPlainText(), pageText(2));
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
