#pragma once
// "选择下载方式" (dialog 1147): at every start of a download the user chooses all
// chapters, only the new ones, or every chapter from the one selected in the list on.
// The caller sets m_pList (the panel's chapter list) before DoModal and reads
// m_strResult ("down_all", "down_new", "down_select", or empty) and m_nSelect after it.
#include <QDialog>
#include <string>

class QListWidget;
class QAbstractItemView;

class CDownloadModeDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1147 };
  explicit CDownloadModeDlg(QWidget* parent = nullptr);

  int DoModal();

  const QAbstractItemView* m_pList = nullptr;  // the panel's chapter list; column 1 is the title
  int m_nSelect = -1;
  std::string m_strResult;

  void OnButtonDownAll();
  void OnButtonDownNew();
  void OnButtonDownSelect();

 private:
  void OnInitDialog();
  QListWidget* m_list = nullptr;  // 1101
};
