#include "platform/ui/Dialogs.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <mutex>

namespace platform::dialogs {
namespace {

std::mutex g_hookMutex;
Hooks g_hooks;

Hooks CurrentHooks() {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return g_hooks;
}

int ShowBox(QWidget* parent, const std::string& text, const std::string& caption, int buttons) {
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  if (buttons == MB_OKCANCEL) set = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == MB_YESNO) set = QMessageBox::Yes | QMessageBox::No;
  QMessageBox box(QMessageBox::Information, GbkToQString(caption.empty() ? GBK("Novarel小说下载器") : caption),
                  GbkToQString(text), set, parent);
  // Texts come from services and pages too: never read as markup.
  box.setTextFormat(Qt::PlainText);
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
  SendToUi(qApp, [&]() { answer = ShowBox(parent, textGbk, captionGbk, buttons); });
  return answer;
}

std::string BrowseForFolder(QWidget* parent, const std::string& titleGbk, const std::string& startFolderGbk) {
  Hooks hooks = CurrentHooks();
  if (hooks.fileDialog) return hooks.fileDialog("folder", titleGbk);
  QString start = startFolderGbk.empty() ? QString() : QString::fromStdString(fs::ToPosix(startFolderGbk));
  QString dir = QFileDialog::getExistingDirectory(parent, GbkToQString(titleGbk), start);
  if (dir.isEmpty()) return "";
  std::string drive = fs::FromPosix(dir.toStdString());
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

}  // namespace platform::dialogs
