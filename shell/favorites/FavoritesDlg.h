#pragma once
// The favourites dialog (dialog 186): the service's recommendations and the user's own
// favourites in one list; the user's are added, edited, deleted and kept in
// data\userkey.ini; any row opens in a new current page.
#include "shell/favorites/FavoritesModel.h"

#include <QBasicTimer>
#include <QDialog>
#include <string>

class CStyledListCtrl;

class CFavoritesDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 186 };
  static constexpr char kUserFile[] = "data\\userkey.ini";
  static constexpr char kConfigFile[] = "data\\main.htm";
  static constexpr int kPresetDelayMs = 100;

  explicit CFavoritesDlg(QWidget* parent = nullptr);

  bool OnInitDialog();
  void OnTimer(int id);
  void OnButtonAdd();
  void OnButtonEdit();
  void OnButtonDelete();
  void OnButtonOpen();
  void OnDblClkList();
  void LoadRecommended();
  void LoadUserFavorites();
  void SaveUserFavorites();
  int DoModal() { return exec(); }

  std::string m_presetTitle;  // GBK
  std::string m_presetUrl;    // GBK
  CStyledListCtrl* m_list = nullptr;  // 1009
  CFavoritesModel m_model;            // the rows of m_list, in the same order

 protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // Appends list rows for the model's rows from `first` on.
  void AppendRows(int first, const std::string& itemText);
  void SetRowTexts(int row);
  // Refuses with the message of the failed check; true when the row may be changed.
  bool CheckRow(CFavoritesModel::RowCheck check, const std::string& noRowGbk, const std::string& notUserGbk);

  bool m_initialised = false;
  QBasicTimer m_presetTimer;  // timer 1
};
