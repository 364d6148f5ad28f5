#pragma once
// Dialog 213: edits the sharer's name and the do-not-ask flag of data\share.ini. The save
// button stores and closes; any other way out closes without saving.
#include <QDialog>

class QCheckBox;
class QLineEdit;

class CShareSettingsDlg : public QDialog {
 public:
  explicit CShareSettingsDlg(QWidget* parent = nullptr);
  ~CShareSettingsDlg() override;

  bool OnInitDialog();
  void OnButtonSave();

 protected:
  void showEvent(QShowEvent* event) override;
  // Enter closes without saving, as Escape does: the dialog has no OK button to press.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QCheckBox* m_checkNoShow = nullptr;
  QLineEdit* m_editSharer = nullptr;
  bool m_initialised = false;
};
