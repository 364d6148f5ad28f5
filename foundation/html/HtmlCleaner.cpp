#include "foundation/html/HtmlCleaner.h"

#include "foundation/html/CharsetConverter.h"
#include "foundation/html/HtmlAttributeList.h"
#include "foundation/html/LinkResolver.h"
#include "foundation/html/PictureNameMap.h"
#include "foundation/text/TextUtils.h"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

// Every whole-text operation edits the page in one pass instead of cutting m_text again at
// every match: the scan only ever moves forward, so going on right behind a replaced span
// in the old text reads exactly the bytes that it would read behind the inserted text in a
// rebuilt one. Removals and replacements no longer than their span are made in place (the
// kept bytes move forward behind the scan), which touches no new memory.

namespace {

constexpr size_t npos = std::string::npos;

const char kUtf8Marker[] = "<mytag needtuf-8=yes></mytag>";
const char kUtf8MarkerDone[] = "<mytag del></mytag>";

inline bool IsTagBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

size_t SkipTagBlanks(std::string_view t, size_t pos) {
  while (pos < t.size() && IsTagBlank(t[pos])) ++pos;
  return pos;
}

// End of the tag name that begins at pos; npos when it runs to the end of the text (such a
// name counts as empty).
size_t TagNameEnd(std::string_view t, size_t pos) {
  while (pos < t.size() && !IsTagBlank(t[pos]) && t[pos] != '>') ++pos;
  return pos < t.size() ? pos : npos;
}

// Names are compared lower-cased; the trail byte of a double-byte character is compared as
// it is (one in 'A'..'Z' is no letter).
bool NameIs(std::string_view t, size_t begin, size_t end, std::string_view lower) {
  if (end - begin != lower.size()) return false;
  for (size_t i = 0; i < lower.size(); ++i) {
    char c = t[begin + i];
    if (static_cast<unsigned char>(c) >= 0x80 && i + 1 < lower.size()) {
      if (c != lower[i] || t[begin + i + 1] != lower[i + 1]) return false;
      ++i;
    } else if (LowerAscii(c) != lower[i]) {
      return false;
    }
  }
  return true;
}

// Finds the next '>'; once none was found behind a position, none is looked for again
// behind it, so a page with many '<' and no '>' is still scanned once.
class TagEndFinder {
 public:
  size_t Find(std::string_view t, size_t from) {
    if (from >= m_noneFrom) return npos;
    size_t gt = t.find('>', from);
    if (gt == npos) m_noneFrom = from;
    return gt;
  }

 private:
  size_t m_noneFrom = npos;
};

// Replaces spans of a text while a scan walks it from left to right. In place, each
// replacement must be no longer than its span, so the bytes written never reach the part
// that the scan has still to read; otherwise the result is built in a second string.
class SpanEditor {
 public:
  SpanEditor(std::string& text, bool inPlace) : m_text(text), m_inPlace(inPlace) {}

  // Replaces [begin, end) by the given text.
  void Replace(size_t begin, size_t end, std::string_view with) {
    size_t kept = begin - m_copied;
    if (m_inPlace) {
      if (m_write != m_copied && kept > 0) memmove(&m_text[m_write], &m_text[m_copied], kept);
      m_write += kept;
      if (!with.empty()) memcpy(&m_text[m_write], with.data(), with.size());
      m_write += with.size();
    } else {
      if (!m_changed) m_out.reserve(m_text.size() + m_text.size() / 8 + 64);
      m_out.append(m_text, m_copied, kept);
      m_out.append(with);
    }
    m_copied = end;
    m_changed = true;
  }

  void Finish() {
    if (!m_changed) return;
    size_t rest = m_text.size() - m_copied;
    if (m_inPlace) {
      if (m_write != m_copied && rest > 0) memmove(&m_text[m_write], &m_text[m_copied], rest);
      m_text.resize(m_write + rest);
    } else {
      m_out.append(m_text, m_copied, rest);
      m_text.swap(m_out);
    }
  }

