// The charset converter and the HTML cleaner on a fetched page: declared charsets,
// script and style removal, line tags, tag stripping, the tag walk and the rewriting of
// picture tags of a saved page.
#include "foundation/html/CharsetConverter.h"
#include "foundation/html/HtmlCleaner.h"
#include "foundation/html/PictureNameMap.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);

  CCharsetConverter converter;
  std::string out;
  converter.Utf8ToGbk(input, out);
  converter.Big5ToGbk(input, out);
  converter.Utf8ToAnsi(input.data(), static_cast<int>(input.size()), out);

  CHtmlCleaner cleaner;
  cleaner.SetText(input);
  cleaner.FixCharset();
  cleaner.RemoveScripts();
  cleaner.RemoveCssBlocks();
  cleaner.BrToCrLf();
  cleaner.ReplaceLineTags("***BR***");
  std::string text = cleaner.m_text;
  cleaner.StripTags(text);
  cleaner.ControlCharsToBlanks(text);
  cleaner.AsciiLower(text);

  CHtmlCleaner walker;
  walker.SetText(input);
  std::string name;
  int start = 0, end = 0;
  // Each NextTag call looks at most to the page's end; the walk is kept to the first
  // 1,000 tags, as a caller walking every tag of a page without any '>' would pay that for
  // each of them (no caller does).
  for (int tags = 0; tags < 1000 && walker.NextTag(name, start, end) == 0; ++tags) {
  }
  walker.m_pos = 0;
  walker.FindTag("img");
  walker.m_pos = 0;
  walker.FindImgTag();

  CHtmlCleaner saved;
  saved.SetText(input);
  CPictureNameMap pictures;
  saved.RewriteImgTags(1, pictures, "page_files\\", "http://127.0.0.1:8400/pagesave/page.htm");
  return 0;
}
