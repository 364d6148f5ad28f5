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
  // Writes the remaining lines when something was deleted.
  ~CDeleteBookmarkDlg() override;

  bool OnInitDialog() override;
  // "删除": the selected bookmark leaves the list; the dialog stays open.
  void OnOK();
  int Deleted() const { return m_lines.Deleted(); }

  CBookmarkDeleteList m_lines;
  QListWidget* m_list = nullptr;  // 1007
};
