#include "reader/window/ReaderModalDlg.h"

namespace {
CReaderModalDlg::Runner& RunnerSlot() {
  static CReaderModalDlg::Runner runner;
  return runner;
}
}  // namespace

CReaderModalDlg::CReaderModalDlg(QWidget* parent) : QDialog(parent) {}

CReaderModalDlg::~CReaderModalDlg() = default;

int CReaderModalDlg::exec() {
  OnInitDialog();
  if (RunnerSlot()) {
    setResult(QDialog::Rejected);
    return RunnerSlot()(*this);
  }
  return QDialog::exec();
}

void CReaderModalDlg::SetRunner(Runner runner) { RunnerSlot() = std::move(runner); }
