#pragma once
// Dialog 215: asks, when a local book is opened, whether to read it directly or to read it and
// share it under a sharer's name. Every way out rejects; m_chosen tells whether a button
// ended it, m_result which one.
#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;

class CReadModeDlg : public QDialog {
 public:
  explicit CReadModeDlg(QWidget* parent = nullptr);
  ~CReadModeDlg() override;

  int m_result = 0;       // 1 = read directly
  bool m_chosen = false;  // set by either button that ends the dialog; the close box leaves it
  std::string m_title;    // GBK; set before the dialog runs, the trimmed title after sharing
  std::string m_sharer;   // GBK; the sharer's name after sharing, else empty

  bool OnInitDialog();
  void OnButtonReadDirect();
  void OnButtonReadAndShare();
  void OnButtonRegister();

 protected:
  void showEvent(QShowEvent* event) override;
  // Swallows Enter and Escape key-downs for the dialog and all its controls.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SaveSettings();

  QCheckBox* m_checkNoShow = nullptr;
  QLineEdit* m_editTitle = nullptr;
  QLineEdit* m_editSharer = nullptr;
  bool m_initialised = false;
};
