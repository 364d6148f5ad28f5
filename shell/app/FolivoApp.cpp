#include "shell/app/FolivoApp.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/digest/ByteBuffer.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "shell/app/AppConfig.h"
#include "shell/app/AppGlobals.h"
#include "shell/app/WindowFinder.h"
#include "shell/browser/ExternalDispatch.h"
#include "shell/docview/AboutDlg.h"
#include "shell/docview/FolivoDoc.h"
#include "shell/docview/FolivoView.h"
#include "shell/frame/MainFrame.h"

// Start-up and shut-down steps of the other areas; an area not built yet is skipped.
#if __has_include("novels/catalogue/NovelCatalogue.h")
#include "novels/catalogue/NovelCatalogue.h"
#define KADRO_HAVE_CATALOGUE 1
#endif
#if __has_include("novels/catalogue/FilterWords.h")
#include "novels/catalogue/FilterWords.h"
#define KADRO_HAVE_FILTER_WORDS 1
#endif
#if __has_include("reader/bookmarks/ReadPosStore.h")
#include "reader/bookmarks/ReadPosStore.h"
#define KADRO_HAVE_READ_POS_STORE 1
#endif
#if __has_include("shell/staged/StagedFiles.h")
#include "shell/staged/StagedFiles.h"
#define KADRO_HAVE_STAGED_FILES 1
#endif

#include <QApplication>
#include <QEventLoop>

// ---- Global objects of this area, built in this order and destroyed in the reverse
// order. The client identifier, the catalogue with the hot lists, the P2P client, the
// reading positions, the filter words and the English dictionary are defined by their
// own areas; within one program the language orders only the objects of one file.
CAppFonts g_fonts;
CConfigTemplate g_mainPageConfig;  // the bookshelf page's template
CFrameBrush g_frameBrush;
CSkin g_skin;
CAppFonts g_uiFonts;
CByteBuffer g_sentShareDigests;
namespace {
// POSIX sockets need no start-up or release; the object keeps its place in the order.
struct SocketLibrary {};
[[maybe_unused]] SocketLibrary g_socketLibrary;
}  // namespace
std::string g_commandLine;
CFolivoApp theApp;
// ----

CFolivoApp::CFolivoApp() = default;

CFolivoApp::~CFolivoApp() { DestroyMainWindow(); }

bool CFolivoApp::InitInstance(const QStringList& arguments) {
  g_appConfig.m_closing = 0;
  g_sentShareDigests.Reset(30720, 51200);
  m_external = new CExternalDispatch();
  CreateGdiObjects();
  CreatePathFolders(EnterAppFolder() + "data\\");
  MakeAppFonts();
  LoadAppConfig();
#ifdef KADRO_HAVE_FILTER_WORDS
  g_filterWords.Load();
#endif
  CMainFrame::LoadHotLists();
#ifdef KADRO_HAVE_READ_POS_STORE
  g_readPosStore.Load();
#endif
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
  // The document reads nothing from a file: opening one is a new document.
  OnFileNew();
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
    code = QApplication::exec();
  }
  DestroyMainWindow();
  int exitCode = ExitInstance();
  return code ? code : exitCode;
}

int CFolivoApp::ExitInstance() {
#ifdef KADRO_HAVE_READ_POS_STORE
  g_readPosStore.Save();
#endif
  DeleteTempPages();
  DeleteTempZips();
  delete m_external;
  m_external = nullptr;
#ifdef KADRO_HAVE_STAGED_FILES
  RunStagedFileChecks();
#endif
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
