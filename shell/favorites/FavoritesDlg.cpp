/*
 * Shows a CFavoritesModel in a list control, one list row per model row and in the same order, so
 * a selected row index is also the model index. The first show creates the columns and appends
 * recommended rows, then user rows. Every add, edit or delete changes the model, mirrors the
 * change in the list and rewrites the user file at once. When a preset title or URL is set before
 * showing, a one-shot timer opens the add dialog pre-filled with them after the dialog appears.
 */
#include "shell/favorites/FavoritesDlg.h"
#include "platform/ui/DialogUnits.h"

#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/FavoritesIds.h"
#include "shell/favorites/FavoriteEditDlg.h"
#include "shell/frame/MainFrame.h"
#include "foundation/widgets/StyledListCtrl.h"

#include <QPushButton>
#include <QTimerEvent>

namespace {

using platform::Du;

// Only User rows read as user favourites; any other kind shows as recommended. The strings are
// function statics, so each GBK conversion runs once.
const std::string& KindText(CFavoritesModel::Kind kind) {
  static const std::string recommended = GBK("系统推荐");
  static const std::string user = GBK("用户收藏");
  return kind == CFavoritesModel::Kind::User ? user : recommended;
}

}  // namespace

CFavoritesDlg::CFavoritesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("我的收藏夹"));
  setFixedSize(Du(0, 0, 419, 205).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  m_list = new CStyledListCtrl(this);
  m_list->setObjectName(QString::number(favid::IDC_FAV_LIST));
  m_list->setGeometry(Du(7, 9, 327, 189));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // A double click goes through OnDblClkList, which ignores it when no valid row is selected.
  connect(m_list, &CStyledListCtrl::RowDoubleClicked, this, [this] { OnDblClkList(); });

  struct ButtonDef {
    int id;
    const char* text;
    int y;
    void (CFavoritesDlg::*handler)();
  };
  const ButtonDef buttons[] = {
      {favid::IDC_FAV_ADD, "增加收藏", 10, &CFavoritesDlg::OnButtonAdd},
      {favid::IDC_FAV_EDIT, "编辑收藏", 39, &CFavoritesDlg::OnButtonEdit},
      {favid::IDC_FAV_DELETE, "删除收藏", 69, &CFavoritesDlg::OnButtonDelete},
      {favid::IDC_FAV_OPEN, "打开收藏", 98, &CFavoritesDlg::OnButtonOpen},
  };
  // Each button captures its own member-function pointer. Auto-default is off so that Enter does
  // not trigger them.
  for (const ButtonDef& def : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(def.text), this);
    button->setObjectName(QString::number(def.id));
    button->setGeometry(Du(344, def.y, 55, 22));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, handler = def.handler] { (this->*handler)(); });
  }
}

