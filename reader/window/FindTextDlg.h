#pragma once
// Finds a text in the reader's whole text (dialog 196), lists every occurrence with its
// offset and some text after it, and shows an occurrence in the reader when its row is
// clicked; the dialog stays open over the reader.
//
// The search runs on a worker (CTextSearch) and hands its offsets over a block at a time;
// the list is an owner-data list over those offsets, whose row texts are made only when a
// row is painted or read, so a word found millions of times costs a few bytes per
// occurrence. While it runs the dialog's title shows how much was searched and the find
// button reads "停止": pressing it (or Enter) stops the search and keeps what was found.
#include "reader/view/TextSearch.h"
#include "reader/window/ReaderModalDlg.h"

#include <deque>
#include <string>
#include <vector>

class CReaderDlg;
class COwnerDataListCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CFindTextDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 196 };
  // Shown from each occurrence: at least this many bytes.
  static constexpr int kMinContext = 10;

  explicit CFindTextDlg(QWidget* parent = nullptr);
  ~CFindTextDlg() override;

  bool OnInitDialog() override;
  // "查找" (also Enter): lists every occurrence; the dialog stays open. While a search runs
  // it stops that search instead.
  void OnOK();
  // A click on the list: the selected occurrence shown in the reader.
  void OnClickResult();
  bool IsSearching() const { return m_searching; }

  CReaderDlg* m_pReader = nullptr;  // set by the caller
  int m_nSearchLength = 0;           // bytes of the last search text
  QCheckBox* m_checkCase = nullptr;  // 1069
  QLineEdit* m_editText = nullptr;   // 1070
  QPushButton* m_btnFind = nullptr;  // 1
  COwnerDataListCtrl* m_listResult = nullptr;  // 1007

 signals:
  // The search ended, or was stopped.
  void SearchEnded();

 private:
  void StartSearch(const std::string& what);
  void OnSearchReport(int generation, std::vector<int>&& offsets, size_t searched, bool finished);
  // Joins the worker, drops its queued reports and shows the dialog as idle again.
  void EndSearch();
  void ShowProgress(size_t searched);
  std::string RowText(int row, int col) const;

  CTextSearch m_search;
  // The offset behind each row. Held in small chunks: a list of millions of occurrences
  // grows without moving what it holds into fresh memory, which would stall the window.
  std::deque<int> m_found;
  int m_generation = 0;      // reports of an earlier search are dropped
  bool m_searching = false;
  int m_contextLength = kMinContext;
  size_t m_textLength = 0;
};
