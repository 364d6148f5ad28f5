#pragma once
// Finds a text in the reader's whole text (dialog 196), lists every occurrence with its
// offset and some text after it, and shows an occurrence in the reader when its row is
// clicked; the dialog stays open over the reader.
#include "reader/window/ReaderModalDlg.h"

#include <string>

class CReaderDlg;
class CStyledListCtrl;
class QCheckBox;
class QLineEdit;

class CFindTextDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 196 };
  // Shown from each occurrence: at least this many bytes.
  static constexpr int kMinContext = 10;

  explicit CFindTextDlg(QWidget* parent = nullptr);
  ~CFindTextDlg() override;

  bool OnInitDialog() override;
  // "查找" (also Enter): lists every occurrence; the dialog stays open.
  void OnOK();
  // A click on the list: the selected occurrence shown in the reader.
  void OnClickResult();

  CReaderDlg* m_pReader = nullptr;  // set by the caller
  int m_nSearchLength = 0;           // bytes of the last search text
  QCheckBox* m_checkCase = nullptr;  // 1069
  QLineEdit* m_editText = nullptr;   // 1070
  CStyledListCtrl* m_listResult = nullptr;  // 1007
};