 private:
  std::string& m_text;
  bool m_inPlace;
  std::string m_out;
  size_t m_write = 0, m_copied = 0;
  bool m_changed = false;
};

// The '<' of the next tag named lowerName at or after pos, or npos. Behind a tag of another
// name the search goes on after its '>', except when looking for "/script": then it goes
// on right behind the name, so a '<' inside script code cannot carry the search past the
// closing tag.
size_t FindTagFrom(std::string_view t, size_t pos, std::string_view lowerName, TagEndFinder& ends) {
  const bool closingScript = lowerName == "/script";
  for (;;) {
    size_t lt = t.find('<', pos);
    if (lt == npos) return npos;
    size_t begin = SkipTagBlanks(t, lt + 1);
    size_t end = TagNameEnd(t, begin);
    if (end == npos) return npos;
    if (NameIs(t, begin, end, lowerName)) return lt;
    if (closingScript) {
      pos = end;
    } else {
      size_t gt = ends.Find(t, end);
      pos = gt == npos ? end : gt + 1;
    }
  }
}

struct FoundTag {
  size_t start = 0;      // its '<'
  size_t nameBegin = 0;
  size_t nameEnd = 0;
  size_t end = 0;        // its '>', or the byte behind the name when it has none
};

// The next tag with a non-empty name at or after pos.
bool NextTagFrom(std::string_view t, size_t pos, TagEndFinder& ends, FoundTag& tag) {
  for (;;) {
    size_t lt = t.find('<', pos);
    if (lt == npos) return false;
    size_t begin = SkipTagBlanks(t, lt + 1);
    size_t end = TagNameEnd(t, begin);
    if (end == npos) return false;
    if (end == begin) {
      pos = lt + 1;
      continue;
    }
    size_t gt = ends.Find(t, end);
    tag.start = lt;
    tag.nameBegin = begin;
    tag.nameEnd = end;
    tag.end = gt == npos ? end : gt;
    return true;
  }
}

// Every tag with one of the names, '<' through its end, replaced by the text. The shortest
// tag that can match ("<p>", or "<p" and a blank when it has no '>') has three bytes.
void ReplaceNamedTags(std::string& text, std::initializer_list<std::string_view> names,
                      std::string_view replacement) {
  std::string_view t = text;
  SpanEditor editor(text, replacement.size() <= 3);
  size_t pos = 0;
  TagEndFinder ends;
  FoundTag tag;
  while (NextTagFrom(t, pos, ends, tag)) {
    bool match = false;
    for (std::string_view name : names) match = match || NameIs(t, tag.nameBegin, tag.nameEnd, name);
    if (!match) {
      pos = tag.end;
      continue;
    }
    editor.Replace(tag.start, tag.end + 1, replacement);
    pos = tag.end + 1;
  }
  editor.Finish();
}

// Removes every block from a tag named openName through the end of the next closing tag.
// The block of an opening tag without its closing tag stays, and the removal stops there.
enum class BlockKind { Script, Css };

void RemoveBlocks(std::string& text, BlockKind kind) {
  std::string_view t = text;
  SpanEditor editor(text, true);
  size_t pos = 0;
  TagEndFinder ends;
  for (;;) {
    size_t open, close, closeEnd;
    if (kind == BlockKind::Script) {
      open = FindTagFrom(t, pos, "script", ends);
      if (open == npos) break;
      size_t openEnd = ends.Find(t, open);
      if (openEnd == npos) break;
      close = FindTagFrom(t, openEnd, "/script", ends);
      if (close == npos) break;
      closeEnd = ends.Find(t, close);
    } else {
      open = FindTagFrom(t, pos, "css", ends);
      if (open == npos) break;
      close = FindTagFrom(t, open + 3, "/css", ends);
      if (close == npos) break;
      closeEnd = ends.Find(t, close + 3);
    }
    if (closeEnd == npos) break;
    editor.Replace(open, closeEnd + 1, "");
    // The search goes on at the first byte behind the block, which is where the removed
    // block stood: a block right behind another is removed too.
    pos = closeEnd + 1;
  }
  editor.Finish();
}

}  // namespace

void CHtmlCleaner::SetText(const std::string& text) {
  // Room for the byte that naming gb2312 in place of utf-8 adds, so that edit does not move
  // the whole page to new memory.
  m_text.clear();
  m_text.reserve(text.size() + 8);
  m_text.append(text);
  m_pos = 0;
}

void CHtmlCleaner::SetText(std::string&& text) {
  m_text = std::move(text);
  m_pos = 0;
}

int CHtmlCleaner::FixCharset() {
  if (ConvertDeclaredCharset() != 0) return 1;
  size_t marker = FindText(m_text, kUtf8Marker);
  if (marker != npos) {
    m_text.replace(marker, sizeof kUtf8Marker - 1, kUtf8MarkerDone);
    std::string gbk;
    CCharsetConverter().Utf8ToGbk(m_text, gbk);
    m_text.swap(gbk);
  }
  m_pos = 0;
  return 0;
}

int CHtmlCleaner::ConvertDeclaredCharset() {
  std::string_view t = m_text;
  TagEndFinder ends;
  std::string head;  // the searched text, ASCII letters lower-cased (trail bytes kept)
  size_t charset = npos;

  size_t start = static_cast<size_t>(m_pos < 0 ? 0 : m_pos);
  size_t title = FindTagFrom(t, start, "title", ends);
  if (title != npos) {
    head = AsciiLowerCopy(t.substr(0, title));
    charset = head.find("charset");
  }
  if (charset == npos || charset == 0) {
    // The body search goes on from where the title search stopped: the end of the text
    // when there was no title.
    size_t body = title == npos ? npos : FindTagFrom(t, title, "body", ends);
    charset = npos;
    if (body != npos) {
      head = AsciiLowerCopy(t.substr(0, body));
      charset = head.find("charset");
    }
  }
  if (charset == npos || charset == 0) {
    head = AsciiLowerCopy(t);
    charset = head.find("charset");
    if (charset == npos || charset == 0) {
      m_pos = 0;
      return 0;
    }
  }

  // The words are searched from the start of the head; one before "charset" also counts.
  auto near = [&](const char* word, long maxDistance) -> size_t {
    size_t at = head.find(word);
    if (at == npos || at == 0) return npos;
    return static_cast<long>(at) - static_cast<long>(charset) <= maxDistance ? at : npos;
  };
  int result = 0;
  CCharsetConverter converter;
  std::string converted;
  if (size_t u = near("utf-8", 29); u != npos) {
    m_text.replace(u, 5, "gb2312");
    converter.Utf8ToGbk(m_text, converted);
    m_text.swap(converted);
    result = 1;
  } else if (size_t b = near("big5", 29); b != npos) {
    m_text.replace(b, 4, "gb2312");
    converter.Big5ToGbk(m_text, converted);
    m_text.swap(converted);
    result = 2;
  } else if (near("gb2312", 29) != npos) {
    result = 3;
  }
  m_pos = 0;
  return result;
}

