#include "reader/window/FindTextDlg.h"

#include "foundation/widgets/StyledListCtrl.h"
#include "platform/GbkText.h"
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
  auto* find = new QPushButton(QString::fromUtf8("查找"), this);
  find->setObjectName("1");
  find->setDefault(true);
  find->setGeometry(Du(205, 6, 55, 16));
  m_checkCase = new QCheckBox(QString::fromUtf8("查找时区分大小写"), this);
  m_checkCase->setObjectName(QString::number(readerid::IDC_FIND_CASE));
  m_checkCase->setGeometry(Du(68, 25, 120, 12));
  m_listResult = new CStyledListCtrl(this);
  m_listResult->setObjectName(QString::number(readerid::IDC_FIND_RESULTS));
  m_listResult->setGeometry(Du(7, 42, 256, 135));
  connect(find, &QPushButton::clicked, this, &CFindTextDlg::OnOK);
  connect(m_listResult, &QTreeWidget::itemClicked, this, [this] { OnClickResult(); });
}

CFindTextDlg::~CFindTextDlg() = default;

bool CFindTextDlg::OnInitDialog() {
  if (m_listResult->m_columnCount == 0) {
    m_listResult->InsertColumn(0, GBK("标号"), 80);
    m_listResult->InsertColumn(1, GBK("位置"), 80);
    m_listResult->InsertColumn(2, GBK("查找结果"), 200);
  }
  m_listResult->m_columnCount = 3;
  m_listResult->m_rowStyle = 3;
  m_checkCase->setChecked(true);
  return true;
}

void CFindTextDlg::OnOK() {
  m_listResult->DeleteAllItems();
  const std::string what = platform::QStringToGbk(m_editText->text());
  if (what.empty()) {
    platform::dialogs::MessageBox(this, GBK("请输入要查找的内容"));
    return;
  }
  m_nSearchLength = static_cast<int>(what.size());
  if (!m_pReader) return;
  const CPaginator& text = m_pReader->m_pageView->Paginator();
  const int contextLength = std::max(m_nSearchLength, kMinContext);
  const std::vector<int> found = FindAllOccurrences(text.Text(), what, m_checkCase->isChecked());
  m_listResult->setUpdatesEnabled(false);
  for (const int offset : found) {
    const int row = m_listResult->InsertItem(m_listResult->GetItemCount(), "  ");
    m_listResult->SetItemText(row, 1, std::to_string(offset));
    m_listResult->SetItemText(row, 2, text.GetText(offset, contextLength));
  }
  m_listResult->setUpdatesEnabled(true);
  if (m_listResult->GetItemCount() == 0) platform::dialogs::MessageBox(this, GBK("未找到，请重新查找"));
}

void CFindTextDlg::OnClickResult() {
  const int row = m_listResult->GetSelectedRow();
  if (row < 0 || !m_pReader) return;
  m_pReader->GotoFoundText(atoi(m_listResult->GetItemText(row, 1).c_str()), m_nSearchLength);
}
