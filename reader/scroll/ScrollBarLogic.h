#pragma once
// What the scroll-reading bar says to the shown page and how it moves between page files,
// without widgets: the script texts, the speed values, the page list.
#include <string>

class CScrollBarLogic {
 public:
  // The script texts run in the shown page.
  static std::string PlayScript();                               // "Folivo_Play();"
  static std::string StopScript();                               // "Folivo_Stop();"
  static std::string SetOptionScript(int pauseMs, int stepPx);   // "Folivo_SetOption(p,s)"

  // A pause below 1 becomes 100 ms, a step below 1 becomes 2 pixels (in place).
  static void NormaliseOptions(int& pauseMs, int& stepPx);
  // The integer value of an edit's text: leading blanks, an optional sign, then digits;
  // no number gives 0. Values beyond int are clamped.
  static int IntegerValue(const std::string& text);

  // The list item of page `page` (1-based) of `count` (GBK).
  static std::string PageItemText(int page, int count);
  // The index the previous / next button selects: wraps around; no selection (-1)
  // counts as the first item. -1 when the list is empty.
  static int PreviousIndex(int selected, int count);
  static int NextIndex(int selected, int count);

  // The book information of the page size dialog (GBK): "文章: <title>\r\n大小: <size>(<n>bytes)"
  // with the size in "%dK" (bytes / 1,024) or, from 1,048,576 bytes, "%dM" (whole
  // megabytes); a text under 1,024 bytes shows its byte count in the "%dK" form.
  static std::string PagingInfoText(const std::string& title, int sizeBytes);
  // The page sizes the scroll view accepts, in KB.
  static bool IsPageSizeAllowed(int pageSizeKb) { return pageSizeKb >= 10 && pageSizeKb <= 1024; }
};
