/*
 * Builds the bookshelf panel: a search bar, rows of action and tool buttons, a strip of
 * recommended tools, a folder line, and two visible lists, books above and the browsed folder's
 * files below. Outside actions go through Frame() and do nothing when there is no frame. StartScan
 * stops and joins any previous scan, packs the folder and settings into a ScanJob, and starts a
 * thread that posts a ScanResult to FillLists. FillLists replaces m_rows and the lists together.
 * The first scan, started by OnInitDialog, also hands the TXT files found under the share roots to
 * the frame.
 */
#include "reader/shelf/BookshelfDlg.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/host/PanelHost.h"
#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "foundation/widgets/ItemStrip.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "novels/olderui/ForumUrlDlg.h"
#include "novels/openarticle/OpenArticleDlg.h"
#include "novels/savepath/SavePath.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "reader/shelf/AddBookDlg.h"
#include "reader/shelf/BookFiles.h"
#include "reader/shelf/ImportTextDlg.h"
#include "reader/shelf/RenameBookDlg.h"
#include "reader/shelf/ShelfPageFile.h"
#include "reader/shelf/VoiceUrlDlg.h"
#include "res/ShelfIds.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// This gives the slot order of m_lists and m_rows. Slots 0 and 1 are laid out and filled; slots 2
// and 3 are created but kept hidden.
constexpr int kListIds[4] = {shelfid::IDC_BOOK_LIST, shelfid::IDC_FILE_LIST, shelfid::IDC_BOOK_LIST2,
                             shelfid::IDC_FILE_LIST2};
// This is the caption of the hidden marker button, which LayoutControls reads as a row break.
constexpr const char* kBreakLine = "BREAK-LINE";

// The folder above a folder path ending in '\' (itself at a drive root).
std::string ParentFolder(const std::string& folder) {
  std::vector<size_t> slashes;
  // Walking whole GBK characters keeps a trail byte equal to '\\' from counting as a separator.
  for (size_t i = 0; i < folder.size(); i += GbkCharLength(folder, i))
    if (folder[i] == '\\') slashes.push_back(i);
  // Example: "C:\a\b\" has separators at 2, 4 and 6; the second-to-last gives "C:\a\". "C:\" has
  // only one and comes back unchanged.
  if (slashes.size() < 2) return folder;
  return folder.substr(0, slashes[slashes.size() - 2] + 1);
}

