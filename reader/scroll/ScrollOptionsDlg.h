#pragma once
// The scrolling speed dialog (dialog 198, "显示参数设置"): the pause between two scroll
// steps and the distance of one step, edited straight into the program-wide values.
#include <QDialog>

class QLineEdit;
class QPushButton;

class CScrollOptionsDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 198 };
  explicit CScrollOptionsDlg(QWidget* parent = nullptr);
  ~CScrollOptionsDlg() override;

  // The edits show g_scrollPauseMs and g_scrollStepPx.
  bool OnInitDialog();
  // The edits' integer values into the globals (no bounds here), then the dialog ends
  // with IDOK.
  void OnOK();

  QLineEdit* m_editPause = nullptr;  // 1108
  QLineEdit* m_editStep = nullptr;   // 1109
  QPushButton* m_btnSave = nullptr;  // 1 "保存参数"
  QPushButton* m_btnApply = nullptr; // 3 "应用", hidden
  QPushButton* m_btnClose = nullptr; // 2 "关闭"
};
