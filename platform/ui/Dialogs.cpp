/*
 * Routes message boxes, file pickers and printing either to test hooks or to Qt dialogs. The hooks
 * are copied out under their own mutex and called after it is released. MessageBox runs the real
 * box on the application thread through SendToUi, so a worker calling it blocks until the box is
 * answered. The file dialogs convert between POSIX paths and GBK drive paths through fs.
 * StartOrTell turns a failed shell launch into a box naming what could not be started.
 */
#include "platform/ui/Dialogs.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpacerItem>
#include <mutex>

namespace platform::dialogs {
namespace {

std::mutex g_hookMutex;
Hooks g_hooks;

// A copy is returned, so the hook runs without g_hookMutex held and may itself call SetHooks
// without deadlocking on the non-recursive mutex.
Hooks CurrentHooks() {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return g_hooks;
}

// What a caption bar takes beside its text: the icon and the three buttons.
constexpr int kCaptionChrome = 110;

// A message box is made wide enough for its whole caption, as on Windows; Qt sizes it to
// its text alone and a window manager cuts a longer caption short ("No...器").
void FitCaption(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  // The spacer spans every column of a new bottom row, and its minimum width makes the box at
  // least as wide as the caption plus kCaptionChrome; if the layout is not a grid, nothing is
  // added.
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kCaptionChrome;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

int ShowBox(QWidget* parent, const std::string& text, const std::string& caption, int buttons) {
  // Any buttons value other than MB_OKCANCEL or MB_YESNO gets a lone Ok button.
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  if (buttons == MB_OKCANCEL) set = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == MB_YESNO) set = QMessageBox::Yes | QMessageBox::No;
  QMessageBox box(QMessageBox::Information, GbkToQString(caption.empty() ? GBK("Novarel小说下载器") : caption),
                  GbkToQString(text), set, parent);
  // Texts come from services and pages too: never read as markup.
  box.setTextFormat(Qt::PlainText);
  FitCaption(box);
  // Any result not listed, Ok included, maps to IDOK.
  switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDOK;
  }
}

}  // namespace

void SetHooks(Hooks hooks) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hooks = std::move(hooks);
}

int MessageBox(QWidget* parent, const std::string& textGbk, const std::string& captionGbk, int buttons) {
  Hooks hooks = CurrentHooks();
  if (hooks.messageBox) return hooks.messageBox(MessageBoxCall{textGbk, captionGbk, buttons});
  int answer = IDOK;
  // The by-reference capture is sound because SendToUi either runs the lambda directly or blocks
  // until it has run; if qApp is null nothing runs and IDOK is returned.
  SendToUi(qApp, [&]() { answer = ShowBox(parent, textGbk, captionGbk, buttons); });
  return answer;
}

bool StartOrTell(QWidget* parent, const std::string& file, const std::string& parameters,
                 const std::string& folder) {
  if (shell::Execute(file, parameters, folder)) return true;
  // A target containing "://" is treated as a URL and shown as is; anything else is shown as a
  // local path in display form.
  const bool local = file.find("://") == std::string::npos;
  std::string target = file;
  // "explorer.exe /select,<path>" names the file it was to show.
  if (file.rfind("explorer", 0) == 0 && parameters.rfind("/select,", 0) == 0) target = parameters.substr(8);
  MessageBox(parent, Utf8ToGbk("无法启动或打开:") + "\r\n" + (local ? fs::DisplayPath(target) : target));
  return false;
}

std::string BrowseForFolder(QWidget* parent, const std::string& titleGbk, const std::string& startFolderGbk) {
  Hooks hooks = CurrentHooks();
  if (hooks.fileDialog) return hooks.fileDialog("folder", titleGbk);
  QString start = startFolderGbk.empty() ? QString() : QString::fromStdString(fs::ToPosix(startFolderGbk));
  QString dir = QFileDialog::getExistingDirectory(parent, GbkToQString(titleGbk), start);
  if (dir.isEmpty()) return "";
  std::string drive = fs::FromPosix(dir.toStdString());
  // The result always ends in '\'; an empty conversion yields just "\".
  if (drive.empty() || drive.back() != '\\') drive.push_back('\\');
  return drive;
}

std::string GetOpenFileName(QWidget* parent, const std::string& titleGbk, const std::string& filterGbk) {
  Hooks hooks = CurrentHooks();
  if (hooks.fileDialog) return hooks.fileDialog("open", titleGbk);
  QString file = QFileDialog::getOpenFileName(parent, GbkToQString(titleGbk), QString(), GbkToQString(filterGbk));
  return file.isEmpty() ? "" : fs::FromPosix(file.toStdString());
}

std::string GetSaveFileName(QWidget* parent, const std::string& titleGbk, const std::string& filterGbk,
                            const std::string& defaultNameGbk) {
  Hooks hooks = CurrentHooks();
  if (hooks.fileDialog) return hooks.fileDialog("save", titleGbk);
  QString file = QFileDialog::getSaveFileName(parent, GbkToQString(titleGbk), GbkToQString(defaultNameGbk),
                                              GbkToQString(filterGbk));
  return file.isEmpty() ? "" : fs::FromPosix(file.toStdString());
}

namespace {
std::mutex g_printHookLock;
PrintHook g_printHook;
}  // namespace

void SetPrintHook(PrintHook hook) {
  std::lock_guard<std::mutex> g(g_printHookLock);
  g_printHook = std::move(hook);
}

bool Print(QWidget* parent, const PageDrawer& draw) {
  PrintHook hook;
  {
    std::lock_guard<std::mutex> g(g_printHookLock);
    hook = g_printHook;
  }
  if (hook) return hook(draw);
  QPrinter printer;
  QPrintDialog dialog(&printer, parent);
  // A cancelled dialog, or a printer the painter cannot begin on, returns false without calling
  // draw; otherwise the result is whether end() succeeded.
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter dc;
  if (!dc.begin(&printer)) return false;
  draw(dc);
  return dc.end();
}

}  // namespace platform::dialogs