bool EndsWithNoCase(const std::string& text, const char* tail) {
  // Only ASCII letters are lowered, so "BOOK.TXT" matches ".txt".
  const std::string lower = AsciiLowerCopy(text);
  const std::string t(tail);
  return lower.size() >= t.size() && lower.compare(lower.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

// With no parent given, the panel is placed in the host's page widget.
CBookshelfDlg::CBookshelfDlg(IPanelHost* host, CConfigTemplate* pageConfig, QWidget* parent)
    : QDialog(parent ? parent : (host ? host->PageWidget() : nullptr)),
      m_appFolder(GetAppFolder()),
      m_host(host),
      m_config(pageConfig) {
  using namespace shelfid;
  // Qt::Widget turns the dialog into a plain child widget inside its parent rather than a separate
  // window.
  setWindowFlags(Qt::Widget);
  setObjectName(QString::number(IDD));
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(0x33, 0x66, 0x99));  // statics in 0x00996633
  setPalette(palette);

  m_siteCombo = new QComboBox(this);
  m_siteCombo->setObjectName(QString::number(IDC_SEARCH_SITE));
  connect(m_siteCombo, &QComboBox::activated, this, &CBookshelfDlg::OnSelchangeSearchSite);
  m_keyword = new QLineEdit(this);
  m_keyword->setObjectName(QString::number(IDC_KEYWORD));
  m_search = new QPushButton(Q("搜索并下载小说"), this);
  m_search->setObjectName(QString::number(IDC_SEARCH));
  connect(m_search, &QPushButton::clicked, this, &CBookshelfDlg::OnButtonSearch);
  m_classCombo = new QComboBox(this);
  m_classCombo->setObjectName(QString::number(IDC_SEARCH_CLASS));
  m_classCombo->addItem(Q("输入小说搜索关键字搜索小说"));
  connect(m_classCombo, &QComboBox::activated, this, &CBookshelfDlg::OnSelchangeSearchClass);

  connect(AddButton("阅读小说", IDC_READ_BOOK), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonReadBook);
  connect(AddButton("加入小说", IDC_ADD_BOOK), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonAddBook);
  connect(AddButton("导入文本", IDC_IMPORT_TEXT), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonImportText);
  connect(AddButton("小说更名", IDC_RENAME_BOOK), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonRenameBook);
  connect(AddButton("删除小说", IDC_DELETE_BOOK), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonDeleteBook);
  connect(AddButton("编辑小说", IDC_EDIT_BOOK), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonEditBook);
  // The marker starts a new button row at this point in m_buttons; the order of the Add calls is
  // the order of the layout.
  AddBreak();
  connect(AddButton("下载小说", IDC_DOWNLOAD_NOVELS), &QPushButton::clicked, this,
          &CBookshelfDlg::OnButtonDownloadNovels);
  connect(AddButton("语音阅读网页", IDC_VOICE_WEB), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonVoiceWeb);
  connect(AddButton("论坛小说", IDC_FORUM), &QPushButton::clicked, this, &CBookshelfDlg::OnButtonForum);
  // Each tool button also adds its entry to m_recommendTools, which fills the recommend strip
  // later.
  AddToolButton("Sweepo", IDC_TOOL_SWEEPO, "Sweepo", "sweepo", "sweepo.exe");
  AddToolButton("Webbo", IDC_TOOL_WEBBO, "Webbo", "webbo", "webbo.exe");
  AddToolButton("游戏大厅", IDC_TOOL_GAMES, "游戏大厅", "", "gcqm.exe");
  AddToolButton("Folivo阅读器", IDC_TOOL_FOLIVO, "Folivo阅读器", "folivo", "folivo.exe");

  m_folderLine = new QLabel(Q("浏览目录:"), this);
  m_folder = new QLineEdit(this);
  m_folder->setObjectName(QString::number(IDC_FOLDER));
  m_setFolder = new QPushButton(Q("设置"), this);
  m_setFolder->setObjectName(QString::number(IDC_SET_FOLDER));
  connect(m_setFolder, &QPushButton::clicked, this, &CBookshelfDlg::OnButtonSetFolder);

  m_recommend = new CItemStrip(this);
  m_recommend->setObjectName(QString::number(IDC_RECOMMEND_STRIP));
  m_recommend->SetTitle(GBK("推荐工具"));
  connect(m_recommend, &CItemStrip::ItemClicked, this, &CBookshelfDlg::OnRecommendItem);

  for (int i = 0; i < 4; ++i) {
    auto* list = new CStyledListCtrl(this);
    list->setObjectName(QString::number(kListIds[i]));
    int col = 0;
    for (const char* heading : {"名称", "操作", "类型", "大小", "编辑", "修改时间", "路径"})
    {
      list->InsertColumn(col, platform::Utf8ToGbk(heading), col == 0 ? 220 : 80);
      ++col;
    }
    // File rows: the kind tag of column 0 picks the icon, columns 1 and 4 read as links.
    list->m_columnCount = ShelfRow::kColumns;
    list->m_rowStyle = 0;
    list->m_linkFlag = 1;
    const int listId = kListIds[i];
    // listId is captured by value, so each list reports its own id, and ListSlot maps that id back
    // to a slot.
    connect(list, &CStyledListCtrl::RowClicked, this,
            [this, listId](int row, int column) { OnListClick(listId, row, column); });
    connect(list, &CStyledListCtrl::RowDoubleClicked, this,
            [this, listId](int row, int) { OnListDoubleClick(listId, row); });
    m_lists[i] = list;
  }
}

CBookshelfDlg::~CBookshelfDlg() {
  // Setting the stop flag first lets a running scan skip its remaining stages and its post, so the
  // wait is short.
  m_stopScan = true;
  WaitForScan();
}

IFrameHost* CBookshelfDlg::Frame() const {
  IFrameHost* frame = m_host ? m_host->Frame() : nullptr;
  // The host's frame comes first; FrameHost() is the fallback when there is no host, or the host
  // has no frame.
  return frame ? frame : FrameHost();
}

int CBookshelfDlg::ListSlot(int listId) const {
  for (int i = 0; i < 4; ++i)
    if (kListIds[i] == listId) return i;
  // An unknown id gives -1, which every caller treats as "ignore".
  return -1;
}

QPushButton* CBookshelfDlg::AddButton(const char* caption, int id) {
  auto* button = new QPushButton(Q(caption), this);
  button->setObjectName(QString::number(id));
  m_buttons.push_back(button);
  return button;
}

void CBookshelfDlg::AddBreak() {
  auto* button = new QPushButton(Q(kBreakLine), this);
  // The marker is hidden and never shown, because LayoutControls moves on before its show() call.
  button->hide();
  m_buttons.push_back(button);
}

void CBookshelfDlg::AddToolButton(const char* caption, int id, const char* display, const char* toolId,
                                  const char* exe) {
  // The display name is converted to GBK once. The strings are captured by value because the
  // lambda outlives this call.
  const std::string d = platform::Utf8ToGbk(display), t = toolId, e = exe;
  connect(AddButton(caption, id), &QPushButton::clicked, this, [this, d, t, e] {
    if (IFrameHost* frame = Frame()) frame->LaunchTool(d, t, e);
  });
  m_recommendTools.push_back({d, t, e});
}

bool CBookshelfDlg::OnInitDialog() {
  // The page config is loaded before LoadSearchSites reads the sites from it.
  if (m_config) m_config->Load("data\\main.htm");
  LoadSearchSites();
  int x = 8;
  for (const auto& tool : m_recommendTools) {
    // Items are 90 wide and 96 apart, so the four tools start at x 8, 104, 200 and 296.
    m_recommend->AddItem(QRect(x, 22, 90, 24), tool[0], tool[0], tool[1], tool[2]);
    x += 96;
  }
  if (IFrameHost* frame = Frame()) m_folder->setText(platform::GbkToQString(frame->ShelfFolder()));
  LayoutControls();
  // Only this first scan collects shares; every later scan is local.
  StartScan(kScanWithShares);
  return true;
}

void CBookshelfDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutControls();
}

