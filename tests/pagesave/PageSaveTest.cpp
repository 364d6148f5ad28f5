// Saving a page: file names from titles, the GBK page with two pictures from the local
// service (tags rewritten, pictures fetched once each), links made absolute without
// pictures, the refusal and a stopped fetch in the dialog.
#include "shell/pagesave/PageSaver.h"
#include "shell/pagesave/SavePageDlg.h"

#include "foundation/transfer/TransferDlg.h"
#include "platform/Fs.h"
#include "res/PageToolIds.h"
#include "res/TransferIds.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/LocalService.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Turns a UTF-8 literal into GBK so that test strings compare equal to the saver's GBK names and
// file bytes.
std::string G(const std::string& utf8) { return platform::Utf8ToGbk(utf8); }

// Reads through the platform layer so that drive paths such as C:\... reach the test's folders;
// the success flag is dropped, so a missing file shows up as a content mismatch in the caller's
// assertion.
std::string ReadDrive(const std::string& path) {
  std::string bytes;
  platform::fs::ReadFile(path, bytes);
  return bytes;
}

std::string Fixture(const std::string& relative) {
  std::string bytes;
  platform::fs::ReadFile(platform::fs::FromPosix(SourceDir() + "/tools/localservice/www/127.0.0.1/" + relative),
                         bytes);
  return bytes;
}

// Counts logged requests whose target equals path exactly, adding the bool as 0 or 1; a target
// with a query string would not count.
int CountRequests(const LocalService& svc, const std::string& path) {
  int n = 0;
  for (const auto& r : svc.Requests()) n += r.target == path;
  return n;
}

// Runs `act` on the next modal dialog of type T once it is the active modal widget.
template <class T>
void OnNextModal(std::function<void(T*)> act) {
  // Polls every 5 ms because the modal dialog only exists once the caller is blocked in its nested
  // loop, so the timer must be started before that call. Other modal widgets are skipped. The
  // timer has no parent, stops before act runs so act's own modal loop cannot trigger it again,
  // and deletes itself with deleteLater.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dlg) return;
    timer->stop();
    timer->deleteLater();
    act(dlg);
  });
  timer->start(5);
}

// One LocalService is shared by the whole suite, so request counts add up across tests. The
// picture counts of 1 hold because no other test here saves with pictures: the failed fetch never
// reaches the pictures, and the dialog tests untick pictures or stop the transfer.
class PageSaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_service = new LocalService; }
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }
  // The root ends in a backslash because names are appended to it directly, e.g. root +
  // "保存的网页.html" gives the path checked in the GBK save test.
  void SetUp() override { saver.m_saveRoot = G("C:\\saved\\下载的网页\\"); }

  static LocalService* s_service;
  WorkFolder work;
  CPageSaver saver;
};
LocalService* PageSaveTest::s_service = nullptr;

TEST_F(PageSaveTest, FileNamesFromTitles) {
  // refused is SetPage's return (1 = refused) and name is the expected m_fileName. Spaces, '-' and
  // '!' are dropped, including inner spaces, while ()#@. are kept; an empty url is refused even
  // when the title is good.
  struct Case {
    const char* title;
    const char* url;
    int refused;
    const char* name;
  } cases[] = {
      {"保存的网页 - 第1章!", "http://x/", 0, "保存的网页第1章"},
      {"  a(b)#c@d.e  ", "http://x/", 0, "a(b)#c@d.e"},
      {"!!! ---", "http://x/", 1, ""},  // nothing survives the shortening
      {"", "http://x/", 1, ""},
      {"..", "http://x/", 1, ""},  // would put the pictures into the parent folder
      {"标题", "", 1, ""},
  };
  for (const auto& c : cases) {
    // A fresh saver for each case, so an empty name on a refused case comes from that case and not
    // from a previous one.
    CPageSaver s;
    EXPECT_EQ(s.SetPage(G(c.title), c.url), c.refused) << c.title;
    EXPECT_EQ(platform::GbkToUtf8(s.m_fileName), c.name) << c.title;
  }
}

