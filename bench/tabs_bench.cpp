// Memory after closing pages: a main frame opens 200 pages of the local service's home
// page (each a web view), waits for them to load, then "关闭所有页" closes them; the
// default page stays. Prints the main process's resident memory and heap in use with the
// pages open, right after the close, and once the freed heap was given back (the release
// the close asks for, a moment after it).
//
//   ninja -C build-bench tabs_bench kadro_localservice && ./build-bench/bench/tabs_bench [pages]
#include "platform/ProcessMemory.h"
#include "shell/browser/WebBrowser2.h"
#include "shell/page/BrowserPageDlg.h"
#include "shell/tabs/PageTabBar.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/LocalService.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double HeapInUseMb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
}

void Show(const char* when) { std::printf("%-34s RSS %7.1f MB   heap in use %7.1f MB\n", when, ResidentMb(), HeapInUseMb()); }

}  // namespace

int main(int argc, char** argv) {
  const int pageCount = argc > 1 ? std::atoi(argv[1]) : 200;
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
  setenv("KADRO_WEB_PROFILE_OFF_THE_RECORD", "1", 0);
  platform::KeepLargeBuffersInHeap();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  static char arg0[] = "tabs_bench", arg1[] = "--disable-gpu";
  char* qtArgs[] = {arg0, arg1, nullptr};
  int qtArgc = 2;
  QApplication app(qtArgc, qtArgs);
  {
    WorkFolder folder;
    RuntimeDir runtime(folder.Env().Root() + "/runtime");
    LocalService service;
    FrameFixture fixture;
    Show("frame made");
    int loaded = 0;
    for (int i = 0; i < pageCount; ++i) {
      CBrowserPageDlg* page = fixture.frame->OpenPage(service.Url("/index.html?" + std::to_string(i)), 1, 1);
      if (page && page->m_browser)
        QObject::connect(page->m_browser, &CWebBrowser2::DocumentComplete, [&loaded](const std::string&) { ++loaded; });
    }
    WaitFor([&] { return loaded >= pageCount; }, 300000);
    Pump(1000);
    std::printf("%d pages, %d loaded\n", pageCount, loaded);
    Show("pages open");
    QElapsedTimer close;
    close.start();
    fixture.frame->m_tabBar->CloseAllTabs();
    const double closeMs = static_cast<double>(close.nsecsElapsed()) / 1e6;
    Show("right after the close");
    std::printf("close of every page: %.0f ms\n", closeMs);
    Pump(platform::kReleaseDelayMs + 1500);
    Show("after the release");
    malloc_trim(0);
    Show("after another full trim");
  }
  return 0;
}