void CBookshelfDlg::LayoutControls() {
  const int w = width();
  int y = 4;
  m_siteCombo->setGeometry(4, y, 120, 22);
  // Example: with w 600, the keyword edit runs from 128 with width 360, and the search button sits
  // at 492.
  m_keyword->setGeometry(128, y, std::max(60, w - 128 - 112), 22);
  m_search->setGeometry(w - 108, y, 104, 22);
  m_classCombo->hide();
  y += 28;
  int x = 4;
  for (QPushButton* button : m_buttons) {
    if (button->text() == Q(kBreakLine)) {
      x = 4;
      y += 30;
      continue;
    }
    // Buttons are 80 wide on an 84 pitch. A button wraps when it would pass the right edge, unless
    // it is first in its row. Example: with w 400, four fit at x 4, 88, 172 and 256; the fifth, at
    // 340, would end at 420 and wraps.
    if (x + 80 > w && x > 4) {
      x = 4;
      y += 30;
    }
    button->setGeometry(x, y, 80, 26);
    button->show();
    x += 84;
  }
  y += 30;
  m_recommend->setGeometry(4, y, std::max(0, w - 8), 52);
  y += 56;
  m_folderLine->setGeometry(4, y + 3, 64, 18);
  m_folder->setGeometry(70, y, std::max(40, w - 70 - 60), 22);
  m_setFolder->setGeometry(w - 56, y, 52, 22);
  y += 26;
  // The rest is split between the two lists with a 2-pixel gap: rest 301 gives 150 above and 149
  // below.
  const int rest = std::max(0, height() - y - 4);
  m_lists[0]->setGeometry(4, y, std::max(0, w - 8), rest / 2);
  m_lists[1]->setGeometry(4, y + rest / 2 + 2, std::max(0, w - 8), rest - rest / 2 - 2);
  m_lists[2]->hide();
  m_lists[3]->hide();
}

