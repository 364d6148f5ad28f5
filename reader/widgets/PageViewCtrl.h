#pragma once
// The reader's page: an owner-drawn button that shows one page of the text on a grid of
// byte columns, painted through a memory bitmap, maps clicks to characters and words, and
// shows the selection, the voice-reading highlight and the mark of a kept position. The
// widget-free part (layout, pagination, current page, speech cursor) is CPageViewModel.
#include "reader/view/PageViewModel.h"

#include <QFont>
#include <QPushButton>
#include <string>

class CPageViewOwner;

class CPageViewCtrl : public QPushButton {
  Q_OBJECT
 public:
  // Colour of the numbered margin strip and of the 3-pixel bar under a marked character.
  static constexpr uint32_t kMarginColor = 0x00B0B0B0;
  static constexpr uint32_t kMarkColor = 0x000000F0;
  static constexpr int kMarkBarHeight = 3;

  explicit CPageViewCtrl(QWidget* parent = nullptr);
  ~CPageViewCtrl() override;

  // The reader sets itself as owner before it hands over a text.
  void SetOwner(CPageViewOwner* owner) { m_owner = owner; }
  CPageViewOwner* Owner() const { return m_owner; }
  // The font of the line numbers (the program's first shared font).
  void SetLineNumberFont(const QFont& font) { m_numberFont = font; }

  int SetText(const char* text);
  int SetText(std::string&& text);
  int Relayout();
  int RelayoutKeepPosition();
  int OnSettingsChanged();
  int NextPage() { return m_view.NextPage(); }
  int PrevPage() { return m_view.PrevPage(); }
  int FirstPage() { return m_view.FirstPage(); }
  int LastPage() { return m_view.LastPage(); }
  int GotoPage(int numberFrom1) { return m_view.GotoPage(numberFrom1); }
  int GotoOffset(int offset);
  int GotoOffsetSelect(int offset, int count);
  // Paints the whole client area now (when the control is shown).
  void Redraw();
  int HitTest(const QPoint& point, int& column, int& row) const;
  int SetSpeechCursor(int column, int row) { return m_view.SetSpeechCursor(column, row); }
  int ResetSpeechCursor() { return m_view.ResetSpeechCursor(); }
  // Where the next speech chunk begins (voice reading highlights from here to the new one).
  void GetSpeechCursor(int& column, int& row) const {
    column = m_view.SpeechColumn();
    row = m_view.SpeechRow();
  }
  int NextSpeechChunk(std::string& text) { return m_view.NextSpeechChunk(text); }
  int MarkHighlight(int c0, int r0, int c1, int r1) { return m_view.MarkHighlight(c0, r0, c1, r1); }

  // Paints the page over `rect` through a memory bitmap of its size.
  void DrawItem(QPainter& dc, const QRect& rect);
  // Paints the page straight into a painter (the memory bitmap's).
  void PaintPage(QPainter& dc, const QRect& rect);

  void OnLButtonDown(const QPoint& point);
  void OnLButtonDblClk(const QPoint& point);

  CPageViewModel& View() { return m_view; }
  CPageLayout& Layout() { return m_view.Layout(); }
  CPaginator& Paginator() { return m_view.Paginator(); }
  int CurrentPage() const { return m_view.CurrentPage(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowPageNumber();

  CPageViewModel m_view;
  CPageViewOwner* m_owner = nullptr;
  QFont m_numberFont;
};