// Fetch returns 1 here and also for an unreachable address in the header-only test, so 1 does not
// tell whether the page arrived; Finish with both flags true keeps pictures and drops scripts.
TEST_F(PageSaveTest, SavesGbkPageWithPicturesFetchedOnce) {
  const std::string url = s_service->Url("/pagesave/page.htm");
  ASSERT_EQ(saver.SetPage(G("保存的网页"), url), 0);
  ASSERT_EQ(saver.Fetch(nullptr), 1);
  saver.Finish(true, true, nullptr);

  const std::string path = G("C:\\saved\\下载的网页\\保存的网页.html");
  EXPECT_EQ(saver.PagePath(), path);
  const std::string page = ReadDrive(path);
  // The page must begin with exactly the static header built from the source url and the local
  // path, which carries both after GBK labels.
  const std::string header = CPageSaver::Header(url, path);
  ASSERT_EQ(page.compare(0, header.size(), header), 0);
  EXPECT_NE(header.find(G("网页原网址:") + url + "<a><br><font color=green>" + G("本地保存位置:") + path),
            std::string::npos);
  EXPECT_NE(page.find(G("<p>正文第一段</p>")), std::string::npos);
  EXPECT_EQ(page.find(G("脚本")), std::string::npos);  // the script block is gone

  // Two distinct pictures (one shown twice), each fetched once into the picture folder.
  ASSERT_EQ(saver.m_pictures.GetCount(), 2);
  // The picture folder sits beside the .html and takes its name from the page: root + title +
  // backslash.
  const std::string folder = G("C:\\saved\\下载的网页\\保存的网页\\");
  EXPECT_EQ(saver.PictureFolder(), folder);
  // Local names are read back from the saver rather than assumed, so the test does not fix how
  // pictures are named.
  const std::string red = saver.m_pictures.GetEntry(0).m_strLocalName;
  const std::string blue = saver.m_pictures.GetEntry(1).m_strLocalName;
  EXPECT_EQ(ReadDrive(folder + red), Fixture("pagesave/img/red.png"));
  EXPECT_EQ(ReadDrive(folder + blue), Fixture("pagesave/blue.png"));
  // Rewritten tags are relative (folder name, backslash, local name) with border=0. The red
  // picture appears twice, so searching again from first + 1 shows both occurrences were
  // rewritten, while the request count below shows it was fetched only once.
  const std::string redTag = "<img src=\"" + G("保存的网页") + "\\" + red + "\" border=0>";
  const size_t first = page.find(redTag);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(page.find(redTag, first + 1), std::string::npos);
  EXPECT_NE(page.find("<img src=\"" + G("保存的网页") + "\\" + blue + "\" border=0>"), std::string::npos);
  EXPECT_EQ(CountRequests(*s_service, "/pagesave/img/red.png"), 1);
  EXPECT_EQ(CountRequests(*s_service, "/pagesave/blue.png"), 1);
}

TEST_F(PageSaveTest, WithoutPicturesLinksAreAbsoluteAndNoFolderIsMade) {
  const std::string url = s_service->Url("/pagesave/page.htm");
  ASSERT_EQ(saver.SetPage("plain", url), 0);
  ASSERT_EQ(saver.Fetch(nullptr), 1);
  // Measured after Fetch, so the comparison at the end shows that Finish alone requests no
  // pictures when pictures are off.
  const int before = CountRequests(*s_service, "/pagesave/blue.png");
  saver.Finish(false, false, nullptr);

  const std::string page = ReadDrive(G("C:\\saved\\下载的网页\\plain.html"));
  // With pictures off, each img src becomes the picture's absolute service URL instead of a local
  // path.
  EXPECT_NE(page.find("<img src=\"" + s_service->Url("/pagesave/img/red.png") + "\" border=0>"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"" + s_service->Url("/pagesave/blue.png") + "\" border=0>"), std::string::npos);
  EXPECT_NE(page.find(G("脚本")), std::string::npos);  // scripts kept when not asked to drop them
  EXPECT_FALSE(platform::fs::Exists(G("C:\\saved\\下载的网页\\plain\\")));
  EXPECT_EQ(CountRequests(*s_service, "/pagesave/blue.png"), before);
}