// ---- search bar ----

void CBookshelfDlg::LoadSearchSites() {
  if (m_config) m_sites = CSearchSites::Load(*m_config);
  m_siteCombo->clear();
  for (const SearchSite& site : m_sites) m_siteCombo->addItem(platform::GbkToQString(site.m_name));
  const int first = CSearchSites::InitialIndex(m_sites);
  if (first >= 0) {
    m_siteCombo->setCurrentIndex(first);
    m_keyword->setText(platform::GbkToQString(m_sites[first].m_hint));
  }
}

void CBookshelfDlg::OnSelchangeSearchSite(int index) {
  // Indexes outside m_sites are ignored.
  if (index < 0 || index >= static_cast<int>(m_sites.size())) return;
  const SearchSite& site = m_sites[index];
  m_keyword->setText(platform::GbkToQString(site.m_hint));
  // Picking a site that opens a URL opens it at once, besides setting the hint.
  if (site.OpensUrl())
    if (IFrameHost* frame = Frame()) frame->OpenUrlInNewPage(site.m_urlFormat);
}

void CBookshelfDlg::OnButtonSearch() {
  const int index = m_siteCombo->currentIndex();
  if (index < 0 || index >= static_cast<int>(m_sites.size())) return;
  const CSearchSites::Request request =
      CSearchSites::Resolve(m_sites[index], platform::QStringToGbk(m_keyword->text()));
  IFrameHost* frame = Frame();
  if (!frame) return;
  // A service search goes to a new panel page as a keyword; any other request opens its text as a
  // URL.
  if (request.m_action == CSearchSites::kServiceSearch) {
    if (IPanelHost* page = frame->OpenPanelPage("about:blank")) page->SearchKeyword(request.m_text, "");
  } else {
    frame->OpenUrlInNewPage(request.m_text);
  }
}

void CBookshelfDlg::OnSelchangeSearchClass(int index) {
  // Entry 0 is the prompt item; picking it just shows the prompt as a message.
  if (index <= 0) {
    platform::dialogs::MessageBox(this, GBK("输入小说搜索关键字搜索小说"));
    return;
  }
  IFrameHost* frame = Frame();
  if (!frame) return;
  if (IPanelHost* page = frame->OpenPanelPage("about:blank"))
    page->SearchKeyword("class|" + platform::QStringToGbk(m_classCombo->itemText(index)), "");
}

// ---- books ----

std::string CBookshelfDlg::SelectedBookPath(const char* noneMessage) {
  const int row = m_lists[0]->GetSelectedRow();
  // The row is checked against m_rows[0], so a selection that no longer exists after a refill gets
  // the message.
  if (row < 0 || row >= static_cast<int>(m_rows[0].size())) {
    platform::dialogs::MessageBox(this, platform::Utf8ToGbk(noneMessage));
    return "";
  }
  return m_rows[0][row].Path();
}

std::string CBookshelfDlg::SelectedBook(const char* noneMessage) {
  std::string name = GetFileNameFromPath(SelectedBookPath(noneMessage));
  // The extension is cut in any letter case: "story.TXT" gives "story". A name with any other
  // ending keeps it.
  if (EndsWithNoCase(name, ".txt")) name.resize(name.size() - 4);
  return name;
}

void CBookshelfDlg::OpenBookInNewPage(const std::string& path) {
  IFrameHost* frame = Frame();
  if (!frame) return;
  if (IPanelHost* page = frame->OpenPanelPage("about:blank")) page->OpenBook("//FilePath//" + path, "default");
}

void CBookshelfDlg::OnButtonReadBook() {
  const std::string path = SelectedBookPath("请从列表中选择要阅读的书籍");
  if (!path.empty()) OpenBookInNewPage(path);
}

