/*
 * Holds a whole file in memory and serves it line by line. Load fills the buffer and puts the
 * cursor at zero, and each ReadLine call copies one line and moves the cursor past that line's
 * break run. NextDataLine and FindLineWithPrefix are loops over ReadLine, so they share its cursor
 * and its view of where the text ends.
 */
#include "launcher/TextFileLoader.h"

#include "platform/Fs.h"

#include <cctype>
#include <cstring>

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

bool StartsWithNoCase(const char* text, const std::string& prefix) {
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] == '\0') return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

}  // namespace

int CTextFileLoader::Load(const std::string& path) {
  // Freeing first means a failed load leaves the loader empty, so ReadLine then returns 1 at once.
  Free();
  platform::fs::File file = platform::fs::Open(path, "rb");
  if (!file) return 1;
  if (fseek(file.get(), 0, SEEK_END) != 0) return 2;
  long size = ftell(file.get());
  if (size < 0 || fseek(file.get(), 0, SEEK_SET) != 0) return 2;
  // One byte beyond the file stays zero, so the text always ends in a zero byte.
  auto buffer = std::make_unique<char[]>(static_cast<size_t>(size) + 1);  // zero-filled
  if (size > 0 && fread(buffer.get(), 1, static_cast<size_t>(size), file.get()) != static_cast<size_t>(size))
    return 3;
  m_buffer = std::move(buffer);
  m_size = static_cast<size_t>(size);
  m_cursor = 0;
  return 0;
}

int CTextFileLoader::ReadLine(char (&line)[kLineBufferSize]) {
  line[0] = '\0';
  m_lastLineCut = false;
  // The text ends at its first zero byte, as a C string would.
  if (!m_buffer || m_cursor >= m_size || m_buffer[m_cursor] == '\0') return 1;
  const char* text = m_buffer.get();
  size_t end = m_cursor;
  while (end < m_size && text[end] != '\0' && !IsLineBreak(text[end])) ++end;
  size_t length = end - m_cursor;
  if (length > kLineBufferSize - 1) {
    length = kLineBufferSize - 1;
    m_lastLineCut = true;
  }
  memcpy(line, text + m_cursor, length);
  line[length] = '\0';
  while (end < m_size && IsLineBreak(text[end])) ++end;
  m_cursor = end;
  return 0;
}

int CTextFileLoader::NextDataLine(char (&line)[kLineBufferSize]) {
  while (ReadLine(line) == 0)
    if (!(line[0] == '/' && line[1] == '/')) return 0;
  return 1;
}

int CTextFileLoader::FindLineWithPrefix(const std::string& prefix, char (&line)[kLineBufferSize]) {
  while (ReadLine(line) == 0)
    if (StartsWithNoCase(line, prefix)) return 0;
  return 1;
}

void CTextFileLoader::Free() {
  m_buffer.reset();
  m_size = 0;
  m_cursor = 0;
  m_lastLineCut = false;
}
