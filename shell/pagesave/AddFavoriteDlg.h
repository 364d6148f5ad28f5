#pragma once
// Asks where a page goes as a favourite: m_choice 1 = the local favourites, 2 = the web
// favourites, 0 = closed otherwise.
#include <QDialog>

class CAddFavoriteDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IDD = 1131;
  explicit CAddFavoriteDlg(QWidget* parent = nullptr);
  int DoModal() { return exec(); }

  int m_choice = 0;

  void OnButtonLocal();
  void OnButtonNet();
};
