/*
 * Generates GBK test texts from a seeded generator. AppendCharacters turns Random's numbers into
 * two-byte characters and punctuation, and ChapterPage and Book wrap them in page markup or
 * indented lines. Each public function seeds its own Random, so its output depends only on its
 * argument.
 */
#include "BenchTexts.h"

#include <cstdint>

namespace benchtexts {
namespace {

class Random {
 public:
  explicit Random(uint32_t seed) : m_state(seed) {}
  // One linear congruential step modulo 2^32, using unsigned wraparound. The low 8 bits repeat
  // with short periods, so they are dropped before the modulo. `bound` must be above zero.
  uint32_t Below(uint32_t bound) {
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) % bound;
  }

 private:
  uint32_t m_state;
};

// `count` characters of the first level of GB2312 (lead bytes B0 to D6), with a comma or a
// full stop now and then.
void AppendCharacters(std::string& out, Random& random, int count) {
  for (int i = 0; i < count; ++i) {
    // Of 100 outcomes, 0 to 3 give a comma, 4 and 5 a full stop and the other 94 a character, so
    // every choice appends exactly two bytes.
    const uint32_t r = random.Below(100);
    if (r < 4) {
      out += "\xA3\xAC";  // ，
    } else if (r < 6) {
      out += "\xA1\xA3";  // 。
    } else {
      // 0xB0 plus 0 to 38 gives lead bytes B0 to D6; 0xA1 plus 0 to 93 gives trail bytes A1 to FE.
      out.push_back(static_cast<char>(0xB0 + random.Below(0xD7 - 0xB0)));
      out.push_back(static_cast<char>(0xA1 + random.Below(0xFF - 0xA1)));
    }
  }
}

}  // namespace

std::string ChapterPage(int paragraphs) {
  Random random(20240601);
  std::string page =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\r\n<title>";
  AppendCharacters(page, random, 12);
  page +=
      "</title>\r\n<style type=\"text/css\">body{background:#E9FAFF;}.contentbox{font-size:16px;"
      "line-height:1.8;}</style>\r\n"
      "<script type=\"text/javascript\">var preview_page = \"0.html\"; var next_page = \"2.html\";"
      "function jumpPage(e){ if (e.keyCode<40 && e.keyCode>36) { location = next_page; } }"
      "document.onkeydown = jumpPage;</script>\r\n</head>\r\n<body>\r\n"
      "<div class=\"header\"><a href=\"/\">home</a> &gt; <a href=\"/book/1/\">book</a></div>\r\n"
      "<div id=\"htmlContent\" class=\"contentbox\">\r\n";
  page.reserve(page.size() + static_cast<size_t>(paragraphs) * 275 + 1024);
  for (int p = 0; p < paragraphs; ++p) {
    page += "&nbsp;&nbsp;&nbsp;&nbsp;";
    // Below(71) yields 0 to 70, so each paragraph has 85 to 155 characters.
    AppendCharacters(page, random, 85 + static_cast<int>(random.Below(71)));
    page += "<br />\r\n<br />\r\n";
  }
  page +=
      "</div>\r\n<div class=\"footer\"><a href=\"0.html\">prev</a> <a href=\"2.html\">next</a>"
      "<script type=\"text/javascript\">if (1 < 2) { document.write(\"<span>ad</span>\"); }"
      "</script></div>\r\n</body></html>\r\n";
  return page;
}

std::string Book(size_t bytes) {
  Random random(7);
  std::string book;
  book.reserve(bytes + 1024);
  // The loop stops at the first paragraph that reaches `bytes`, so it overshoots by at most 806
  // bytes (4 of spaces, 400 characters, CR LF), inside the 1,024 reserved. A size of 0 returns an
  // empty string.
  while (book.size() < bytes) {
    book += "\xA1\xA1\xA1\xA1";  // two ideographic spaces
    AppendCharacters(book, random, 20 + static_cast<int>(random.Below(381)));
    book += "\r\n";
  }
  return book;
}

}  // namespace benchtexts
