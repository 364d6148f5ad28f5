#pragma once
// Deletes bookmarks of one title (dialog 1134). The file is rewritten when the dialog goes
// and only when something was deleted.
#include "reader/bookmarks/BookmarkDeleteList.h"
#include "reader/window/ReaderModalDlg.h"

class QListWidget;

class CDeleteBookmarkDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 1134 };
  explicit CDeleteBookmarkDlg(const CBookmarkFile& file, QWidget* parent = nullptr);
  // DestroyWindow, when it has not run yet.
  ~CDeleteBookmarkDlg() override;

  bool OnInitDialog() override;
  // The file's bookmarks into the list, each item keeping its whole line.
  void FillList();
  // "删除": the selected bookmark leaves the list; the dialog stays open.
  void OnOK();
  // The dialog goes: when something was deleted the file is written (WriteFile); then the
  // kept lines are let go. Once.
  bool DestroyWindow();
  // Creates the file anew with the remaining lines; 1 when it cannot be written.
  int WriteFile();
  int Deleted() const { return m_lines.Deleted(); }

  CBookmarkDeleteList m_lines;
  QListWidget* m_list = nullptr;  // 1007

 private:
  bool m_destroyed = false;
};
