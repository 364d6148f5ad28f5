#include "shell/app/FolivoApp.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/digest/ByteBuffer.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferJob.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "shell/app/AppConfig.h"
#include "shell/app/AppGlobals.h"
#include "shell/app/ShownProbe.h"
#include "shell/app/WindowFinder.h"
#include "shell/browser/ExternalDispatch.h"
#include "shell/docview/AboutDlg.h"
#include "shell/docview/FolivoDoc.h"
#include "shell/docview/FolivoView.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/ReadingShare.h"

#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "novels/p2p/ClientId.h"
#include "novels/p2p/P2PClient.h"
#include "bookstore/stores/TripleListSet.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "reader/dict/EnglishDict.h"
#include "reader/voice/VoiceReadJob.h"

// The staged-file checks of shut-down.
#include "shell/staged/StagedFiles.h"

#include <QApplication>
#include <QEventLoop>

// ---- The program's global objects. They are all defined here, in this one file, because
// only within one file does the language fix the order of construction: they are built
// in this order before start-up and destroyed in the reverse order after shut-down. The
// classes live with their areas; an area that adds a global object of the start-up list
// defines it here, in its place (the client identifier first, the P2P client after
// g_fonts, the English dictionary after g_filterWords).
std::string g_clientId;
CNovelCatalogue g_novelCatalogue;
CNovelList g_hotListA;
CNovelList g_hotListB;
// g_fonts: foundation/widgets/UiGlobals.cpp
CP2PClient g_p2pClient;
CConfigTemplate g_mainPageConfig;  // the bookshelf page's template
// g_frameBrush, g_skin, g_uiFonts: foundation/widgets/UiGlobals.cpp
CReadPosStore g_readPosStore;
CFilterWords g_filterWords;
CEnglishDict g_englishDict;
CByteBuffer g_sentShareDigests;
namespace {
// POSIX sockets need no start-up or release; the object keeps its place in the order.
struct SocketLibrary {};
[[maybe_unused]] SocketLibrary g_socketLibrary;
}  // namespace
std::string g_commandLine;
// Not one of the start-up list: InitInstance makes it and ExitInstance frees it.
std::unique_ptr<CTripleListSet> g_tripleListSet;
CFolivoApp theApp;
// ----

CFolivoApp::CFolivoApp() = default;

CFolivoApp::~CFolivoApp() { DestroyMainWindow(); }

bool CFolivoApp::InitInstance(const QStringList& arguments) {
  g_appConfig.m_closing = 0;
  g_sentShareDigests.Reset(30720, 51200);
  g_tripleListSet = std::make_unique<CTripleListSet>();
  // The transfer dialog's search line goes out through the P2P client's datagram socket.
  CTransferJob::SetSearchLineSender(
      [](const std::string& line) { g_p2pClient.m_udp.Send(line.data(), static_cast<int>(line.size())); });
  m_external = new CExternalDispatch();
  CreateGdiObjects();
  CreatePathFolders(EnterAppFolder() + "data\\");
  MakeAppFonts();
  LoadAppConfig();
  g_filterWords.Load();
  CMainFrame::LoadHotLists();
  g_readPosStore.Load();
  g_commandLine = ParseCommandArgument(arguments);
  if (g_commandLine == "exit") {
    CloseOtherInstances();
    return true;
  }
  if (!CreateDocumentFrameView()) return false;
  if (g_commandLine == "hide")
    m_frame->hide();
  else
    m_frame->show();
  m_frame->update();
  return true;
}

bool CFolivoApp::CreateDocumentFrameView() {
  m_doc = std::make_unique<CFolivoDoc>();
  if (!m_doc->OnNewDocument()) return false;
  m_frame = new CMainFrame();
  if (m_frame->OnCreate() != 0) {
    DestroyMainWindow();
    return false;
  }
  m_view = new CFolivoView(m_frame);
  m_view->lower();
  m_frame->SetView(m_view);
  m_frame->LayoutPages();
  m_view->OnInitialUpdate();
  return true;
}

void CFolivoApp::OnFileNew() {
  if (!m_doc || !m_view) return;
  m_doc->OnNewDocument();
  m_view->OnInitialUpdate();
}

void CFolivoApp::OnFileOpen() {
  if (!m_doc || !m_view) return;
  const std::string path = platform::dialogs::GetOpenFileName(m_frame, GBK("打开"), GBK("所有文件 (*)"));
  if (path.empty()) return;
  m_doc->OnOpenDocument(path);
  m_view->OnInitialUpdate();
}

void CFolivoApp::OnAppAbout() { ShowAboutBox(); }

void CFolivoApp::DestroyMainWindow() {
  if (m_frame) {
    m_frame->DestroyWindow();
    delete m_frame;
    m_frame = nullptr;
    m_view = nullptr;
  }
  m_doc.reset();
}

int CFolivoApp::Run(const QStringList& arguments) {
  int code = 0;
  if (InitInstance(arguments) && m_frame) {
    QObject::connect(m_frame, &CMainFrame::WindowDestroyed, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    CShownProbe::WatchWhenAsked(m_frame);
    code = QApplication::exec();
  }
  DestroyMainWindow();
  int exitCode = ExitInstance();
  return code ? code : exitCode;
}

int CFolivoApp::ExitInstance() {
  // The positions first: a share worker may wait for its service up to the post's
  // deadline, and nothing of the user's should wait behind it.
  g_readPosStore.Save();
  // A voice reading's worker may still be speaking the chunk of a reader that has gone;
  // it must end while the application and the globals exist.
  StopAndJoinVoiceReadWorkers();
  // A share worker still posting uses g_sentShareDigests, which goes after this.
  CReadingShare::WaitForWorkers();
  DeleteTempPages();
  DeleteTempZips();
  delete m_external;
  m_external = nullptr;
  RunStagedFileChecks();
  g_tripleListSet.reset();
  return 0;
}

namespace {
int DeleteMatching(const std::string& folder, const std::string& pattern) {
  for (const std::string& name : platform::fs::ListFolder(folder, pattern, false))
    platform::fs::RemoveFile(folder + name);
  return 0;
}
}  // namespace

int DeleteTempPages() { return DeleteMatching(GetAppFolder() + "data\\tmp\\", "*.html"); }

int DeleteTempZips() { return DeleteMatching(GetAppFolder() + "data\\", "test*.zip"); }
