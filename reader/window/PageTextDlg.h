#pragma once
// The text of the reader's current page in a plain, resizable edit (dialog 190), to select
// and copy from.
#include "reader/window/ReaderModalDlg.h"

#include <string>

class QPlainTextEdit;

class CPageTextDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 190 };
  explicit CPageTextDlg(QWidget* parent = nullptr);
  ~CPageTextDlg() override;

  bool OnInitDialog() override;

  std::string m_strText;  // GBK, set by the caller
  QPlainTextEdit* m_editText = nullptr;  // 1070

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
