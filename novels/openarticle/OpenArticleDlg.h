#pragma once
// The chooser (dialog 1139) that opens a novel saved as one TXT file: in a sibling reader
// of the product family (found in the registry, else installed through the sibling-tool
// launcher with its checks), selected in the file manager, or shown directly in a
// CChapterViewDlg.
#include <QDialog>

#include <functional>
#include <string>

class QPushButton;

class COpenArticleDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1139 };

  explicit COpenArticleDlg(QWidget* parent = nullptr);
  ~COpenArticleDlg() override;

  int DoModal() { return exec(); }

  void OnButtonOpenInReader();
  void OnButtonShowInExplorer();
  void OnButtonShowContent();
  // 0 when the reader was started with the file, 1 when it is not installed.
  int TryOpenWithScribo();
  int TryOpenWithFolivo();

  // The direct view's window rectangle from the main window's: 100 pixels off on the left
  // and right when it is wider than 800, 50 off at the top and bottom when higher than 450.
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  static Rect ContentViewRect(const Rect& mainWindow);

  std::string m_strFile;  // full path of the TXT file (GBK)
  // Runs or installs the sibling reader when none is found; the frame's tool launcher
  // unless a test sets another.
  std::function<void(const std::string& displayName, const std::string& toolId, const std::string& exeName)>
      m_launchTool;

  QPushButton* m_openInReader = nullptr;    // 1091
  QPushButton* m_showInExplorer = nullptr;  // 1092
  QPushButton* m_showContent = nullptr;     // 1093

 private:
  int TryOpenWith(const std::string& toolId, const std::string& exeName);
};