void CBookshelfDlg::RunAddBook(const std::string& presetSource) {
  CAddBookDlg dlg(this);
  dlg.m_appFolder = m_appFolder;
  if (!presetSource.empty()) dlg.SetSource(presetSource);
  // Only a dialog that ended with 1, meaning a book was added, causes a rescan, and that rescan is
  // local.
  if (dlg.DoModal() == 1) StartScan(kScanLocal);
}

void CBookshelfDlg::OnButtonAddBook() { RunAddBook(""); }

void CBookshelfDlg::OnButtonImportText() {
  CImportTextDlg dlg(this);
  dlg.m_appFolder = m_appFolder;
  // The add dialog then starts with data\tmp.txt fixed as its source, the same path as
  // CBookFiles::ImportedTextPath.
  if (dlg.DoModal() == QDialog::Accepted) RunAddBook(dlg.m_appFolder + "data\\tmp.txt");
}

void CBookshelfDlg::OnButtonRenameBook() {
  const std::string name = SelectedBook("请从列表中选择要更名的书籍");
  if (name.empty()) return;
  CRenameBookDlg dlg(name, this);
  dlg.m_appFolder = m_appFolder;
  if (dlg.DoModal() == QDialog::Accepted) StartScan(kScanLocal);
}

void CBookshelfDlg::OnButtonDeleteBook() {
  const std::string name = SelectedBook("请从列表中选择要删除的书籍");
  if (name.empty()) return;
  if (platform::dialogs::MessageBox(this, GBK("你真的要删除书籍:《") + name + GBK("》吗?"), "",
                                    platform::dialogs::MB_YESNO) != platform::dialogs::IDYES)
    return;
  // The rescan that follows shows the folder as it now stands, whether or not the deletion
  // happened.
  CBookFiles(m_appFolder).Delete(name);
  StartScan(kScanLocal);
}

void CBookshelfDlg::OnButtonEditBook() {
  const std::string path = SelectedBookPath("请从列表中选择要编辑的书籍");
  // The desktop's own text editor opens the file.
  if (!path.empty()) platform::shell::Execute(path);
}

void CBookshelfDlg::OnButtonDownloadNovels() {
  const std::string program = m_appFolder + "kadrodl\\kadrodl.exe";
  // Because of the IsFile check, one message covers a missing program as well as a failed launch.
  if (!platform::fs::IsFile(program) || !platform::shell::Execute(program))
    platform::dialogs::MessageBox(this, GBK("所需文件未找到,请重启软件再试,若多次重试不行,请从官网下载最新版本"));
}

void CBookshelfDlg::OnButtonSetFolder() {
  std::string folder = platform::dialogs::BrowseForFolder(this, GBK("请选择浏览的目录"));
  if (folder.empty()) return;
  // The trailing '\' keeps the path in the form that ParentFolder and EnterFolder build on.
  if (folder.back() != '\\') folder.push_back('\\');
  m_folder->setText(platform::GbkToQString(folder));
  if (IFrameHost* frame = Frame()) frame->SetShelfFolder(folder);
  StartScan(kScanLocal);
}

void CBookshelfDlg::OnButtonVoiceWeb() {
  CVoiceUrlDlg dlg(this);
  if (dlg.DoModal() != QDialog::Accepted) return;
  if (IFrameHost* frame = Frame()) frame->OpenUrlInNewPage(dlg.m_url);
}

void CBookshelfDlg::OnButtonForum() {
  CForumUrlDlg dlg(this);
  // Cancelling and an empty address both end here.
  if (dlg.DoModal() != platform::dialogs::IDOK || dlg.m_strAddress.empty()) return;
  IFrameHost* frame = Frame();
  if (!frame) return;
  // A forum thread's record: no name, the thread's URL, "v2", no fourth field.
  if (IPanelHost* page = frame->OpenPanelPage("about:blank"))
    page->OpenNovelDownload("\t" + dlg.m_strAddress + "\tv2\t\t", ReadSavePath());
}

