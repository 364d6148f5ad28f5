/*
 * Builds the modal chooser of how a download starts and reports the choice through public fields.
 * DoModal first fills the list from the panel's chapter view and then runs the dialog. Each of the
 * three buttons records its result string and accepts. The select button also records the chosen
 * line, which equals the panel row because lines are added in row order.
 */
#include "novels/savepath/DownloadModeDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/SaveFolderIds.h"

#include "foundation/widgets/GroupBox.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QAbstractItemView>
#include <QVBoxLayout>

using namespace savefolderid;

CDownloadModeDlg::CDownloadModeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QStringLiteral("选择下载方式"));
  auto* all = new QPushButton(QStringLiteral("方式1:重新下载所有章节"), this);
  all->setObjectName(QString::number(IDC_DOWN_ALL));
  // Only this button is default, and the other two have autoDefault off, so Enter in the dialog
  // chooses redownloading everything.
  all->setDefault(true);
  auto* fresh = new QPushButton(QStringLiteral("方式2:只下载新更新的章节"), this);
  fresh->setObjectName(QString::number(IDC_DOWN_NEW));
  fresh->setAutoDefault(false);
  auto* group = new CGroupBox(QStringLiteral("方式3"), this);
  auto* select = new QPushButton(QStringLiteral("方式3:下载指定章节之后所有章节"), group);
  select->setObjectName(QString::number(IDC_DOWN_SELECT));
  select->setAutoDefault(false);
  auto* hint = new QLabel(QStringLiteral("从列表中选中的章节开始下载"), group);
  m_list = new QListWidget(group);
  m_list->setObjectName(QString::number(IDC_MODE_LIST));
  m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* groupBox = new QVBoxLayout(group);
  groupBox->addWidget(select);
  groupBox->addWidget(hint);
  groupBox->addWidget(m_list, 1);
  auto* box = new QVBoxLayout(this);
  box->addWidget(all);
  box->addWidget(fresh);
  box->addWidget(group, 1);
  resize(360, 420);

  connect(all, &QPushButton::clicked, this, &CDownloadModeDlg::OnButtonDownAll);
  connect(fresh, &QPushButton::clicked, this, &CDownloadModeDlg::OnButtonDownNew);
  connect(select, &QPushButton::clicked, this, &CDownloadModeDlg::OnButtonDownSelect);
}

int CDownloadModeDlg::DoModal() {
  OnInitDialog();
  return exec() == QDialog::Accepted ? platform::dialogs::IDOK : platform::dialogs::IDCANCEL;
}

void CDownloadModeDlg::OnInitDialog() {
  m_list->clear();
  // Without a panel list the list stays empty, so the third way always ends at the prompt in
  // OnButtonDownSelect.
  if (!m_pList) return;
  // One line per row of the panel's list, in row order, so a line's index is its row.
  const QAbstractItemModel* rows = m_pList->model();
  for (int row = 0; row < rows->rowCount(); ++row) m_list->addItem(rows->index(row, 1).data().toString());
}

void CDownloadModeDlg::OnButtonDownAll() {
  m_strResult = "down_all";
  accept();
}

void CDownloadModeDlg::OnButtonDownNew() {
  m_strResult = "down_new";
  accept();
}

void CDownloadModeDlg::OnButtonDownSelect() {
  const int line = m_list->currentRow();
  // currentRow can name a line that is not selected, so both are checked; with no chosen line the
  // user is told to pick one and the dialog stays open.
  if (line < 0 || !m_list->item(line)->isSelected()) {
    platform::dialogs::MessageBox(this, GBK("请在下面的列表中选择要下载的首章节"));
    return;
  }
  m_nSelect = line;
  m_strResult = "down_select";
  accept();
}
