#pragma once
// The About box (dialog 1128): version line with the catalogue counts, program path,
// client identifier and the maker's details.
#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1128 };
  explicit CAboutDlg(QWidget* parent = nullptr);
  ~CAboutDlg() override;

  bool OnInitDialog();
  void OnButtonHomepage();
  void OnButtonUdpInfo();
  int DoModal() { return exec(); }

  // "Novarel小说下载器  版本:Ver1.80 正式版 (records /new )" in GBK.
  static std::string VersionLine(int records, int newRows);

  QPlainTextEdit* m_editId = nullptr;    // 1014
  QPushButton* m_btnUdp = nullptr;       // 1094, never visible
  QPlainTextEdit* m_editPath = nullptr;  // 1013
  QLabel* m_staticVersion = nullptr;     // 1012
};

// Runs the About box modally.
void ShowAboutBox();
