/*
 * Reformats GBK text one line at a time. Each line is cut at LF, loses its trailing CRs, is
 * trimmed, has its full-width blanks removed and is trimmed again. It is then written with four
 * leading blanks and a CR LF, unless it has ended up empty. Progress is reported per source line
 * against a count taken before the pass, and ProgressCaption turns those two numbers into the
 * dialog's caption.
 */
#include "reader/shelf/BookFormatter.h"

#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <cstdio>

std::string CBookFormatter::RemoveFullWidthBlanks(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size();) {
    size_t n = GbkCharLength(line, i);
    const bool blank = n == 2 && static_cast<unsigned char>(line[i]) == 0xA1 &&
                       static_cast<unsigned char>(line[i + 1]) == 0xA1;
    if (!blank) out.append(line.substr(i, n));
    i += n;
  }
  return out;
}

int CBookFormatter::CountLines(std::string_view text) {
  // Example: "a\nb\n" gives 3, and Format's loop visits the same three pieces, the last one empty.
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::string CBookFormatter::Format(std::string_view text, const std::function<void(int, int)>& progress) {
  const int count = CountLines(text);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  int number = 0;
  size_t start = 0;
  // The test uses <=, so text that ends in LF still gets its final empty piece, and the last
  // progress call has number equal to count.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    while (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Trimming both before and after the blank removal means a line of only full-width blanks and
    // spaces ends up empty and is dropped.
    std::string line = TrimWhite(RemoveFullWidthBlanks(TrimWhite(raw)));
    if (!line.empty()) {
      out += "    ";
      out += line;
      out += "\r\n";
    }
    ++number;
    if (progress) progress(number, count);
    start = end + 1;
  }
  return out;
}

std::string CBookFormatter::ProgressCaption(int lineNumber, int lineCount) {
  char numbers[64];
  const int percent = lineCount > 0 ? static_cast<int>(100LL * lineNumber / lineCount) : 0;
  std::snprintf(numbers, sizeof numbers, "(%d/%d) %2d%%", lineNumber, lineCount, percent);
  return GBK("加入书籍 格式化") + numbers;
}
