#pragma once
// Generated texts of the performance benchmarks: nothing is shipped, every run makes the
// same bytes from a fixed seed.
#include <cstddef>
#include <string>

namespace benchtexts {

// A chapter page of site A in GBK: a head declaring gbk with a style block and a script,
// the chapter's div holding `paragraphs` paragraphs of random common characters (with
// commas and full stops), each indented by four "&nbsp;" and followed by two "<br />",
// then the footer's div with another script. 24,000 paragraphs make about 6.5 MB.
std::string ChapterPage(int paragraphs);
// The id of the chapter's div, for the BeautifulSoup extractor.
inline const char* ChapterDivId() { return "htmlContent"; }

// A GBK book of about `bytes` bytes: paragraphs of 20 to 400 common characters, each
// indented by two ideographic spaces and ended by CR LF.
std::string Book(size_t bytes);

}  // namespace benchtexts
