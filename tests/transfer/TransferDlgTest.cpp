// The modal transfer dialog against the local service: each mode's outcome, the stop,
// the hand-over of a result that races a stop, the busy dots and the swallowed keys.
#include "foundation/transfer/TransferDlg.h"

#include "foundation/html/PictureNameMap.h"
#include "foundation/transfer/TransferJob.h"
#include "foundation/transfer/TransferThread.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "res/TransferIds.h"
#include "tests/support/LocalService.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

namespace stdfs = std::filesystem;

template <class W>
W* Control(CTransferDlg& dlg, int id) {
  // Controls are found by an object name equal to their numeric resource id.
  return dlg.findChild<W*>(QString::number(id));
}

// Turns the label text back into GBK bytes for comparison with GBK(...) values.
std::string Text(QLabel* label) { return platform::QStringToGbk(label->text()); }

// The letter-case choice lets tests hand the dialog a digest in either case.
std::string Md5Hex(const std::string& bytes, bool upper) {
  QByteArray hex = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex();
  return upper ? hex.toUpper().toStdString() : hex.toStdString();
}

void WaitForWorkers() {
  // Blocks until no transfer thread runs, so a worker of one test cannot post into the next.
  platform::WaitHandlingSentMessages([] { return RunningTransferThreads() == 0; });
}

class TransferDlgTest : public ::testing::Test {
 protected:
  // One service serves the whole suite and is made on the main thread, as LocalService requires.
  static void SetUpTestSuite() { s_service = new LocalService(); }
  static void TearDownTestSuite() {
    delete s_service;
    s_service = nullptr;
  }

  void SetUp() override {
    // Workers left by an earlier test end before this test's folder becomes the working directory.
    WaitForWorkers();
    m_oldCwd = stdfs::current_path();
    m_program = env.Root() + "/program";
    stdfs::create_directories(m_program + "/data");
    // Destination paths such as "data\\file.bin" are relative to this folder.
    stdfs::current_path(m_program);
  }
  void TearDown() override {
    WaitForWorkers();
    // Handles whatever the ended workers left queued while this test's objects still exist.
    QCoreApplication::processEvents();
    stdfs::current_path(m_oldCwd);
  }

  static std::string Url(const std::string& path) { return s_service->Url("127.0.0.1", path); }

  // DoModal with `during` run inside the modal loop; a dialog still open after 20 s is
  // stopped so a fault cannot hang the suite.
  static int RunModal(CTransferDlg& dlg, std::function<void()> during = {}) {
    // A zero-delay single shot fires only once the modal loop processes events, so `during` runs
    // inside DoModal.
    if (during) QTimer::singleShot(0, &dlg, during);
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The connection has the dialog as context, and the guard lives until DoModal returns, so the
    // captured references stay valid.
    QObject::connect(&guard, &QTimer::timeout, &dlg, [&] {
      expired = true;
      dlg.OnButtonStop();
    });
    guard.start(20000);
    int r = dlg.DoModal();
    EXPECT_FALSE(expired) << "the dialog did not close by itself";
    return r;
  }

  static LocalService* s_service;
  TestEnv env;
  std::string m_program;
  stdfs::path m_oldCwd;
};

LocalService* TransferDlgTest::s_service = nullptr;

struct TextCase {
  const char* name;
  int mode;
  std::string path;  // "" = a port nobody listens on
  std::string expected;
};

