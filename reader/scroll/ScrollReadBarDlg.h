#pragma once
// The scroll-reading bar (dialog 197): a 30 pixel panel above the browser of a page that
// shows a book as scrolling page files. It starts and stops the scrolling through the
// page's script, sets the speed, moves between the page files and toggles full screen.
#include <QColor>
#include <QDialog>
#include <functional>
#include <string>

class IPanelHost;
class CImageButton;
class CScrollOptionsDlg;
class QComboBox;
class QResizeEvent;

class CScrollReadBarDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 197 };
  explicit CScrollReadBarDlg(QWidget* parent = nullptr);
  ~CScrollReadBarDlg() override;

  // Places the controls in one row, disables stop, takes the full-screen caption.
  bool OnInitDialog();
  // Stores the document number and page count, fills the page list and selects the
  // first, enables the arrows for more than one page, focuses the page's browser.
  int SetPages(int docNo, int pageCount);

  void OnButtonStartScroll();    // 1107
  void OnButtonStopScroll();     // 1034
  void OnButtonScrollOptions();  // 1019
  int ApplyScrollOptions();
  void OnSelchangePage();        // 1050
  void OnButtonPrevPage();       // 1031
  void OnButtonNextPage();       // 1032
  void OnButtonFullScreen();     // 1030

  // Runs the options dialog; tests replace it (the answer is the dialog's result).
  static std::function<int(CScrollOptionsDlg&)> s_runOptionsDlg;

  IPanelHost* m_pOwnerPage = nullptr;  // set by the page right after creating the bar
  int m_docNo = 0;
  int m_pageCount = 0;
  QColor m_bkColor{0xF0, 0xF0, 0xF0};
  int m_initialised = 0;
  CImageButton* m_btnOptions = nullptr;     // 1019
  CImageButton* m_btnStart = nullptr;       // 1107
  CImageButton* m_btnStop = nullptr;        // 1034
  CImageButton* m_btnPrev = nullptr;        // 1031
  QComboBox* m_pageList = nullptr;          // 1050
  CImageButton* m_btnNext = nullptr;        // 1032
  CImageButton* m_btnFullScreen = nullptr;  // 1030

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RunPageScript(const std::string& script);
  void SelectAndShow(int index);
  void FollowFullScreenState();
};
