/*
 * Provides the text layer under the settings and the replies. CTextLineReader holds a whole text,
 * optionally XOR-scrambled on disk, and hands out trimmed lines from a cursor. CConfigTemplate
 * uses that cursor to find a bracketed key and the next non-comment line after it, or the lines
 * between two markers. The splitters cut a line at a separator character. Each lookup rewinds
 * first, so the calls may come in any order.
 */
#include "foundation/config/ConfigTemplate.h"

#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <algorithm>
#include <cstdio>

namespace {

void XorWithKey(std::string& bytes, const std::string& key) {
  // An empty key leaves the bytes as they are. Otherwise byte i meets key byte i mod the key
  // length, so applying the same key twice restores the text.
  if (key.empty()) return;
  const size_t n = key.size();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % n]);
}

bool IsComment(std::string_view line) { return line.size() >= 2 && line[0] == '/' && line[1] == '/'; }

inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Blanks, tabs, CR and LF, as field trimming has always treated them.
std::string TrimSpace(std::string_view s) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  size_t b = 0, e = s.size();
  while (b < e && white(s[b])) ++b;
  while (e > b && white(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// The text of a zero-terminated byte string held in a std::string.
std::string_view UpToNul(const std::string& text) { return std::string_view(text.c_str()); }

}  // namespace

// ---- CTextLineReader ----

int CTextLineReader::LoadFile(const std::string& path, const std::string& key) {
  // The state is reset before the open, so a missing file leaves an empty reader and answers 1.
  m_text.clear();
  m_length = 0;
  m_pos = 0;
  platform::fs::File f = platform::fs::Open(path, "rb");
  if (!f) return 1;
  std::string bytes;
  char buf[65536];
  size_t n;
  // A read that fails partway keeps what was read.
  while ((n = fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
  XorWithKey(bytes, key);
  // The text ends at its first NUL, found only after unscrambling.
  size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  m_text.swap(bytes);
  m_length = static_cast<int>(m_text.size());
  return 0;
}

int CTextLineReader::SaveFile(const std::string& path, const std::string& key) const {
  std::string bytes = m_text;
  // Only a copy is scrambled, so the reader's own text stays readable after saving.
  XorWithKey(bytes, key);
  // Written beside the target and renamed into place: a failed write leaves the old file.
  return platform::fs::WriteFileAtomic(path, bytes) ? 0 : 1;
}

int CTextLineReader::SetText(const std::string& text) {
  m_text.assign(UpToNul(text));  // a text ends at its first NUL, wherever it came from
  m_length = static_cast<int>(m_text.size());
  m_pos = 0;
  return 0;
}

int CTextLineReader::SetRawText(const char* text) {
  // A null pointer loads an empty text.
  return SetText(text ? std::string(text) : std::string());
}

int CTextLineReader::Rewind() {
  m_pos = 0;
  return 0;
}

bool CTextLineReader::NextLine(std::string_view& line) {
  // m_length and m_pos are clamped into the text, so stale or negative values cannot read past its
  // end.
  const size_t end = std::min(static_cast<size_t>(std::max(m_length, 0)), m_text.size());
  size_t pos = static_cast<size_t>(std::max(m_pos, 0));
  if (pos >= end) return false;
  const char* base = m_text.data();
  size_t stop = pos;
  while (stop < end && !IsLineBreak(base[stop])) ++stop;
  line = std::string_view(base + pos, stop - pos);
  // Trim in place: white bytes are all below 0x40, never a trail byte.
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
  while (!line.empty() && white(line.front())) line.remove_prefix(1);
  while (!line.empty() && white(line.back())) line.remove_suffix(1);
  while (stop < end && IsLineBreak(base[stop])) ++stop;
  m_pos = static_cast<int>(stop);
  return true;
}

int CTextLineReader::ReadLine(std::string& line) {
  std::string_view view;
  if (!NextLine(view)) return 1;
  line.assign(view);
  return 0;
}

int CTextLineReader::ReadValueLine(std::string& line) {
  std::string_view view;
  while (NextLine(view)) {
    // Only lines that start with "//" after trimming are comments; "a // b" is a value.
    if (!IsComment(view)) {
      line.assign(view);
      return 0;
    }
  }
  return 1;
}

int CTextLineReader::FindLine(const std::string& key, std::string& line) {
  std::string_view view;
  while (NextLine(view)) {
    // The whole trimmed line must equal the key, ignoring letter case: "[update_url]" matches the
    // key "[UPDATE_URL]", but "x [UPDATE_URL]" does not.
    if (EqualsNoCase(view, key)) {
      line.assign(view);
      return 0;
    }
  }
  return 1;
}

int CTextLineReader::GetLineCount() const {
  // Counts '\n' bytes plus one, blank lines included: "" gives 1, and "a\nb\n" gives 3.
  return 1 + static_cast<int>(std::count(m_text.begin(), m_text.end(), '\n'));
}

// ---- CConfigTemplate ----

int CConfigTemplate::Load(const std::string& path) { return m_reader.LoadFile(path, ""); }

std::string CConfigTemplate::GetValue(const std::string& key) {
  m_reader.Rewind();
  std::string line;
  // Example: "[K]\n// note\nv" answers "v". A key on the last line, or followed only by comments,
  // answers "".
  if (m_reader.FindLine(key, line) != 0) return "";
  if (m_reader.ReadValueLine(line) != 0) return "";
  return line;
}

int CConfigTemplate::GetList(const std::string& beginMarker, const std::string& endMarker, std::string* lines,
                             int maxCount) {
  m_reader.Rewind();
  std::string line;
  // The begin marker goes through FindLine, so its letter case may differ, and reading continues
  // from the line after it.
  if (!lines || maxCount < 1 || m_reader.FindLine(beginMarker, line) != 0) return 0;
  int count = 0;
  // Comment lines are skipped and not counted. Reading stops at maxCount, at the end marker or at
  // the end of the text, so a missing end marker takes every line up to the end.
  while (count < maxCount && m_reader.ReadValueLine(line) == 0) {
    if (line == endMarker) break;  // letter case counts for the end marker
    lines[count++] = line;
  }
  return count;
}

// ---- CStringSplitter ----

int CStringSplitter::Split(const std::string& text, char separator, int trim) {
  Clear();
  std::string_view s = UpToNul(text);
  size_t separators = static_cast<size_t>(std::count(s.begin(), s.end(), separator));
  // Without a separator there is no field: "abc" and "" both give 0.
  if (s.empty() || separators == 0) return 0;
  // Sized to the separator count, which is exactly the number of fields the loop writes.
  m_items = new std::string[separators];
  size_t start = 0;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != separator) continue;
    std::string_view field = s.substr(start, i - start);
    m_items[count++] = trim == 1 ? TrimSpace(field) : std::string(field);
    start = i + 1;
  }
  m_count = count;  // the bytes after the last separator are no field
  return m_count;
}

void CStringSplitter::Clear() {
  delete[] m_items;
  m_items = nullptr;
  m_count = 0;
}

// ---- CFieldSplitter ----

void CFieldSplitter::Clear() {
  // The fields are emptied in place, and the array is kept for the next split.
  for (auto& field : m_fields) field.clear();
  m_count = 0;
}

int CFieldSplitter::Split(const std::string& text, char separator) {
  Clear();
  std::string_view rest = UpToNul(text);
  while (!rest.empty()) {
    size_t sep = rest.find(separator);
    // Unlike CStringSplitter, text after the last separator is a field: "a,b" gives "a" and "b",
    // while "a," gives only "a". Once kMaxFields is reached, the rest of the text is dropped.
    m_fields[m_count++] = std::string(rest.substr(0, sep));
    if (sep == std::string_view::npos || m_count == kMaxFields) break;
    rest.remove_prefix(sep + 1);
  }
  return m_count;
}

int CFieldSplitter::SplitSkipEmpty(const std::string& text, char separator) {
  Clear();
  std::string_view rest = UpToNul(text);
  for (;;) {
    while (!rest.empty() && rest.front() == separator) rest.remove_prefix(1);
    size_t sep = rest.find(separator);
    m_fields[m_count++] = std::string(rest.substr(0, sep));
    if (sep == std::string_view::npos || m_count == kMaxFields) break;
    rest.remove_prefix(sep + 1);
  }
  return m_count;
}
