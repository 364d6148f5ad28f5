#include "reader/scroll/ScrollPageBuilder.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/digest/ByteBuffer.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <climits>
#include <cstdio>

namespace {

std::string EscapeAngles(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace

bool CScrollPageBuilder::LoadTemplate(const std::string& path, std::string& text) {
  CTextLineReader reader;
  if (reader.LoadFile(path, "") != 0) return false;
  text.swap(reader.m_text);
  return true;
}

std::string CScrollPageBuilder::FormatColor(uint32_t colorRef) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", colorRef & 0xFF, (colorRef >> 8) & 0xFF,
                (colorRef >> 16) & 0xFF);
  return buf;
}

std::string CScrollPageBuilder::FillTemplate(const std::string& templ, const ScrollPageLook& look,
                                             const std::string& title) {
  std::string page = templ;
  ReplaceAll(page, "***---SCROLL_SLEEP_TIME---***", std::to_string(look.pauseMs));
  ReplaceAll(page, "***---SCROLL_STEP---***", std::to_string(look.stepPx));
  ReplaceAll(page, "***---SCROLL_LINE_HEIGHT---***", std::to_string(look.lineHeight));
  ReplaceAll(page, "***---SCROLL_FONT_SIZE---***", std::to_string(look.fontSizePx));
  ReplaceAll(page, "***---SCROLL_FONT_FAMILY---***", look.fontFamily);
  ReplaceAll(page, "***---SCROLL_COLOR---***", FormatColor(look.textColor));
  ReplaceAll(page, "***---SCROLL_BACKGROUND_COLOR---***", FormatColor(look.backColor));
  ReplaceAll(page, "***---SCROLL_HTML_TITLE---***", EscapeAngles(title));
  return page;
}

std::string CScrollPageBuilder::TakeLeadingBytes(std::string& text, int count) {
  if (text.empty()) return {};
  size_t end = 0;
  do {
    end += static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1;
  } while (end < text.size() && end < static_cast<size_t>(count > 0 ? count : 0));
  if (end >= text.size()) {
    std::string all;
    all.swap(text);
    return all;
  }
  std::string head = text.substr(0, end);
  text.erase(0, end);
  return head;
}

void CScrollPageBuilder::EscapeSlice(const std::string& slice, CByteBuffer& out) {
  out.Reset(static_cast<int>(slice.size()) + 5120, 51200);
  const char* data = slice.data();
  size_t run = 0;  // start of the run of bytes copied unchanged
  for (size_t i = 0; i < slice.size(); ++i) {
    const char* replacement;
    switch (data[i]) {
      case '\n': replacement = "<br>"; break;
      case '\r': replacement = ""; break;
      case ' ': replacement = "&nbsp;"; break;
      case '<': replacement = "&lt;"; break;
      case '>': replacement = "&gt;"; break;
      default: continue;
    }
    if (i > run) out.Append(data + run, static_cast<int>(i - run));
    out.AppendString(replacement);
    run = i + 1;
  }
  if (slice.size() > run) out.Append(data + run, static_cast<int>(slice.size() - run));
}

std::string CScrollPageBuilder::PagePath(const std::string& programFolder, int docNo, int pageNo) {
  char name[64];
  std::snprintf(name, sizeof name, "data\\tmp\\%d_%d.html", docNo, pageNo);
  return programFolder + name;
}

int CScrollPageBuilder::WritePages(const std::string& filledTemplate, const std::string& text, int pageSizeKb,
                                   int docNo, const std::string& programFolder, std::string* firstPage) {
  std::string remaining = text;
  const long long bytes = static_cast<long long>(pageSizeKb) * 1024;
  const int sliceSize = bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
  CByteBuffer escaped;
  int pageNo = 1;
  for (;; ++pageNo) {
    EscapeSlice(TakeLeadingBytes(remaining, sliceSize), escaped);
    std::string page = filledTemplate;
    ReplaceAll(page, kTextMarker, std::string(escaped.GetData() ? escaped.GetData() : "", escaped.GetLength()));
    const std::string path = PagePath(programFolder, docNo, pageNo);
    CreatePathFolders(path);
    if (pageNo == 1 && firstPage) *firstPage = path;
    if (platform::fs::File f = platform::fs::Open(path, "wb"))
      std::fwrite(page.data(), 1, page.size(), f.get());
    if (remaining.empty()) break;
  }
  return pageNo;
}
