#pragma once
// Base of the reader's modal dialogs: exec() fills the controls (OnInitDialog) and runs the
// dialog. A test can set a runner that plays the user instead of showing the dialog.
#include "reader/settings/LogFont.h"

#include <QDialog>
#include <cstdint>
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

  // The system colour dialog (fully expanded) and font dialog on a current value; true
  // with the chosen value. Tests answer them through SetPickers.
  static bool ChooseColour(QWidget* parent, uint32_t& colour);
  static bool ChooseFont(QWidget* parent, LogFont& font);
  struct Pickers {
    std::function<bool(uint32_t& colour)> colour;
    std::function<bool(LogFont& font)> font;
  };
  static void SetPickers(Pickers pickers);
};