void CFavoritesDlg::showEvent(QShowEvent* event) {
  if (!m_initialised) {
    m_initialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

bool CFavoritesDlg::OnInitDialog() {
  m_list->InsertColumn(0, GBK("序号"), 60);
  m_list->InsertColumn(1, GBK("类别"), 80);
  m_list->InsertColumn(2, GBK("说明"), 200);
  m_list->InsertColumn(3, GBK("网址"), 160);
  m_list->m_columnCount = 4;
  m_list->m_rowStyle = 3;
  // Recommended rows load first, so every user row has a higher index than any recommended row;
  // Add appends at the end, which keeps this order.
  LoadRecommended();
  LoadUserFavorites();
  // Started only when something was preset; the delay lets this dialog appear before the modal add
  // dialog opens over it.
  if (!m_presetTitle.empty() || !m_presetUrl.empty()) m_presetTimer.start(kPresetDelayMs, this);
  return true;
}

void CFavoritesDlg::timerEvent(QTimerEvent* event) {
  // Any other timer goes to the base class.
  if (event->timerId() == m_presetTimer.timerId()) {
    OnTimer(1);
    return;
  }
  QDialog::timerEvent(event);
}

void CFavoritesDlg::OnTimer(int id) {
  if (id != 1) return;
  // A QBasicTimer repeats, so it is stopped before OnButtonAdd; otherwise it would fire again
  // while the add dialog runs modally.
  m_presetTimer.stop();
  OnButtonAdd();
}

void CFavoritesDlg::AppendRows(int first, const std::string& itemText) {
  // Inserts a list row for each model row from first up to the current count. For example, with 5
  // rows before a load that adds 3, first is 5 and rows 5, 6 and 7 are appended. The list stays
  // aligned only if it already held exactly first rows.
  for (int row = first; row < m_model.Count(); ++row) {
    m_list->InsertItem(m_list->GetItemCount(), itemText);
    SetRowTexts(row);
  }
}

void CFavoritesDlg::SetRowTexts(int row) {
  const CFavoritesModel::Row& r = m_model.At(row);
  // Column 0 keeps the item text given to InsertItem; columns 1 to 3 show kind, description and
  // URL.
  m_list->SetItemText(row, 1, KindText(r.kind));
  m_list->SetItemText(row, 2, r.description);
  m_list->SetItemText(row, 3, r.url);
}

void CFavoritesDlg::LoadRecommended() {
  const int first = m_model.Count();
  m_model.LoadRecommended(kConfigFile);
  AppendRows(first, " ");
}

void CFavoritesDlg::LoadUserFavorites() {
  const int first = m_model.Count();
  m_model.LoadUserFavorites(kUserFile);
  AppendRows(first, " ");
}

void CFavoritesDlg::SaveUserFavorites() {
  // A file that cannot be written leaves the list as shown, without a message.
  m_model.SaveUserFavorites(kUserFile);
}

bool CFavoritesDlg::CheckRow(CFavoritesModel::RowCheck check, const std::string& noRowGbk, const std::string& notUserGbk) {
  if (check == CFavoritesModel::RowCheck::NoRow) {
    platform::dialogs::MessageBox(this, noRowGbk);
    return false;
  }
  if (check == CFavoritesModel::RowCheck::NotUser) {
    platform::dialogs::MessageBox(this, notUserGbk);
    return false;
  }
  return true;
}

void CFavoritesDlg::OnButtonAdd() {
  CFavoriteEditDlg dlg(this);
  // The preset fills the edit dialog on every add, not only on the one the timer starts.
  if (!m_presetTitle.empty() || !m_presetUrl.empty()) {
    dlg.m_strDescription = m_presetTitle;
    dlg.m_strUrl = m_presetUrl;
  }
  if (dlg.DoModal() != QDialog::Accepted) return;
  const int first = m_model.Count();
  m_model.Add(dlg.m_strDescription, dlg.m_strUrl);
  // Only the new last row is appended, with an item text of two spaces where loaded rows get one.
  AppendRows(first, "  ");
  // Saved after each change; a failed write is not reported.
  SaveUserFavorites();
}

void CFavoritesDlg::OnButtonEdit() {
  const int row = m_list->GetSelectedRow();
  if (!CheckRow(m_model.CheckUserRow(row), GBK("请选择需要编辑的数据"), GBK("只能编辑用户收藏数据"))) return;
  CFavoriteEditDlg dlg(this);
  dlg.m_strDescription = m_model.At(row).description;
  dlg.m_strUrl = m_model.At(row).url;
  if (dlg.DoModal() != QDialog::Accepted) return;
  // CheckRow has already confirmed a user row, so Edit's own check passes and the list row can be
  // rewritten in place.
  m_model.Edit(row, dlg.m_strDescription, dlg.m_strUrl);
  SetRowTexts(row);
  SaveUserFavorites();
}

void CFavoritesDlg::OnButtonDelete() {
  const int row = m_list->GetSelectedRow();
  if (!CheckRow(m_model.CheckUserRow(row), GBK("请选择需要删除的数据"), GBK("只能删除用户收藏数据"))) return;
  // The model row is removed first, then the list row, so later indexes shift down by one in both.
  m_model.Delete(row);
  m_list->DeleteItem(row);
  SaveUserFavorites();
}

void CFavoritesDlg::OnButtonOpen() {
  const int row = m_list->GetSelectedRow();
  // Any row may be opened, recommended or user, unlike edit and delete.
  if (row < 0 || row >= m_model.Count()) {
    platform::dialogs::MessageBox(this, GBK("请选择需要打开的数据"));
    return;
  }
  // The page opens behind the dialog, which stays open for the next one.
  if (g_mainFrame) g_mainFrame->OpenPage(m_model.At(row).url, 1, 1);
}

void CFavoritesDlg::OnDblClkList() {
  const int row = m_list->GetSelectedRow();
  // Without a valid selection a double click does nothing, where the Open button would show a
  // message.
  if (row < 0 || row >= m_model.Count()) return;
  OnButtonOpen();
}
