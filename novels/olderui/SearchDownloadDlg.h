#pragma once
// The older book-search panel (dialog 1142): searches the catalogue, the service's
// recommended list and the hot lists (CBookSearch) on a worker and opens a chosen row for
// download. Not a Q_OBJECT: no signals or slots of its own.
#include "novels/older/BookSearch.h"

#include <QWidget>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class IPanelHost;
class QLineEdit;
class QTreeWidget;

class CSearchDownloadDlg : public QWidget {
 public:
  enum { IDD = 1142 };
  CSearchDownloadDlg(IPanelHost* owner, BookSearchSources sources, QWidget* parent = nullptr);
  ~CSearchDownloadDlg() override;

  std::string GetPageTitle() const;     // "[搜索小说]" + keyword
  static std::string GetBookSearchUrl();  // [BOOKSEARCH_URL] or "about:blank"

  void OnButtonSearch();
  // Timer 1, the other way to start a search: one shot after the milliseconds, then the
  // search of button 1098 with the keyword in the edit.
  void SetSearchTimer(int milliseconds);
  void OnTimer(int id);
  void OnButtonResetFolder();
  void OnButtonOpenFolder();
  // NM_CLICK on column 1 and NM_DBLCLK open the row.
  void OnResultClick(int row, int column);
  void OpenRow(int row);
  // Waits for a running search.
  void WaitForWorker();

  std::string m_strKeyword;
  std::string m_strSaveFolder;  // ending in '\'
  // What opening a row does; the forum download dialog, the frame's new pages and the
  // browser unless a test sets another.
  std::function<void(const CBookSearch::RowAction&)> m_openAction;

  QLineEdit* m_editKeyword = nullptr;  // 1093
  QLineEdit* m_editFolder = nullptr;   // 1065
  QTreeWidget* m_list = nullptr;       // 1099

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void RunSearch(const std::string& keyword);  // the worker
  void ShowRows(const CSearchRowList& rows);
  void RunAction(const CBookSearch::RowAction& action);

  IPanelHost* m_owner;
  BookSearchSources m_sources;
  std::thread m_worker;
  std::atomic<bool> m_bRunning{false};
  int m_searchTimer = 0;  // Qt's id of timer 1; 0 when it is not set
};
