#pragma once
// The bookshelf panel (dialog 185) of a main page: the user's books (the TXT files of
// book\), a browser of local files, a site search bar and buttons for the sibling tools.
// It reaches its page and the main frame only through IPanelHost / IFrameHost.
//
// The lists are refreshed by a worker (BookshelfScanThread) that lists folders and hands
// the finished rows to the panel's window on the UI thread; it touches no widget.
#include "reader/shelf/SearchSites.h"
#include "reader/shelf/ShelfListing.h"

#include <QDialog>
#include <array>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

class CConfigTemplate;
class CItemStrip;
class CStyledListCtrl;
class IFrameHost;
class IPanelHost;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;

class CBookshelfDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 185 };
  // Scan modes: 1 also collects the share list; 3 after a change made here; 4 asked from
  // outside; 8 after a page was saved.
  enum { kScanWithShares = 1, kScanLocal = 3, kScanRequested = 4, kScanAfterSave = 8 };

  // pageConfig is the bookshelf page's template (g_mainPageConfig), loaded from
  // data\main.htm when the panel starts; it may be none.
  CBookshelfDlg(IPanelHost* host, CConfigTemplate* pageConfig, QWidget* parent = nullptr);
  ~CBookshelfDlg() override;

  bool OnInitDialog();
  void LayoutControls();

  // Search bar.
  void LoadSearchSites();
  void OnSelchangeSearchSite(int index);
  void OnButtonSearch();
  void OnSelchangeSearchClass(int index);

  // Book buttons.
  void OnButtonReadBook();
  void OnButtonAddBook();
  void OnButtonImportText();
  void OnButtonRenameBook();
  void OnButtonDeleteBook();
  void OnButtonEditBook();
  void OnButtonDownloadNovels();
  void OnButtonSetFolder();
  void OnButtonVoiceWeb();
  void OnButtonForum();
  void OnRecommendItem(int index);

  // A click on a row of a list (listId 1007-1010) in a column; a double click.
  void OnListClick(int listId, int row, int column);
  void OnListDoubleClick(int listId, int row);

  int RequestRefresh() { return StartScan(kScanRequested); }
  int RequestRefreshAfterSave() { return StartScan(kScanAfterSave); }
  // Stops a running scan and starts one in the mode; 0.
  int StartScan(int mode);
  // Waits for the running scan (tests, closing).
  void WaitForScan();

  std::string m_appFolder;  // program folder, ending in '\'
  std::vector<SearchSite> m_sites;

  QComboBox* m_siteCombo = nullptr;     // 1005
  QComboBox* m_classCombo = nullptr;    // 1006
  QLineEdit* m_keyword = nullptr;       // 1110
  QPushButton* m_search = nullptr;      // 1111
  QLineEdit* m_folder = nullptr;        // 1105
  QPushButton* m_setFolder = nullptr;   // 1106
  QLabel* m_folderLine = nullptr;
  CStyledListCtrl* m_lists[4] = {};     // 1007, 1008, 1009, 1010
  CItemStrip* m_recommend = nullptr;    // 1001
  std::vector<QPushButton*> m_buttons;  // the grid, in order; "BREAK-LINE" starts a row

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct ScanJob {
    int m_mode = 0;
    std::string m_folder;
    std::string m_extraTypes;
    std::string m_bookFolder;
    std::vector<std::string> m_shareRoots;
  };
  struct ScanResult {
    std::vector<ShelfRow> m_files;
    std::vector<ShelfRow> m_books;
    std::vector<ShelfShareFile> m_shares;
    bool m_withShares = false;
  };

  IFrameHost* Frame() const;
  QPushButton* AddButton(const char* caption, int id);
  void AddBreak();
  void AddToolButton(const char* caption, int id, const char* display, const char* toolId, const char* exe);
  std::string SelectedBook(const char* noneMessage);
  std::string SelectedBookPath(const char* noneMessage);
  void OpenBookInNewPage(const std::string& path);
  void OpenLocalFile(int listId, const ShelfRow& row);
  void EnterFolder(const std::string& name);
  void RunAddBook(const std::string& presetSource);
  void BookshelfScanThread(ScanJob job);
  void FillLists(const ScanResult& result);
  // Hands the collected TXT files to the frame's P2P share list and has it written out.
  void ShareFiles(const std::vector<ShelfShareFile>& files);
  static void FillList(CStyledListCtrl* list, const std::vector<ShelfRow>& rows);

  IPanelHost* m_host;
  CConfigTemplate* m_config;
  int ListSlot(int listId) const;

  std::vector<ShelfRow> m_rows[4];
  // The sibling tools of the buttons and the recommendation strip: display name, id, program.
  std::vector<std::array<std::string, 3>> m_recommendTools;
  std::thread m_scan;
  std::atomic<bool> m_scanRunning{false};
  std::atomic<bool> m_stopScan{false};
};