void CBookshelfDlg::OnRecommendItem(int index) {
  std::string display, toolId, exe;
  // Any non-zero return is treated as "no item at this index".
  if (m_recommend->GetItemText(index, display, toolId, exe) != 0) return;
  if (IFrameHost* frame = Frame()) frame->LaunchTool(display, toolId, exe);
}

// ---- lists ----

void CBookshelfDlg::OnListClick(int listId, int row, int column) {
  const int slot = ListSlot(listId);
  if (slot < 0 || row < 0 || row >= static_cast<int>(m_rows[slot].size())) return;
  const ShelfRow& shelfRow = m_rows[slot][row];
  // Column 1 acts as a double click; column 4 opens editable files through the shell. Clicks in
  // other columns only select.
  if (column == 1) {
    OnListDoubleClick(listId, row);
  } else if (column == 4 && !shelfRow.m_folder && CShelfListing::IsEditable(shelfRow.Path())) {
    platform::shell::Execute(shelfRow.Path());
  }
}

void CBookshelfDlg::OnListDoubleClick(int listId, int row) {
  const int slot = ListSlot(listId);
  if (slot < 0 || row < 0 || row >= static_cast<int>(m_rows[slot].size())) return;
  // The row is taken by value, so it stays valid even if m_rows is refilled during the calls
  // below.
  const ShelfRow row0 = m_rows[slot][row];
  if (listId == shelfid::IDC_BOOK_LIST || listId == shelfid::IDC_BOOK_LIST2) {
    // In the book list, a folder row starts a rescan instead of being entered.
    if (row0.m_folder)
      StartScan(kScanLocal);
    else
      OpenBookInNewPage(row0.Path());
    return;
  }
  if (row0.m_folder) {
    EnterFolder(GetFileNameFromPath(row0.Path()));
    return;
  }
  OpenLocalFile(listId, row0);
}

void CBookshelfDlg::EnterFolder(const std::string& name) {
  std::string folder = CShelfListing::NormalizeFolder(platform::QStringToGbk(m_folder->text()));
  // The file rows show "." as "上层目录" and ".." as "刷新目录": each does what it shows.
  if (name == ".")
    folder = ParentFolder(folder);
  else if (name != "..")
    folder += name + "\\";
  m_folder->setText(platform::GbkToQString(folder));
  StartScan(kScanLocal);
}

void CBookshelfDlg::OpenLocalFile(int listId, const ShelfRow& row) {
  IFrameHost* frame = Frame();
  const std::string& path = row.Path();
  // Rows from IDC_FILE_LIST2 open as URLs whatever their type.
  if (listId == shelfid::IDC_FILE_LIST2) {
    if (frame) frame->OpenUrlInNewPage(path);
    return;
  }
  // The test has no dot, so any path ending in the letters txt, in any case, opens in the article
  // dialog.
  if (EndsWithNoCase(path, "txt")) {
    COpenArticleDlg dlg(this);
    dlg.m_strFile = path;
    dlg.DoModal();
    return;
  }
  // Without a frame, only the TXT case above can open a file.
  if (!frame) return;
  if (EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".shtml") || EndsWithNoCase(path, ".htm")) {
    frame->OpenUrlInNewPage(path);
    return;
  }
  if (!m_config) return;
  // Other types are written into a page by CShelfPageFile, numbered by the frame's counter; an
  // empty path opens nothing.
  const std::string page = CShelfPageFile::Write(*m_config, m_appFolder, frame->TakeShelfPageNumber(), path);
  if (!page.empty()) frame->OpenUrlInNewPage(page);
}

// ---- scanning ----

