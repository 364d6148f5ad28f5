#pragma once
// What the reader's page view knows without being a widget: the layout and the paginator,
// the current page, the margin left of the text, the grid sizing from the client
// rectangle, hit testing, and the speech cursor that hands the shown page out in
// sentence-sized pieces for voice reading. The page view control paints it and feeds it
// the mouse.
#include "reader/view/PageLayout.h"
#include "reader/view/Paginator.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <string>

class CPageViewModel {
 public:
  static constexpr int kNumberedMargin = 30;
  static constexpr int kPlainMargin = 5;
  // A speech chunk ends once it is this many byte columns wide (one more when a two-byte
  // character lands on the limit).
  static constexpr int kChunkWidth = 60;

  CPageViewModel() : m_paginator(m_layout) {}
  CPageViewModel(const CPageViewModel&) = delete;
  CPageViewModel& operator=(const CPageViewModel&) = delete;

  // The paginator takes a copy, page 0, and the page is laid out in the client rectangle.
  // When given, `firstPageShown` runs once the first page is laid out and before the pages
  // are counted, so a long book can be painted at once; the page and line counts of the
  // layout are those of the previous text until it returns.
  int SetText(const char* text, const QRect& client, const std::function<void()>& firstPageShown = {});
  // The same for a text the caller hands over (no second copy of a large book).
  int SetText(std::string&& text, const QRect& client, const std::function<void()>& firstPageShown = {});
  // 1 when no text was set; else the grid is sized, pages counted and the current page laid
  // out without mark; 0.
  int Relayout(const QRect& client);
  // Lays the text out again for a new size keeping the first shown character: its page is
  // shown, its word selected and the character marked. 1 (nothing changes) when the size
  // is that of the last such relayout.
  int RelayoutKeepPosition(const QRect& client);
  // Forces the next RelayoutKeepPosition to lay out even at an unchanged size.
  void ForgetLastSize();
  void UpdateMargin();

  int NextPage();
  int PrevPage();
  int FirstPage();
  int LastPage();
  int GotoPage(int numberFrom1);
  // Show the page holding an offset and select the word there (or `count` byte cells).
  int GotoOffset(int offset);
  int GotoOffsetSelect(int offset, int count);
  // Lays out the current page without mark (after a navigation).
  int LayoutCurrentPage();

  // Grid cell under a client point of a client area of the given size; 1 outside.
  int HitTest(const QPoint& point, const QSize& client, int& column, int& row) const;

  int SetSpeechCursor(int column, int row);
  int ResetSpeechCursor();
  // The next piece of the shown page that holds more than blanks (ASCII or full-width),
  // trimmed of them; 1 when the page is read.
  int NextSpeechChunk(std::string& text);
  // One piece from the speech cursor (possibly blank); the cursor moves past it.
  void ReadSpeechChunk(std::string& text);
  // Marks the voice highlight from (c0, r0) up to, not including, (c1, r1).
  int MarkHighlight(int c0, int r0, int c1, int r1);

  CPageLayout& Layout() { return m_layout; }
  const CPageLayout& Layout() const { return m_layout; }
  CPaginator& Paginator() { return m_paginator; }
  const CPaginator& Paginator() const { return m_paginator; }
  int CurrentPage() const { return m_currentPage; }
  int Margin() const { return m_margin; }
  int HasText() const { return m_hasText; }
  int SpeechColumn() const { return m_speechColumn; }
  int SpeechRow() const { return m_speechRow; }

 private:
  void ResizeGrid(const QRect& client);
  int ShowFirstPage(const QRect& client, const std::function<void()>& firstPageShown);

  CPageLayout m_layout;
  CPaginator m_paginator;
  // Client rectangle of the last relayout that kept the position (left, top, right, bottom).
  int m_lastLeft = 0, m_lastTop = 0, m_lastRight = 0, m_lastBottom = 0;
  int m_margin = kNumberedMargin;
  int m_hasText = 0;
  int m_currentPage = 0;
  int m_speechColumn = 0;
  int m_speechRow = 0;
};
