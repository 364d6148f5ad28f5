#pragma once
// Asks for the interval of automatic page turning in seconds (dialog 191); 0 or less
// switches it off. Every way out ends with IDOK: "取消自动翻页", Escape and the close box
// store 0.
#include "reader/window/ReaderModalDlg.h"

class QLineEdit;

class CAutoPageDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 191 };
  explicit CAutoPageDlg(QWidget* parent = nullptr);
  ~CAutoPageDlg() override;

  bool OnInitDialog() override;
  void OnOK();
  void OnCancel();
  void reject() override { OnCancel(); }

  int m_nSeconds = 0;  // set by the caller, read back after IDOK
  QLineEdit* m_editSeconds = nullptr;  // 1023
};
