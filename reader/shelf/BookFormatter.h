#pragma once
// Reformatting of a book being added to the shelf: blank lines go, every other line is
// trimmed, loses its full-width blanks and starts with four blanks. Text is GBK.
#include <functional>
#include <string>
#include <string_view>

class CBookFormatter {
 public:
  // Removes every full-width blank (the character A1 A1) from the line. Only whole
  // characters are looked at, so the trail byte of one character and the lead byte of
  // the next never make a blank ("啊。" stays).
  static std::string RemoveFullWidthBlanks(std::string_view line);
  // 1 + the number of LF bytes.
  static int CountLines(std::string_view text);
  // The text reformatted, CR LF after every line. progress(lineNumber, lineCount) is
  // called after each source line, lineNumber counting from 1.
  static std::string Format(std::string_view text, const std::function<void(int, int)>& progress = {});
  // "加入书籍 格式化(%d/%d) %2d%%".
  static std::string ProgressCaption(int lineNumber, int lineCount);
};
