#pragma once
// Dialog 1132 "打开网页,语音阅读": asks for the address of a page to read aloud.
#include <QDialog>
#include <string>

class QLineEdit;

class CVoiceUrlDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CVoiceUrlDlg(QWidget* parent = nullptr);
  int DoModal() { return exec(); }
  void OnOK();

  std::string m_url;  // the trimmed address after OK
  QLineEdit* m_edit = nullptr;  // 1004
};