TEST_F(TransferDlgTest, TextModesPutTheReplyIntoTheResult) {
  const TextCase cases[] = {
      {"mode 0", kTransferText, "/transfer/text?t=abc", "TEXT:abc"},
      {"mode 3, GBK bytes kept", kTransferTextAlt, "/transfer/text?t=%B5%DA%D2%BB",
       "TEXT:" + GBK("第一")},
      {"failed request empties the result", kTransferText, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Port 1 stands for a port nobody listens on, as the row comment says.
    std::string url = c.path.empty() ? "http://127.0.0.1:1/transfer/text" : Url(c.path);
    // "before" shows whether the result was written; the failing row expects the dialog to empty
    // it.
    std::string result = "before";
    CTransferDlg dlg;
    dlg.m_nMode = c.mode;
    dlg.m_strCaption = GBK("读取中");
    dlg.m_pUrl = &url;
    dlg.m_pResult = &result;

    RunModal(dlg);

    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(dlg.m_strStatus, "");
    // Text modes leave m_nMode unchanged, unlike the zip modes, which switch to kTransferZipDone
    // on success.
    EXPECT_EQ(dlg.m_nMode, c.mode);
    EXPECT_EQ(platform::QStringToGbk(dlg.windowTitle()), GBK("读取中"));
    EXPECT_FALSE(Control<QLabel>(dlg, res::IDC_TRANSFER_TEXTREAD)->isHidden())
        << "the byte counter of a text transfer is shown";
  }
}

// The text GET hands an error page over like any reply, with its status beside it.
TEST_F(TransferDlgTest, TextModeHandsTheReplyStatusOver) {
  const struct {
    const char* path;  // "" = a port nobody listens on
    int status;
    const char* textPart;
  } cases[] = {
      {"/transfer/text?t=abc", 200, "TEXT:abc"},
      {"/foundation/notfound", 404, "no such page here"},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // *c.path is false for the empty path.
    std::string url = *c.path ? Url(c.path) : "http://127.0.0.1:1/transfer/text";
    std::string result;
    CTransferDlg dlg;
    dlg.m_nMode = kTransferTextAlt;
    dlg.m_pUrl = &url;
    dlg.m_pResult = &result;
    RunModal(dlg);
    EXPECT_EQ(dlg.m_nHttpStatus, c.status);
    // find of "" returns 0, so the failing row checks only the status 0.
    EXPECT_NE(result.find(c.textPart), std::string::npos) << result;
  }
}

TEST_F(TransferDlgTest, PostModeHandsBackTheWholeReply) {
  // In post mode the body travels through m_pUrl; the echo must show its %D6%D0 unchanged.
  std::string body = "a=1&b=%D6%D0";
  std::string result = "before";
  CTransferDlg dlg;
  dlg.m_nMode = kTransferPost;
  dlg.m_strPostUrl = Url("/transfer/echo?x=1");
  dlg.m_pUrl = &body;
  dlg.m_pResult = &result;

  RunModal(dlg);

  // rfind at position 0 is a starts-with test: the result holds the status line and headers, not
  // just the body.
  EXPECT_EQ(result.rfind("HTTP/1.1 200", 0), 0u) << result;
  EXPECT_NE(result.find("\r\n\r\nPOSTED:a=1&b=%D6%D0"), std::string::npos) << result;
  EXPECT_TRUE(Control<QLabel>(dlg, res::IDC_TRANSFER_TEXTREAD)->isHidden());
}

TEST_F(TransferDlgTest, StopDuringASlowTransferReturnsAtOnceAndKeepsTheResult) {
  // Without the dialog, the worker must end without touching the freed dialog.
  for (bool keepDialog : {true, false}) {
    SCOPED_TRACE(keepDialog ? "dialog kept while the worker ends" : "dialog gone before the worker ends");
    // The slow endpoint keeps the transfer running past the click made 300 ms into the modal loop.
    std::string url = Url("/transfer/slow?delay=100");
    std::string result = "before";
    auto dlg = std::make_unique<CTransferDlg>();
    dlg->m_nMode = kTransferText;
    dlg->m_pUrl = &url;
    dlg->m_pResult = &result;
    QPushButton* stop = Control<QPushButton>(*dlg, res::IDC_TRANSFER_STOP);
    QLabel* bytesRead = Control<QLabel>(*dlg, res::IDC_TRANSFER_TEXTREAD);

    // The nested timer starts inside the loop, and the click goes through a real mouse event to
    // the stop button.
    RunModal(*dlg, [&] { QTimer::singleShot(300, stop, [stop] { QTest::mouseClick(stop, Qt::LeftButton); }); });

    EXPECT_EQ(dlg->m_strStatus, "stop");
    EXPECT_EQ(result, "before");
    EXPECT_EQ(dlg->m_nMode, kTransferText);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(platform::QStringToGbk(stop->text()), GBK("正在停止"));
    EXPECT_EQ(dlg->m_pGetClient, nullptr) << "the dialog let go of its clients";
    EXPECT_EQ(dlg->m_pPostClient, nullptr);
    // Kept so the later check shows the worker's progress no longer reaches the label after the
    // stop.
    const QString shownAtStop = bytesRead->text();

    if (!keepDialog) dlg.reset();
    // The worker ends later on its own and touches nothing of the dialog.
    WaitForWorkers();
    QCoreApplication::processEvents();
    EXPECT_EQ(result, "before");
    if (keepDialog) {
      EXPECT_EQ(bytesRead->text(), shownAtStop);
    }
  }
}

// The worker has its reply ready (posted to the UI thread) when the stop comes: the
// reply must not reach the caller, neither before nor after DoModal returned.
TEST_F(TransferDlgTest, ReplyThatRacesAStopIsDropped) {
  for (bool dialogGoneFirst : {false, true}) {
    SCOPED_TRACE(dialogGoneFirst ? "dialog destroyed before the reply arrives" : "dialog still alive");
    std::string body = "k=v";
    // Held by pointer so the second pass can free it; a late write would then go to freed memory.
    auto result = std::make_unique<std::string>("before");
    auto dlg = std::make_unique<CTransferDlg>();
    dlg->m_nMode = kTransferPost;
    dlg->m_strPostUrl = Url("/transfer/echo");
    dlg->m_pUrl = &body;
    dlg->m_pResult = result.get();

    RunModal(*dlg, [&] {
      // No event is handled while waiting, so the worker's reply stays queued.
      while (RunningTransferThreads() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      dlg->OnButtonStop();
    });

    EXPECT_EQ(dlg->m_strStatus, "stop");
    EXPECT_EQ(*result, "before");
    EXPECT_EQ(dlg->m_nMode, kTransferPost);
    if (dialogGoneFirst) {
      dlg.reset();
      result.reset();
    }
    QCoreApplication::processEvents();  // the queued reply is handled now
    if (!dialogGoneFirst) {
      EXPECT_EQ(*result, "before");
      EXPECT_EQ(dlg->m_nMode, kTransferPost);
      EXPECT_TRUE(dlg->isHidden());
    }
  }
}

struct ZipCase {
  const char* name;
  int mode;
  std::string expectedMd5;  // "" = the digest of the entry, in upper case
  std::string cut;          // sends only this many bytes of the archive
  bool copied;
};

TEST_F(TransferDlgTest, ZipModesCopyTheFirstEntryOnlyWhenItChecksOut) {
  const std::string content = "chapter text of a packed article";
  const ZipCase cases[] = {
      {"right digest, other letter case", kTransferZipChecked, "", "", true},
      {"wrong digest", kTransferZipChecked, Md5Hex("something else", false), "", false},
      {"damaged archive", kTransferZipChecked, "", "40", false},
      {"unchecked", kTransferZipUnchecked, Md5Hex("something else", false), "", true},
  };
  stdfs::create_directories(env.Drive('D') + "/netbooklib");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.WriteFile("drive_d/netbooklib/article.txt", "old article");
    std::string url = Url("/transfer/zip?name=article.tmp&text=" + QUrl::toPercentEncoding(QString::fromStdString(content)).toStdString() +
                          (c.cut.empty() ? "" : "&cut=" + c.cut));
    // The counter is read before the run; the archive is expected under that number, which the
    // next zip then follows.
    int number = g_transferZipCounter.load();
    CTransferDlg dlg;
    dlg.m_nMode = c.mode;
    dlg.m_pUrl = &url;
    // An empty row digest means the right digest in upper case, so the first row passes only if
    // the comparison accepts that case.
    dlg.m_strExpectedMd5 = c.expectedMd5.empty() ? Md5Hex(content, true) : c.expectedMd5;
    // The drive letter resolves through KADRO_DRIVES to drive_d.
    dlg.m_strDestPath = "D:\\netbooklib\\article.txt";

    RunModal(dlg);

    // Success switches the mode to kTransferZipDone; a rejected or damaged archive leaves the
    // row's mode.
    EXPECT_EQ(dlg.m_nMode, c.copied ? kTransferZipDone : c.mode);
    EXPECT_EQ(env.ReadFile("drive_d/netbooklib/article.txt"), c.copied ? content : "old article");
    EXPECT_TRUE(stdfs::exists(m_program + "/data/test_" + std::to_string(number) + ".zip"))
        << "the archive stays until the program ends";
    EXPECT_FALSE(stdfs::exists(m_program + "/data/article.tmp")) << "the unpacked file is removed";
  }
}

// The entry's name comes from the network: one named like a data file is unpacked apart
// and removed from there, leaving the program's own file as it was.
TEST_F(TransferDlgTest, ZipEntryNamedLikeADataFileLeavesThatFileAlone) {
  for (int mode : {kTransferZipChecked, kTransferZipUnchecked}) {
    SCOPED_TRACE(mode);
    env.WriteFile("program/data/gconfig.dat", "the window record");
    const std::string content = "packed text";
    // substr(0, 6) is "packed", and "%20text" completes it to "packed text", the content whose
    // digest is expected.
    std::string url = Url("/transfer/zip?name=gconfig.dat&text=" + content.substr(0, 6) + "%20text");
    CTransferDlg dlg;
    dlg.m_nMode = mode;
    dlg.m_pUrl = &url;
    dlg.m_strExpectedMd5 = Md5Hex(content, false);
    dlg.m_strDestPath = "data\\out.txt";
    RunModal(dlg);
    EXPECT_EQ(dlg.m_nMode, kTransferZipDone);
    EXPECT_EQ(env.ReadFile("program/data/out.txt"), content);
    EXPECT_EQ(env.ReadFile("program/data/gconfig.dat"), "the window record");
    // No file whose name contains "unpacked" may remain in data.
    for (const auto& e : stdfs::directory_iterator(m_program + "/data"))
      EXPECT_EQ(e.path().filename().string().find("unpacked"), std::string::npos) << e.path() << " stays behind";
  }
}

TEST_F(TransferDlgTest, TwoZipsOfOneRunAreNumberedOneAndTwo) {
  // Starting at 1 makes the names predictable: the first zip becomes test_1, the second test_2.
  g_transferZipCounter = 1;
  for (const char* text : {"first", "second"}) {
    std::string url = Url(std::string("/transfer/zip?text=") + text);
    CTransferDlg dlg;
    dlg.m_nMode = kTransferZipUnchecked;
    dlg.m_pUrl = &url;
    dlg.m_strDestPath = "data\\out.txt";
    RunModal(dlg);
    EXPECT_EQ(dlg.m_nMode, kTransferZipDone);
  }
  EXPECT_TRUE(stdfs::exists(m_program + "/data/test_1.zip"));
  EXPECT_TRUE(stdfs::exists(m_program + "/data/test_2.zip"));
  // The second download overwrote the first at the same destination.
  EXPECT_EQ(env.ReadFile("program/data/out.txt"), "second");
}

TEST_F(TransferDlgTest, FileModeDownloadsWithProgress) {
  std::string url = Url("/transfer/file?size=40000");
  CTransferDlg dlg;
  dlg.m_nMode = kTransferFile;
  dlg.m_pUrl = &url;
  dlg.m_strDestPath = "data\\file.bin";

  RunModal(dlg);

  EXPECT_EQ(stdfs::file_size(m_program + "/data/file.bin"), 40000u);
  QProgressBar* bar = Control<QProgressBar>(dlg, res::IDC_TRANSFER_PROGRESS);
  EXPECT_EQ(bar->maximum(), 40000);
  EXPECT_EQ(bar->value(), 40000);
  // 40000 of 40000 bytes shows as 100% in the byte label.
  EXPECT_EQ(Text(Control<QLabel>(dlg, res::IDC_TRANSFER_BYTES)), GBK("40000 / 40000 字节(100%)"));
  EXPECT_TRUE(dlg.m_bFileDone);
}

TEST_F(TransferDlgTest, FileModeTellsAFailedDownloadFromAnOldFile) {
  // The old file stays in place: only the transfer's own result says whether it worked.
  for (const std::string& url : {Url("/transfer/missing-file"), std::string("http://127.0.0.1:1/x")}) {
    // A copy, because m_pUrl takes a non-const string.
    std::string source = url;
    CTransferDlg dlg;
    dlg.m_nMode = kTransferFile;
    dlg.m_pUrl = &source;
    dlg.m_strDestPath = "data\\file.bin";
    RunModal(dlg);
    EXPECT_FALSE(dlg.m_bFileDone) << url;
  }
}

TEST_F(TransferDlgTest, PictureModeFetchesEveryPictureOfTheMap) {
  CPictureNameMap map;
  std::string first, second;
  const std::string firstUrl = Url("/transfer/file?size=100"), secondUrl = Url("/transfer/file?size=2000");
  // Each URL gets a local name in the map; the dialog must save that URL's picture under that name
  // in the destination folder.
  map.GetLocalName(firstUrl, first);
  map.GetLocalName(secondUrl, second);
  stdfs::create_directories(m_program + "/data/pics");
  CTransferDlg dlg;
  dlg.m_nMode = kTransferPictures;
  dlg.m_pPictureMap = &map;
  dlg.m_strDestPath = "data\\pics\\";

  RunModal(dlg);

  EXPECT_EQ(stdfs::file_size(m_program + "/data/pics/" + first), 100u);
  EXPECT_EQ(stdfs::file_size(m_program + "/data/pics/" + second), 2000u);
  // After the last picture the title shows "[2/2]" and the second URL.
  EXPECT_EQ(platform::QStringToGbk(dlg.windowTitle()), GBK("图片[2/2] ") + secondUrl);
}

TEST_F(TransferDlgTest, SearchLineGoesToTheSenderAndEmptiesTheResult) {
  for (bool withSender : {true, false}) {
    SCOPED_TRACE(withSender ? "sender set" : "no sender");
    std::vector<std::string> sent;
    // The sender captures `sent` by reference and is cleared right after the run, so it never
    // outlives it.
    if (withSender) CTransferJob::SetSearchLineSender([&sent](const std::string& line) { sent.push_back(line); });
    std::string word = GBK("斗破");
    std::string result = "before";
    CTransferDlg dlg;
    dlg.m_nMode = kTransferSearchLine;
    dlg.m_pUrl = &word;
    dlg.m_pResult = &result;

    RunModal(dlg);
    CTransferJob::SetSearchLineSender(nullptr);

    // The result is emptied whether or not a sender is set.
    EXPECT_EQ(result, "");
    if (withSender) {
      ASSERT_EQ(sent.size(), 1u);
      // Tab-separated fields, ending with a tab.
      EXPECT_EQ(sent[0], "QM_TXT\tV100\tSearch\t" + GBK("斗破") + "\t");
    }
  }
}

TEST_F(TransferDlgTest, BusyLineCyclesFromOneToSixDots) {
  CTransferDlg dlg;
  QLabel* busy = Control<QLabel>(dlg, res::IDC_TRANSFER_BUSY);
  EXPECT_EQ(Text(busy), GBK("数据传送中"));
  // After six dots the count starts again at one; eight ticks cover one wrap.
  const char* expected[] = {".", "..", "...", "....", ".....", "......", ".", ".."};
  for (const char* dots : expected) {
    dlg.OnTimer(1);
    EXPECT_EQ(Text(busy), GBK("数据传送中") + dots);
  }
  // Any other timer id leaves the text at two dots.
  dlg.OnTimer(2);  // not the dots timer
  EXPECT_EQ(Text(busy), GBK("数据传送中") + "..");
}

TEST_F(TransferDlgTest, EnterAndEscapeDoNotCloseTheDialog) {
  std::string url = Url("/transfer/slow?delay=100");
  std::string result = "before";
  CTransferDlg dlg;
  dlg.m_nMode = kTransferText;
  dlg.m_pUrl = &url;
  dlg.m_pResult = &result;
  QPushButton* stop = Control<QPushButton>(dlg, res::IDC_TRANSFER_STOP);
  bool openAfterKeys = false;

  RunModal(dlg, [&] {
    // Keys go both to the dialog and to the focused stop button, so neither path may close or stop
    // it.
    for (QWidget* target : {static_cast<QWidget*>(&dlg), static_cast<QWidget*>(stop)}) {
      target->setFocus();
      for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(target, key);
    }
    QCoreApplication::processEvents();
    // Visible with an empty status means the keys neither closed the dialog nor stopped it.
    openAfterKeys = dlg.isVisible() && dlg.m_strStatus.empty();
    // The stop ends the modal loop instead of waiting for the slow transfer.
    dlg.OnButtonStop();
  });

  EXPECT_TRUE(openAfterKeys);
  EXPECT_EQ(result, "before");
}

}  // namespace