int CBookshelfDlg::StartScan(int mode) {
  // The previous scan is stopped and joined first, so at most one scan thread runs and the
  // assignment below meets a joined thread.
  m_stopScan = true;
  WaitForScan();
  m_stopScan = false;

  ScanJob job;
  job.m_mode = mode;
  // The folder of the path line, cleaned up, is the folder browsed and kept.
  job.m_folder = CShelfListing::NormalizeFolder(platform::QStringToGbk(m_folder->text()));
  m_folder->setText(platform::GbkToQString(job.m_folder));
  IFrameHost* frame = Frame();
  // The frame keeps the same cleaned folder that the scan browses.
  if (frame) frame->SetShelfFolder(job.m_folder);
  const std::string types = m_config ? m_config->GetValue("[TITLE_LOCAL_FILE_PATH]") : std::string();
  // The extra types are lowered here, before the scan uses them.
  job.m_extraTypes = AsciiLowerCopy(types);
  job.m_bookFolder = CBookFiles(m_appFolder).BookFolder();
  // The first scan also collects the TXT files that the frame puts into the share list.
  if (mode == kScanWithShares && frame) {
    job.m_shareRoots.push_back(frame ? frame->ShelfFolder() : job.m_folder);
    job.m_shareRoots.push_back(m_appFolder + "data\\pptxt\\");
    CTextLineReader folders;
    folders.LoadFile(m_appFolder + "data\\xsconfig2.ini", "");
    std::string line;
    while (folders.ReadLine(line) == 0) job.m_shareRoots.push_back(line);
  }
  // The file list's first column is headed by the type list as configured, not lowered.
  if (!types.empty()) m_lists[1]->SetColumnHeading(0, types);
  // The flag is set on the UI thread before the thread starts, so a WaitForScan straight after
  // sees the scan as running.
  m_scanRunning = true;
  m_scan = std::thread(&CBookshelfDlg::BookshelfScanThread, this, std::move(job));
  return 0;
}

void CBookshelfDlg::WaitForScan() {
  if (!m_scan.joinable()) return;
  // As in the add dialog, sent messages keep being handled while waiting, until the thread clears
  // its flag.
  platform::WaitHandlingSentMessages([this] { return !m_scanRunning.load(); });
  m_scan.join();
}

void CBookshelfDlg::BookshelfScanThread(ScanJob job) {
  auto result = std::make_shared<ScanResult>();
  result->m_files = CShelfListing::ListFolder(job.m_folder, job.m_extraTypes);
  // The stop flag is checked between stages, so a stop skips the rest; the folder listing itself
  // always runs to its end.
  if (!m_stopScan) result->m_books = CShelfListing::ListBooks(job.m_bookFolder);
  if (!m_stopScan && job.m_mode == kScanWithShares) {
    result->m_shares = CShelfListing::CollectShareFiles(job.m_shareRoots);
    result->m_withShares = true;
  }
  // The result travels by shared_ptr, so the posted call owns it after the thread ends. The
  // running flag is cleared only after the post.
  if (!m_stopScan) platform::PostToUi(this, [this, result] { FillLists(*result); });
  m_scanRunning = false;
}

void CBookshelfDlg::FillList(CStyledListCtrl* list, const std::vector<ShelfRow>& rows) {
  list->DeleteAllItems();
  for (const ShelfRow& row : rows) {
    // Rows are appended in m_rows order, so list row i is m_rows[slot][i].
    const int index = list->InsertItem(list->GetItemCount(), row.m_columns[0]);
    for (int col = 1; col < ShelfRow::kColumns; ++col) list->SetItemText(index, col, row.m_columns[col]);
  }
}

void CBookshelfDlg::FillLists(const ScanResult& result) {
  // Only slots 0 and 1 are refreshed; the hidden slots keep whatever they hold.
  m_rows[0] = result.m_books;
  m_rows[1] = result.m_files;
  FillList(m_lists[0], m_rows[0]);
  FillList(m_lists[1], m_rows[1]);
  // Shares are handed over only after a kScanWithShares scan that was not stopped before
  // collecting them.
  if (result.m_withShares) ShareFiles(result.m_shares);
}

void CBookshelfDlg::ShareFiles(const std::vector<ShelfShareFile>& files) {
  IFrameHost* frame = Frame();
  if (!frame) return;
  for (const ShelfShareFile& file : files) frame->AddShareEntry(file.m_name, file.m_path, file.m_size);
  // Each file is added first, then the list is saved once.
  frame->SaveShareList();
}