void CHtmlCleaner::RemoveScripts() {
  RemoveBlocks(m_text, BlockKind::Script);
  m_pos = 0;
}

void CHtmlCleaner::RemoveCssBlocks() {
  RemoveBlocks(m_text, BlockKind::Css);
  m_pos = 0;
}

void CHtmlCleaner::BrToCrLf() {
  ReplaceNamedTags(m_text, {"br"}, "\r\n");
  m_pos = 0;
}

void CHtmlCleaner::ReplaceLineTags(const std::string& replacement) {
  ReplaceNamedTags(m_text, {"br", "br/", "p", "p/"}, replacement);
  m_pos = 0;
}

void CHtmlCleaner::StripTags(std::string& text) { ::StripTags(text); }

void CHtmlCleaner::ControlCharsToBlanks(std::string& text) { ::ControlCharsToBlanks(text); }

void CHtmlCleaner::AsciiLower(std::string& text) { AsciiLowerGbk(text); }

int CHtmlCleaner::NextTag(std::string& name, int& start, int& end) {
  std::string_view t = m_text;
  TagEndFinder ends;
  FoundTag tag;
  if (!NextTagFrom(t, static_cast<size_t>(m_pos < 0 ? 0 : m_pos), ends, tag)) return 1;
  name = AsciiLowerCopy(t.substr(tag.nameBegin, tag.nameEnd - tag.nameBegin));
  start = static_cast<int>(tag.start);
  end = static_cast<int>(tag.end);
  m_pos = end;
  return 0;
}

int CHtmlCleaner::FindTag(const std::string& lowerName) {
  TagEndFinder ends;
  size_t at = FindTagFrom(m_text, static_cast<size_t>(m_pos < 0 ? 0 : m_pos), lowerName, ends);
  if (at == npos) {
    m_pos = static_cast<int>(m_text.size());
    return 1;
  }
  m_pos = static_cast<int>(at);
  return 0;
}

int CHtmlCleaner::FindImgTag() { return FindTag("img"); }

int CHtmlCleaner::FindTagStart() {
  size_t at = m_text.find('<', static_cast<size_t>(m_pos < 0 ? 0 : m_pos));
  if (at == npos) return 1;
  m_pos = static_cast<int>(at);
  return 0;
}

int CHtmlCleaner::SkipToTagEnd() {
  size_t at = m_text.find('>', static_cast<size_t>(m_pos < 0 ? 0 : m_pos));
  if (at == npos) return 1;
  m_pos = static_cast<int>(at);
  return 0;
}

void CHtmlCleaner::SkipBlanks() {
  m_pos = static_cast<int>(SkipTagBlanks(m_text, static_cast<size_t>(m_pos < 0 ? 0 : m_pos)));
}

std::string CHtmlCleaner::ReadTagName() {
  size_t begin = static_cast<size_t>(m_pos < 0 ? 0 : m_pos);
  size_t end = TagNameEnd(m_text, begin);
  if (end == npos) {
    m_pos = static_cast<int>(m_text.size());
    return "";
  }
  m_pos = static_cast<int>(end);
  return m_text.substr(begin, end - begin);
}

void CHtmlCleaner::RewriteImgTags(int localPictures, CPictureNameMap& pictures, const std::string& relativeFolder,
                                  const std::string& pageUrl) {
  std::string_view t = m_text;
  SpanEditor editor(m_text, false);
  size_t pos = 0;
  TagEndFinder ends;
  CHtmlAttributeList attributes;
  CLinkResolver resolver;
  for (;;) {
    size_t open = FindTagFrom(t, pos, "img", ends);
    if (open == npos) break;
    size_t close = ends.Find(t, open);
    if (close == npos) break;

    attributes.Parse(std::string(t.substr(open, close - open + 1)));
    std::string src;
    attributes.GetValue("src", src);
    for (char& c : src)
      if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    std::string link;
    if (resolver.Resolve(src, pageUrl, link) != 0) link.clear();
    if (localPictures == 1) {
      std::string localName;
      pictures.GetLocalName(link, localName);
      link = relativeFolder + "\\" + localName;
    }

    editor.Replace(open, close + 1, "<img src=\"" + link + "\" border=0>");
    pos = close + 1;
  }
  editor.Finish();
  m_pos = 0;
}
