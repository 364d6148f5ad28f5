#pragma once
// Adds a bookmark (dialog 188): shows the position and asks for a description of 3 to 255
// bytes, the local time by default.
#include "reader/window/ReaderModalDlg.h"

#include <string>

class QLineEdit;

class CAddBookmarkDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 188 };
  explicit CAddBookmarkDlg(QWidget* parent = nullptr);
  ~CAddBookmarkDlg() override;

  bool OnInitDialog() override;
  // Ends with IDOK when the description is 3 to 255 bytes, else says so and stays open.
  void OnOK();

  std::string m_strDescription;  // the result (GBK)
  std::string m_strPosition;     // set by the caller
  QLineEdit* m_editPosition = nullptr;     // 1062, read-only
  QLineEdit* m_editDescription = nullptr;  // 1018
};
