#pragma once
// The application object of kadromain: start-up, the message loop and shut-down.
#include <QStringList>
#include <memory>

class CExternalDispatch;
class CFolivoDoc;
class CFolivoView;
class CMainFrame;

class CFolivoApp {
 public:
  CFolivoApp();
  ~CFolivoApp();

  // Start-up with the program's arguments (without its own name). False only when the
  // document, frame and view cannot be made.
  bool InitInstance(const QStringList& arguments);
  // Shut-down steps; the exit code.
  int ExitInstance();
  // InitInstance, the message loop while the main window lives, ExitInstance.
  int Run(const QStringList& arguments);

  // The framework's new and open commands (Ctrl+N, Ctrl+O): the single document is made
  // anew (open: from a chosen file, which it reads nothing from) and the view updated again.
  void OnFileNew();
  void OnFileOpen();
  CFolivoDoc* Document() const { return m_doc.get(); }
  CFolivoView* View() const { return m_view; }
  void OnAppAbout();

  CMainFrame* MainWindow() const { return m_frame; }
  // The main window goes: the document and frame are freed (tests, and the end of Run).
  void DestroyMainWindow();

  CExternalDispatch* m_external = nullptr;

 private:
  bool CreateDocumentFrameView();

  std::unique_ptr<CFolivoDoc> m_doc;
  CMainFrame* m_frame = nullptr;
  CFolivoView* m_view = nullptr;
};

extern CFolivoApp theApp;

// Deletes data\tmp\*.html, respectively data\test*.zip, under the program folder; 0.
int DeleteTempPages();
int DeleteTempZips();
