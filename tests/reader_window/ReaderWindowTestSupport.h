#pragma once
// Fixtures of the reader window tests: a main frame with one page holding a reader, big
// GBK books made on the fly, and a runner that plays the user in the reader's dialogs.
#include "foundation/widgets/ImageButton.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "reader/widgets/PageViewCtrl.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "reader/bookmarks/BookmarkFile.h"
#include "reader/window/AddBookmarkDlg.h"
#include "reader/window/AutoPageDlg.h"
#include "reader/window/DeleteBookmarkDlg.h"
#include "reader/window/DisplaySettingsDlg.h"
#include "reader/window/FindTextDlg.h"
#include "reader/window/PageTextDlg.h"
#include "reader/window/ReaderDlg.h"
#include "reader/window/ReaderModalDlg.h"
#include "reader/window/VoiceSettingsDlg.h"
#include "foundation/widgets/PathListBox.h"
#include "foundation/widgets/OwnerDataListCtrl.h"
#include "shell/page/BrowserPageDlg.h"
#include "tests/reader_voice/SpeechRecorder.h"
#include "tests/reader_window/BigBook.h"
#include "tests/shell/ShellTestSupport.h"

#include <QAction>
#include <QPainter>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <string>

namespace readerwindow {

// The reader's dialogs run through this while a test sets it.
class DialogPlayer {
 public:
  explicit DialogPlayer(std::function<int(CReaderModalDlg&)> play) {
    CReaderModalDlg::SetRunner(std::move(play));
  }
  ~DialogPlayer() { CReaderModalDlg::SetRunner(nullptr); }
};

// A frame with one page whose reader shows a text.
struct ReaderFixture {
  WorkFolder folder;
  FrameFixture fixture;
  CBrowserPageDlg* page = nullptr;
  CReaderDlg* reader = nullptr;

  ReaderFixture() {
    page = fixture.frame->OpenPage("about:blank", 1, 1);
    page->CreateReader();
    reader = page->m_reader;
  }
  void Show(const std::string& text, const std::string& title) {
    reader->SetText(text);
    reader->SetTitle(title);
    page->LayoutPanels();
  }
  std::string Status() const { return U(platform::QStringToGbk(reader->m_editStatus->toPlainText())); }
  int Page() const { return reader->m_pageView->CurrentPage(); }
  void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
};

}  // namespace readerwindow
