/*
 * Runs the search over the reader's whole text. It starts a worker on that text, and the worker's
 * reports are posted to the UI thread. Each report is tagged with a generation number, so reports
 * from an earlier or stopped search are dropped. The offsets found pile up in m_found. The
 * owner-data list only learns the row count; it asks RowText for each cell when it needs one. A
 * click reads the row's offset back from column 1 and hands it, with the search length, to the
 * reader's GotoFoundText.
 */
#include "reader/window/FindTextDlg.h"

#include "foundation/widgets/OwnerDataListCtrl.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/view/TextFinder.h"
#include "reader/widgets/PageViewCtrl.h"
#include "reader/window/ReaderDlg.h"
#include "res/ReaderIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using platform::Du;

// Builds the controls in dialog units. Object names carry the resource ids, and the find button
// carries 1.
CFindTextDlg::CFindTextDlg(QWidget* parent) : CReaderModalDlg(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("内容查找"));
  setFixedSize(Du(0, 0, 270, 184).size());
  auto* label = new QLabel(QString::fromUtf8("输入查找内容："), this);
  label->setObjectName(QString::number(readerid::IDC_FIND_LABEL));
  label->setGeometry(Du(7, 9, 60, 12));
  m_editText = new QLineEdit(this);
  m_editText->setObjectName(QString::number(readerid::IDC_FIND_TEXT));
  m_editText->setGeometry(Du(68, 7, 130, 14));
  m_btnFind = new QPushButton(QString::fromUtf8("查找"), this);
  m_btnFind->setObjectName("1");
  m_btnFind->setDefault(true);
  m_btnFind->setGeometry(Du(205, 6, 55, 16));
  m_checkCase = new QCheckBox(QString::fromUtf8("查找时区分大小写"), this);
  m_checkCase->setObjectName(QString::number(readerid::IDC_FIND_CASE));
  m_checkCase->setGeometry(Du(68, 25, 120, 12));
  m_listResult = new COwnerDataListCtrl(this);
  m_listResult->setObjectName(QString::number(readerid::IDC_FIND_RESULTS));
  m_listResult->setGeometry(Du(7, 42, 256, 135));
  // The list keeps no row texts of its own: every cell it paints or reads comes from RowText.
  m_listResult->SetCellSource([this](int row, int col) { return RowText(row, col); });
  connect(m_btnFind, &QPushButton::clicked, this, &CFindTextDlg::OnOK);
  // A row click jumps the reader to that occurrence. The list stays as it is.
  connect(m_listResult, &COwnerDataListCtrl::RowClicked, this, [this] { OnClickResult(); });
}

// The worker reads the reader's text: it ends before the dialog does.
CFindTextDlg::~CFindTextDlg() { m_search.Stop(); }

bool CFindTextDlg::OnInitDialog() {
  // The columns are inserted only once, so calling this again does not add duplicate columns.
  if (m_listResult->m_columnCount == 0) {
    m_listResult->InsertColumn(0, GBK("标号"), 80);
    m_listResult->InsertColumn(1, GBK("位置"), 80);
    m_listResult->InsertColumn(2, GBK("查找结果"), 200);
  }
  m_listResult->m_columnCount = 3;
  m_listResult->m_rowStyle = 3;
  // Case-sensitive matching is on by default each time the dialog opens.
  m_checkCase->setChecked(true);
  return true;
}

void CFindTextDlg::OnOK() {
  // The same button stops a running search and starts a new one. The caption shows which it will
  // do.
  if (m_searching) {
    EndSearch();  // the rows found so far stay
    return;
  }
  m_listResult->DeleteAllItems();
  // Swapping with an empty deque gives back its chunks, which clear() could keep. Both the list
  // and the results are emptied before the input is checked.
  std::deque<int>().swap(m_found);
  const std::string what = platform::QStringToGbk(m_editText->text());
  // An empty search text is refused with a message, and the list stays empty.
  if (what.empty()) {
    platform::dialogs::MessageBox(this, GBK("请输入要查找的内容"));
    return;
  }
  // The length is in GBK bytes. The same count selects the occurrence in the reader and sets the
  // minimum context.
  m_nSearchLength = static_cast<int>(what.size());
  // Without a reader there is no text to search, so nothing starts.
  if (!m_pReader) return;
  StartSearch(what);
}

