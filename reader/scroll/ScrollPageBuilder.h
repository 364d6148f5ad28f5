#pragma once
// Builds the HTML pages of scroll reading: the template data\scroll.html filled once with
// the display values and the title, then once per slice of the book text, each page
// written as data\tmp\<document>_<page>.html under the program folder. Knows no widgets:
// the caller measures the font. Every text is GBK bytes.
#include <cstdint>
#include <string>

class CByteBuffer;

// The display values that go into the template.
struct ScrollPageLook {
  int pauseMs = 100;
  int stepPx = 2;
  int lineHeight = 0;
  int fontSizePx = 0;
  std::string fontFamily;
  uint32_t textColor = 0;  // COLORREF 0x00BBGGRR
  uint32_t backColor = 0;  // COLORREF 0x00BBGGRR
};

class CScrollPageBuilder {
 public:
  static constexpr const char* kTemplatePath = "data\\scroll.html";
  static constexpr const char* kTextMarker = "***---SCROLL_HTML_TEXT---***";

  // Reads the template whole (it ends at its first NUL byte); false when it cannot be read.
  static bool LoadTemplate(const std::string& path, std::string& text);

  // Every marker but the text one, replaced at each occurrence in the fixed order:
  // pause, step, line height, font size, font face, text colour, background colour, title.
  // A value that itself holds a later marker is replaced again by that marker's value.
  static std::string FillTemplate(const std::string& templ, const ScrollPageLook& look,
                                  const std::string& title);

  // "#RRGGBB" of a COLORREF.
  static std::string FormatColor(uint32_t colorRef);

  // Cuts the shortest prefix of whole characters that is at least count bytes long (at least
  // one character of a non-empty text) off the text and returns it.
  static std::string TakeLeadingBytes(std::string& text, int count);

  // LF -> "<br>", CR dropped, blank -> "&nbsp;", '<' -> "&lt;", '>' -> "&gt;"; every
  // other byte as it is. The buffer is reset to the slice length + 5,120 bytes first.
  static void EscapeSlice(const std::string& slice, CByteBuffer& out);

  // programFolder + "data\tmp\<docNo>_<pageNo>.html".
  static std::string PagePath(const std::string& programFolder, int docNo, int pageNo);

  // Slices the text by pageSizeKb kilobytes and writes one page per slice (at least one,
  // also for an empty text). A page file that cannot be opened is skipped. Returns the
  // number of pages made; *firstPage gets the path of page 1.
  static int WritePages(const std::string& filledTemplate, const std::string& text, int pageSizeKb,
                        int docNo, const std::string& programFolder, std::string* firstPage);
};
