#pragma once
// The about box of the launcher (dialog 100); its OK button ends it.
#include <QDialog>

class CLauncherAboutDlg : public QDialog {
 public:
  explicit CLauncherAboutDlg(QWidget* parent = nullptr);
  int DoModal() { return exec(); }
};