// The worker reads the paginator's text by reference. The destructor and EndSearch stop it, so it
// never outlives the dialog.
void CFindTextDlg::StartSearch(const std::string& what) {
  const std::string& text = m_pReader->m_pageView->Paginator().Text();
  // The context always covers the whole match. For example, a 4-byte search shows 10 bytes, and a
  // 25-byte search shows 25.
  m_contextLength = std::max(m_nSearchLength, kMinContext);
  m_textLength = text.size();
  m_searching = true;
  // Each search gets a fresh number that its reports carry. A report from any other number is
  // ignored.
  const int generation = ++m_generation;
  m_btnFind->setText(QString::fromUtf8("停止"));
  ShowProgress(0);
  // The callback runs on the worker thread. It only moves the block of offsets into a task posted
  // to the UI thread, where every list and dialog change happens.
  m_search.Start(text, what, m_checkCase->isChecked(),
                 [this, generation](std::vector<int>&& offsets, size_t searched, bool finished) {
                   platform::PostToUi(this, [this, generation, offsets = std::move(offsets), searched,
                                             finished]() mutable {
                     OnSearchReport(generation, std::move(offsets), searched, finished);
                   });
                 });
}

void CFindTextDlg::OnSearchReport(int generation, std::vector<int>&& offsets, size_t searched, bool finished) {
  // Drops reports from a search that EndSearch has already ended or that a newer search has
  // replaced.
  if (generation != m_generation) return;
  m_found.insert(m_found.end(), offsets.begin(), offsets.end());
  // Setting the count is all the list needs, because row texts are built on demand.
  m_listResult->SetItemCountEx(static_cast<int>(m_found.size()));
  // Progress is shown only while the search runs. The final report ends the search instead.
  if (!finished) {
    ShowProgress(searched);
    return;
  }
  // Ends the search through the same path as the stop button, so the caption, the title and the
  // SearchEnded signal are handled in one place.
  EndSearch();
  if (m_found.empty()) platform::dialogs::MessageBox(this, GBK("未找到，请重新查找"));
}

void CFindTextDlg::EndSearch() {
  m_search.Stop();
  ++m_generation;  // reports still queued belong to the search that ended
  m_searching = false;
  m_btnFind->setText(QString::fromUtf8("查找"));
  setWindowTitle(QString::fromUtf8("内容查找"));
  emit SearchEnded();
}

void CFindTextDlg::ShowProgress(size_t searched) {
  // Shows the share of the text searched so far. For example, 250 of 1000 bytes gives 25%. An
  // empty text shows 100%.
  const int percent = m_textLength ? static_cast<int>(searched * 100 / m_textLength) : 100;
  setWindowTitle(QString::fromUtf8("内容查找 - %1%").arg(percent));
}

std::string CFindTextDlg::RowText(int row, int col) const {
  // Rows outside the found offsets read as empty, since the list may ask before or after a change
  // in size.
  if (row < 0 || row >= static_cast<int>(m_found.size())) return "";
  switch (col) {
    case 0:
      return "  ";  // the painter shows the row number
    case 1:
      return std::to_string(m_found[row]);
    case 2:
      // Column 2 is cut from the reader's current text at the found offset, m_contextLength bytes
      // long.
      return m_pReader ? m_pReader->m_pageView->Paginator().GetText(m_found[row], m_contextLength) : "";
    default:
      return "";
  }
}

void CFindTextDlg::OnClickResult() {
  const int row = m_listResult->GetSelectedRow();
  if (row < 0 || !m_pReader) return;
  // The offset is read back as the decimal text of column 1. It is the same number RowText wrote
  // from m_found.
  m_pReader->GotoFoundText(atoi(m_listResult->GetItemText(row, 1).c_str()), m_nSearchLength);
}
