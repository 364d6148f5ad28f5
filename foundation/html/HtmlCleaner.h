#pragma once
// Turns one fetched page step by step into GBK text that the site adapters can cut up:
// conversion of the declared charset, removal of script and css blocks, line-break tags to
// text, tag scanning, tag stripping and, for saving a page, rewriting of picture tags.
// Callers choose the steps and read the result from m_text.
//
// A tag begins at '<'; blanks, tabs, CR and LF after it are skipped; its name runs up to
// the next blank, tab, CR, LF or '>' (so "br/" and "/p" are names) and is compared
// lower-cased; the tag ends at the next '>'. A name that reaches the end of the text
// without such a terminator is empty.
#include <string>

class CPictureNameMap;

class CHtmlCleaner {
 public:
  virtual ~CHtmlCleaner() = default;

  void SetText(const std::string& text);
  // Takes the caller's text without copying it.
  void SetText(std::string&& text);

  // ConvertDeclaredCharset; 1 when it handled a charset. Else a page carrying the service's
  // UTF-8 marker is converted from UTF-8 (the marker is neutralised); 0.
  int FixCharset();
  // 1 UTF-8 converted, 2 Big5 converted, 3 GB2312 declared, 0 no charset found.
  int ConvertDeclaredCharset();

  void RemoveScripts();
  void RemoveCssBlocks();
  void BrToCrLf();
  void ReplaceLineTags(const std::string& replacement);

  void StripTags(std::string& text);
  void ControlCharsToBlanks(std::string& text);
  void AsciiLower(std::string& text);  // A-Z to a-z; trail bytes of GBK characters stay

  // Scanning from m_pos; 0 found, 1 none.
  int NextTag(std::string& name, int& start, int& end);
  int FindTag(const std::string& lowerName);
  int FindImgTag();
  int FindTagStart();
  int SkipToTagEnd();
  void SkipBlanks();
  std::string ReadTagName();

  void RewriteImgTags(int localPictures, CPictureNameMap& pictures, const std::string& relativeFolder,
                      const std::string& pageUrl);

  std::string m_text;
  int m_pos = 0;
};
