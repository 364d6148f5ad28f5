#pragma once
// Base of the reader's modal dialogs: exec() fills the controls (OnInitDialog) and runs the
// dialog. A test can set a runner that plays the user instead of showing the dialog.
#include <QDialog>
#include <functional>

class CReaderModalDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CReaderModalDlg(QWidget* parent = nullptr);
  ~CReaderModalDlg() override;

  virtual bool OnInitDialog() { return true; }
  int exec() override;

  // Runs every reader dialog in place of the event loop while set (tests): it gets the
  // filled dialog and returns the dialog's result.
  using Runner = std::function<int(CReaderModalDlg& dialog)>;
  static void SetRunner(Runner runner);
};
