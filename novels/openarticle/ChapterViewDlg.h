#pragma once
// The plain text window (dialog 1145) that shows a downloaded novel's text directly, and
// one chapter in the download panel's preview. With an owner panel it also steps to the
// previous or next chapter and offers the font size; without one the text fills it.
//
//   CChapterViewDlg view(parent);
//   view.m_strCaption = ...; view.m_strText = ...;
//   view.m_rcWindow = {left, top, right, bottom};
//   view.m_pOwner = panel; view.m_nChapter = row;   // or no owner
//   view.DoModal();
#include <QDialog>
#include <QFont>

#include <string>

class CNovelDownloadDlg;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class CChapterViewDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1145 };

  // A window rectangle in screen coordinates; right and bottom lie just outside it.
  struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  explicit CChapterViewDlg(QWidget* parent = nullptr);
  ~CChapterViewDlg() override;

  int DoModal();
  // Caption, font entry "字体 22", text, window rectangle centred on the owner's window,
  // the font and the caret timer. DoModal runs it; public so that tests can lay the
  // window out without showing it modally.
  void OnInitDialog();

  void OnButtonPrevChapter();
  void OnButtonNextChapter();
  void ApplyFont();
  // The size of a font entry: the number after its first blank (which must not be its
  // first character); 22 when there is none or it lies outside 3..100. GBK text.
  static int ParseFontSize(const std::string& entry);

  int m_bFontMade = 0;
  int m_bLaidOut = 0;
  int m_nChapter = 0;
  CNovelDownloadDlg* m_pOwner = nullptr;
  Rect m_rcWindow;
  std::string m_strText;     // GBK
  std::string m_strCaption;  // GBK; empty keeps "显示章节内容"
  QFont m_font;

  QPlainTextEdit* m_text = nullptr;   // 1090
  QPushButton* m_prev = nullptr;      // 1020
  QPushButton* m_next = nullptr;      // 1021
  QComboBox* m_fontSize = nullptr;    // 1113

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutControls();
  void ShowChapter(int row);
  void OnCaretTimer();
};
