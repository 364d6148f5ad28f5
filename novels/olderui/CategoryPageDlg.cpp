/*
 * A category list page. A headerless three-column list fills the widget; clicking a row in column
 * 2, or double-clicking a row anywhere, opens a new panel page that searches that row's column-1
 * text. Both list signals are turned into row indexes before they reach the handlers.
 */
#include "novels/olderui/CategoryPageDlg.h"

#include "foundation/host/PanelHost.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/GbkText.h"
#include "res/OlderIds.h"

#include <QTreeWidget>

CCategoryPageDlg::CCategoryPageDlg(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(IDD));
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QString::number(olderid::IDC_CATEGORY_LIST));
  m_list->setRootIsDecorated(false);
  m_list->setColumnCount(3);
  m_list->setHeaderHidden(true);
  // indexOfTopLevelItem turns the clicked item into the row index that the handlers take.
  connect(m_list, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int column) { OnListClick(m_list->indexOfTopLevelItem(item), column); });
  connect(m_list, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { OnListDoubleClick(m_list->indexOfTopLevelItem(item)); });
}

int CCategoryPageDlg::GetPageWidth() { return CNovelDownloadDlg::GetPageWidth(); }

std::string CCategoryPageDlg::GetPageTitle() const { return GBK("小说分类列表:") + m_strCategory; }

void CCategoryPageDlg::OpenCategorySearch(int row) {
  QTreeWidgetItem* item = m_list->topLevelItem(row);
  // A row outside the list, or a missing frame host, does nothing.
  if (!item || !FrameHost()) return;
  // The search text is sent in GBK. Nothing happens if the host opens no page.
  if (IPanelHost* page = FrameHost()->OpenPanelPage("about:blank"))
    page->SearchKeyword(platform::QStringToGbk(item->text(1)), "");
}

void CCategoryPageDlg::OnListClick(int row, int column) {
  if (column == 2) OpenCategorySearch(row);
}

void CCategoryPageDlg::OnListDoubleClick(int row) { OpenCategorySearch(row); }

void CCategoryPageDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With no layout, the list is kept at the widget's full size by hand on each resize.
  m_list->setGeometry(rect());
}
