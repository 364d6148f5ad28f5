// CBrowserPageDlg::OpenBook: a local text book in the page's reader, then the reading share.
#include "shell/page/BrowserPageDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "reader/share/ReadModeDlg.h"
#include "reader/share/ShareSettings.h"
#include "reader/window/ReaderDlg.h"
#include "shell/page/LocalBook.h"
#include "shell/page/ReadingShare.h"

namespace {

// What the user chose for a book: share or not, and under which title and sharer.
struct ShareChoice {
  bool share = false;
  std::string title;
  std::string sharer;
};

ShareChoice AskShareChoice(QWidget* parent, const std::string& name) {
  ShareChoice choice;
  int noShow = 0;
  CShareSettings::ReadShareSettings(choice.sharer, noShow);
  choice.title = name;
  if (noShow == 1) {
    choice.share = true;
    return choice;
  }
  CReadModeDlg dlg(parent);
  dlg.m_title = name;
  dlg.exec();
  // Closing the dialog with its close box is no choice: without one nothing is shared.
  choice.share = dlg.m_chosen && dlg.m_result == 0;
  choice.title = dlg.m_title;
  choice.sharer = dlg.m_sharer;
  return choice;
}

}  // namespace

int CBrowserPageDlg::OpenBook(const std::string& nameArgument, const std::string& option) {
  CLocalBook book;
  if (!book.Resolve(nameArgument)) return 1;
  if (book.Load() != CLocalBook::kLoaded) {
    // The page stays as it was.
    platform::dialogs::MessageBox(this, GBK("打开文件失败，指定名字的小说未找到。"));
    return 1;
  }
  m_fixedCaption = book.Name() + GBK("_阅读");
  CreateReader();
  LayoutPanels();
  if (m_reader) {
    m_reader->SetText(book.TakeText());
    m_reader->SetTitle(book.Name());
    if (option != "noloadlable") m_reader->RestoreReadPos(book.Key());
    m_reader->LayoutControls();
  }
  OnTitleChange(m_title);

  const ShareChoice choice = AskShareChoice(this, book.Name());
  if (choice.share)
    CReadingShare::Start(CReadingShare::MakeJob(choice.title, choice.sharer, book.Path(), std::string()));
  return 0;
}
