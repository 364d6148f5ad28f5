/*
 * Runs the reader's modal dialogs and its colour and font pickers. A runner or picker set stored
 * for the whole process can answer in place of the real dialogs. exec() always fills the controls
 * first, so a runner sees the same filled dialog a user would.
 */
#include "reader/window/ReaderModalDlg.h"

#include "reader/common/ColorRef.h"
#include "reader/common/FontFromLogFont.h"

#include <QColorDialog>
#include <QFontDialog>

namespace {
// Function-local statics, so each slot is built on first use and is shared by every dialog.
CReaderModalDlg::Runner& RunnerSlot() {
  static CReaderModalDlg::Runner runner;
  return runner;
}
CReaderModalDlg::Pickers& PickersSlot() {
  static CReaderModalDlg::Pickers pickers;
  return pickers;
}
}  // namespace

CReaderModalDlg::CReaderModalDlg(QWidget* parent) : QDialog(parent) {}

CReaderModalDlg::~CReaderModalDlg() = default;

int CReaderModalDlg::exec() {
  OnInitDialog();
  // The result is preset to Rejected, so result() reads as cancelled unless the runner accepts;
  // the runner's return value is what exec() returns.
  if (RunnerSlot()) {
    setResult(QDialog::Rejected);
    return RunnerSlot()(*this);
  }
  return QDialog::exec();
}

void CReaderModalDlg::SetRunner(Runner runner) { RunnerSlot() = std::move(runner); }

void CReaderModalDlg::SetPickers(Pickers pickers) { PickersSlot() = std::move(pickers); }

bool CReaderModalDlg::ChooseColour(QWidget* parent, uint32_t& colour) {
  if (PickersSlot().colour) return PickersSlot().colour(colour);
  const QColor chosen = QColorDialog::getColor(FromColorRef(colour), parent);
  // A cancelled colour dialog gives an invalid colour, so false is returned and the caller's value
  // is left as it was.
  if (!chosen.isValid()) return false;
  colour = ToColorRef(chosen);
  return true;
}

bool CReaderModalDlg::ChooseFont(QWidget* parent, LogFont& font) {
  if (PickersSlot().font) return PickersSlot().font(font);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, FontFromLogFont(font), parent);
  // The current record goes in along with the chosen font, and it is replaced only when the user
  // confirmed.
  if (ok) font = LogFontFromFont(chosen, font);
  return ok;
}