// Port 1 on loopback makes the fetch fail, yet Fetch still returns 1 and Finish writes a file that
// is exactly the header, with nothing after it.
TEST_F(PageSaveTest, FailedFetchSavesTheHeaderOnly) {
  const std::string url = "http://127.0.0.1:1/none.htm";
  ASSERT_EQ(saver.SetPage("gone", url), 0);
  ASSERT_EQ(saver.Fetch(nullptr), 1);
  saver.Finish(true, true, nullptr);
  const std::string path = G("C:\\saved\\下载的网页\\gone.html");
  EXPECT_EQ(ReadDrive(path), CPageSaver::Header(url, path));
}

// Copies the fixture's root into the dialog's own saver so that files land in the same folder;
// show() makes the later isVisible checks meaningful, and boxes collects message-box texts.
class SavePageDlgTest : public PageSaveTest {
 protected:
  void SetUp() override {
    PageSaveTest::SetUp();
    dlg.m_saver.m_saveRoot = saver.m_saveRoot;
    dlg.m_title = G("保存的网页");
    dlg.m_url = s_service->Url("/pagesave/page.htm");
    dlg.show();
  }
  MessageBoxRecorder boxes;
  CSavePageDlg dlg;
};

TEST_F(SavePageDlgTest, ShowsThePageAndTicksBothBoxes) {
  EXPECT_EQ(dlg.objectName(), "1130");
  EXPECT_EQ(dlg.m_editUrl->text().toStdString(), dlg.m_url);
  EXPECT_EQ(dlg.m_editTitle->text(), QString::fromUtf8("保存的网页"));
  EXPECT_TRUE(dlg.m_withPictures->isChecked());
  EXPECT_TRUE(dlg.m_removeScripts->isChecked());
  EXPECT_TRUE(dlg.m_editPath->isReadOnly());
}

TEST_F(SavePageDlgTest, EmptyNameRefusesWithTheOneMessage) {
  const size_t requests = s_service->Requests().size();
  // "!? -" shortens to nothing, so the save is refused before any request: the request log does
  // not grow, the path field stays empty and the dialog stays open.
  dlg.m_editTitle->setText(QString::fromUtf8("!? -"));
  dlg.OnButtonSaveCurrent();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"不能保存标题为空的网页"});
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.m_editPath->text().isEmpty());
  EXPECT_EQ(s_service->Requests().size(), requests);
}

TEST_F(SavePageDlgTest, SavesTheEditedTitleAndCloses) {
  // The edited title takes precedence over m_title; with pictures unticked, no picture folder is
  // created beside the page.
  dlg.m_editTitle->setText(QString::fromUtf8("改过的标题"));
  dlg.m_withPictures->setChecked(false);
  dlg.OnButtonSaveCurrent();
  EXPECT_TRUE(boxes.texts.empty());
  const std::string path = G("C:\\saved\\下载的网页\\改过的标题.html");
  EXPECT_EQ(platform::QStringToGbk(dlg.m_editPath->text()), platform::fs::DisplayPath(path));
  EXPECT_EQ(dlg.m_fileName, G("改过的标题"));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(platform::fs::Exists(path));
  EXPECT_FALSE(platform::fs::Exists(G("C:\\saved\\下载的网页\\改过的标题\\")));
}

TEST_F(SavePageDlgTest, StoppedFetchWritesNothingAndStaysOpen) {
  // The slow URL keeps the transfer running long enough for a stop. OnButtonSaveCurrent blocks
  // inside the transfer dialog's modal loop; the stop is clicked 100 ms after that dialog is
  // found, with t as context so the click is dropped if t is already gone.
  dlg.m_editUrl->setText(QString::fromStdString(s_service->Url("/transfer/slow?delay=200&size=600")));
  OnNextModal<CTransferDlg>([](CTransferDlg* t) {
    QTimer::singleShot(100, t, [t] {
      t->findChild<QPushButton*>(QString::number(res::IDC_TRANSFER_STOP))->click();
    });
  });
  dlg.OnButtonSaveCurrent();
  const std::string path = G("C:\\saved\\下载的网页\\保存的网页.html");
  EXPECT_EQ(platform::QStringToGbk(dlg.m_editPath->text()), platform::fs::DisplayPath(path));  // shown before the fetch
  EXPECT_FALSE(platform::fs::Exists(path));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_NE(dlg.result(), QDialog::Accepted);
}

}  // namespace
