#pragma once
// Message boxes and common dialogs. Each goes through a test hook when one is set: the
// hook records the call and answers without showing anything.
#include <functional>
#include <string>

class QPainter;
class QWidget;

namespace platform::dialogs {

// Answers as MessageBox does.
enum Answer { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
enum Buttons { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNO = 4 };

struct MessageBoxCall {
  std::string text;     // GBK
  std::string caption;  // GBK
  int buttons = MB_OK;
};

// Any thread may call it; a worker's box is shown on the UI thread while the worker waits.
int MessageBox(QWidget* parent, const std::string& textGbk, const std::string& captionGbk = "",
               int buttons = MB_OK);

// platform::shell::Execute; when the program or file cannot be started or opened, a
// message box says so with its name (a local path as the user knows it). true when started.
bool StartOrTell(QWidget* parent, const std::string& file, const std::string& parameters = "",
                 const std::string& folder = "");

// Folder picker: a drive path ending in '\' (GBK), or "" when cancelled.
std::string BrowseForFolder(QWidget* parent, const std::string& titleGbk,
                            const std::string& startFolderGbk = "");
// File dialogs: a drive path (GBK) or "" when cancelled. filter is a Qt name filter (GBK).
std::string GetOpenFileName(QWidget* parent, const std::string& titleGbk, const std::string& filterGbk);
std::string GetSaveFileName(QWidget* parent, const std::string& titleGbk, const std::string& filterGbk,
                            const std::string& defaultNameGbk);

// The print dialog; on OK, draw paints the one page that goes to the chosen printer. true
// when the page was printed.
using PageDrawer = std::function<void(QPainter& dc)>;
bool Print(QWidget* parent, const PageDrawer& draw);
// Answers the print dialog in place of the user (tests): true prints the page, which the
// hook may paint with the drawer. An empty function clears it.
using PrintHook = std::function<bool(const PageDrawer& draw)>;
void SetPrintHook(PrintHook hook);

struct Hooks {
  std::function<int(const MessageBoxCall&)> messageBox;
  // kind: "folder", "open", "save"; title GBK; answers a drive path (GBK) or "".
  std::function<std::string(const std::string& kind, const std::string& title)> fileDialog;
};
// Sets (or, with empty functions, clears) the hooks.
void SetHooks(Hooks hooks);

}  // namespace platform::dialogs
