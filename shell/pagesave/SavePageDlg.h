#pragma once
// Saves the page shown in a browser page: URL and title (editable), whether to fetch the
// pictures and drop the scripts; the saving itself is CPageSaver's.
#include "shell/pagesave/PageSaver.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;

class CSavePageDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IDD = 1130;
  explicit CSavePageDlg(QWidget* parent = nullptr);
  int DoModal() { return exec(); }

  bool OnInitDialog();
  void OnButtonSaveCurrent();
  void OnButtonSaveSite();

  std::string m_fileName;  // the file name made from the title
  std::string m_title;     // GBK; set before DoModal
  std::string m_url;       // GBK; set before DoModal
  QCheckBox* m_removeScripts = nullptr;  // 1071
  QLineEdit* m_editTitle = nullptr;      // 1038
  QCheckBox* m_withPictures = nullptr;   // 1070
  QLineEdit* m_editPath = nullptr;       // 1065
  QLineEdit* m_editUrl = nullptr;        // 1004

  CPageSaver m_saver;  // tests may point its m_saveRoot elsewhere

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool m_initialised = false;
};
